#pragma once
// Skills: costs, effects, targets and the conditions and attributes they touch.
#include <cstdint>
#include <string>

#include "data/BattlerLookRecord.h"
#include "data/ByteArray.h"
#include "data/Catalog.h"
#include "data/SystemRecord.h"

namespace veskan {

// Made by its catalog (CreateWithId), which resets it.
class SkillRecord : public CatalogItem {
 public:
  std::string Name, Description, Message1, Message2;
  int32_t FailureMessage = 0;
  uint8_t Type = 0;  // 0 normal, 1 teleport, 2 escape, 3 switch, 4+ normal (command subsets)
  int32_t SpPercentFlag = 0, SpPercent = 0, SpCost = 0;
  uint8_t Scope = 0;
  int32_t SwitchId = 1;
  int32_t AnimationId = 1;
  SoundRecord Sound;
  bool UsableOnMap = true, UsableInBattle = false;
  int32_t ConditionEffect = 0;  // 0 removes the listed conditions, 1 adds them
  int32_t PhysicalRating = 0, MagicalRating = 3, Variance = 4, BaseEffect = 0, SuccessRate = 100;
  // HP, SP, attack, defence, spirit, agility, absorb, ignore defence.
  std::array<bool, 8> Affects{};
  bool Unused39 = false;
  ByteArray Conditions, Attributes;
  bool ChangesAttributeDefence = false;
  int32_t Unused49 = -1;
  BattlerLookCatalog BattlerAnimations;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  bool AffectsCondition(int64_t id) const { return Conditions.At(id, 0) != 0; }
  bool HasAttribute(int64_t id) const { return Attributes.At(id, 0) != 0; }
};

class SkillCatalog : public Catalog<SkillRecord> {
 public:
  SkillCatalog() : Catalog(kMissingSkill) {}
};

}  // namespace veskan
