#pragma once
// Heroes of the database and their skill-learning lists.
#include <array>
#include <cstdint>
#include <string>

#include "data/ByteArray.h"
#include "data/Catalog.h"

namespace veskan {

// A skill learned at a level (heroes and classes).
class HeroLearningRecord : public CatalogItem {
 public:
  int32_t Level = 1;
  int32_t SkillId = 1;
  void Reset() override {
    Level = 1;
    SkillId = 1;
  }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.Integer("level", Level, 1);
    if (id == 2) d.Integer("skill", SkillId, 1);
  }
};
using HeroLearningCatalog = Catalog<HeroLearningRecord>;

// The seven battle-command ids of a hero or class; only entries 0..5 are offered.
struct HeroBattleCommands {
  std::array<int32_t, 7> Ids{};
  int32_t At(int64_t index) const { return index < 0 || index > 5 ? -1 : Ids[index]; }
};

// Made by its catalog (CreateWithId), which resets it.
class HeroRecord : public CatalogItem {
 public:
  std::string Name, Title, CharSet;
  int32_t CharIndex = 0;
  bool CharTransparent = false;
  int32_t InitialLevel = 1;
  int32_t MaxLevel = 99;
  bool CanCritical = true;
  int32_t CriticalChance = 30;
  std::string FaceSet;
  int32_t FaceIndex = 0;
  bool TwoWeapons = false, EquipLocked = false, AutoBattle = false, MightyGuard = false;
  ParameterCurves Curves;
  int32_t ExpBase = 300, ExpIncrease = 300, ExpCorrection = 0;
  std::array<uint16_t, 5> InitialEquipment{};
  int32_t UnarmedAnimation = 1;
  int32_t ClassId = 0;
  int32_t Unused58 = 0;
  int32_t BattleX = 220, BattleY = 120;
  int32_t BattlerAnimation = 1;
  HeroLearningCatalog Learning{kMissingSkill};
  int32_t Unused64 = 0;
  bool Unused66 = false;
  std::string Unused67;
  ByteArray ConditionRanks, AttributeRanks;
  HeroBattleCommands BattleCommands;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  int32_t Parameter(int64_t p, int64_t level) const { return Curves.At(p, level); }
  // Rank 0..4 (A..E); 2 for an id outside the array.
  int32_t ConditionRank(int64_t id) const { return ConditionRanks.At(id, 2); }
  int32_t AttributeRank(int64_t id) const { return AttributeRanks.At(id, 2); }
  int32_t InitialEquipmentAt(int64_t slot) const { return slot < 0 || slot > 4 ? 0 : InitialEquipment[slot]; }
  int32_t BattleCommand(int64_t index) const { return BattleCommands.At(index); }
};

class HeroCatalog : public Catalog<HeroRecord> {
 public:
  HeroCatalog() : Catalog(kMissingHero) {}
};

}  // namespace veskan
