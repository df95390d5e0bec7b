#pragma once
// Classes (jobs): the flags, curves, skills and ranks a hero takes on with the class.
#include <cstdint>
#include <string>

#include "data/ByteArray.h"
#include "data/Catalog.h"
#include "data/HeroRecord.h"

namespace veskan {

using ClassLearningRecord = HeroLearningRecord;
using ClassLearningCatalog = Catalog<ClassLearningRecord>;

// Made by its catalog (CreateWithId), which resets it.
class ClassRecord : public CatalogItem {
 public:
  std::string Name, Text2;
  bool TwoWeapons = false, EquipLocked = false, AutoBattle = false, MightyGuard = false;
  ParameterCurves Curves;
  int32_t ExpBase = 300, ExpIncrease = 300, ExpCorrection = 0;
  int32_t BattlerAnimation = 1;
  ClassLearningCatalog Learning{kMissingSkill};
  ByteArray ConditionRanks, AttributeRanks;
  HeroBattleCommands BattleCommands;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  int32_t Parameter(int64_t p, int64_t level) const { return Curves.At(p, level); }
  int32_t ConditionRank(int64_t id) const { return ConditionRanks.At(id, 2); }
  int32_t AttributeRank(int64_t id) const { return AttributeRanks.At(id, 2); }
  int32_t BattleCommand(int64_t index) const { return BattleCommands.At(index); }
};

class ClassCatalog : public Catalog<ClassRecord> {
 public:
  ClassCatalog() : Catalog(kMissingClass) {}
};

}  // namespace veskan
