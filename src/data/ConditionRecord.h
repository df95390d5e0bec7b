#pragma once
// Conditions (states). Condition 1 is death and resets to its own defaults.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace veskan {

class ConditionRecord : public CatalogItem {
 public:
  std::string Name;
  uint8_t Persistence = 0;  // 0 ends with the battle, 1 persists
  int32_t Color = 6;
  int32_t Priority = 50;
  uint8_t Restriction = 0;  // 0 none, 1 cannot act, 2 attacks enemies, 3 attacks allies
  std::array<int32_t, 5> Rates{100, 80, 60, 30, 0};
  int32_t HoldTurns = 0, RecoveryChance = 0, DamageRecoveryChance = 0;
  int32_t ParameterEffect = 0;             // 0 halves, 1 doubles
  std::array<bool, 4> AffectsParameter{};  // attack, defence, spirit, agility
  int32_t HitRate = 100;
  bool PhysicalMiss = false, ReflectSkills = false, EquipmentLocked = false;
  int32_t Pose = 6;
  bool LimitPhysical = false;
  int32_t PhysicalLimit = 0;
  bool LimitMagical = false;
  int32_t MagicalLimit = 0;
  int32_t HpDirection = 0, SpDirection = 0;
  std::array<std::string, 5> Messages;  // ally, enemy, already, still, worn off
  // HP per turn percent, HP per turn points, steps, HP per steps; then the same for SP.
  std::array<int32_t, 8> Changes{};

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // A rank outside 0..4 gives 0.
  int32_t RateOfRank(int64_t rank) const { return rank < 0 || rank > 4 ? 0 : Rates[rank]; }
};

class ConditionCatalog : public Catalog<ConditionRecord> {
 public:
  ConditionCatalog() : Catalog(kMissingCondition) {}
};

}  // namespace veskan
