#pragma once
// Battle poses and the battler animation sets that hold them with their weapon animations.
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/WeaponAnimationRecord.h"

namespace veskan {

// A pose: the 144 x 48 strip at y = row x 48 of a "BattleCharSet" graphic, or a battle
// animation.
class BattlerPoseRecord : public CatalogItem {
 public:
  std::string Name;
  std::string FileName;
  int32_t Row = 0;
  int32_t Kind = 0;  // 0 frames from the file, 1 a battle animation
  int32_t BattleAnimation = 1;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class BattlerPoseCatalog : public Catalog<BattlerPoseRecord> {
 public:
  BattlerPoseCatalog() : Catalog(kMissingBattlePose) {}
  bool ReusesItems() const override { return true; }
};

// Made by its catalog (CreateWithId), which resets it.
class BattlerAnimationRecord : public CatalogItem {
 public:
  static constexpr int kSlots = 32;  // poses and weapon animations, ids 0..31

  std::string Name;
  int32_t Speed = 20;
  BattlerPoseCatalog Poses;
  WeaponAnimationCatalog Weapons;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class BattlerAnimationCatalog : public Catalog<BattlerAnimationRecord> {
 public:
  BattlerAnimationCatalog() : Catalog(kMissingAnimation) {}
};

}  // namespace veskan
