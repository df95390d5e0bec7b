#pragma once
// Monsters and their action lists.
#include <cstdint>
#include <string>

#include "data/ByteArray.h"
#include "data/Catalog.h"

namespace veskan {

class MonsterActionRecord : public CatalogItem {
 public:
  uint8_t Kind = 0;         // 0 basic, 1 skill, 2 transform
  uint8_t BasicAction = 0;  // attack, double attack, defend, observe, charge, self-destruct, escape, nothing
  int32_t SkillId = 1;
  int32_t TransformInto = 1;
  uint8_t Condition = 0;
  int32_t ConditionA = 0, ConditionB = 0;
  int32_t ConditionSwitch = 1;
  bool SwitchOn = false;
  int32_t SwitchOnId = 1;
  bool SwitchOff = false;
  int32_t SwitchOffId = 1;
  int32_t Rating = 50;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

// Made by its catalog (CreateWithId), which resets it.
class MonsterRecord : public CatalogItem {
 public:
  std::string Name, Graphic;
  int32_t Hue = 0;
  int32_t MaxHp = 10, MaxSp = 10, Attack = 10, Defense = 10, Spirit = 10, Agility = 10;
  bool Transparent = false;
  int32_t Exp = 0, Gold = 0, DropItem = 0, DropChance = 100;
  bool CanCritical = false;
  int32_t CriticalChance = 30;
  bool MissesOften = false, Flying = false;
  ByteArray ConditionRanks, AttributeRanks;
  Catalog<MonsterActionRecord> Actions{kMissingMonster};

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // Susceptibility 0..4; B (1) out of range.
  int32_t ConditionRank(int64_t id) const { return ConditionRanks.At(id, 1); }
  // Resistance 0..4; C (2) out of range.
  int32_t AttributeRank(int64_t id) const { return AttributeRanks.At(id, 2); }
};

class MonsterCatalog : public Catalog<MonsterRecord> {
 public:
  MonsterCatalog() : Catalog(kMissingMonster) {}
};

}  // namespace veskan
