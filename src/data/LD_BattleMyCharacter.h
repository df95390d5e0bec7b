#pragma once
// Battle poses and the battler animation sets that hold them with their weapon animations.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LD_BattleWeapon.h"

namespace veskan {

// A pose: the 144 x 48 strip at y = row x 48 of a "BattleCharSet" graphic, or a battle
// animation.
class TLcfBattleMyCharacterItem : public TCatalogItem {
 public:
  std::string Name;
  std::string FileName;
  int32_t Row = 0;
  int32_t Kind = 0;  // 0 frames from the file, 1 a battle animation
  int32_t BattleAnimation = 1;

  void Reset() override;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfBattleMyCharacter : public TCatalog<TLcfBattleMyCharacterItem> {
 public:
  TLcfBattleMyCharacter() : TCatalog(kMissingBattlePose) {}
};

// Made by its catalog (CreateWithId), which resets it.
class TLcfAnimation2Item : public TCatalogItem {
 public:
  static constexpr int kSlots = 32;  // poses and weapon animations, ids 0..31

  std::string Name;
  int32_t Speed = 20;
  TLcfBattleMyCharacter Poses;
  TLcfCBAWeapon Weapons;

  void Reset() override;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfAnimation2 : public TCatalog<TLcfAnimation2Item> {
 public:
  TLcfAnimation2() : TCatalog(kMissingAnimation) {}
};

}  // namespace veskan
