/*
 * Describes a battle command by its name and type, and the catalog that reports
 * kMissingBattleCommand for an id it lacks.
 */
#pragma once
// Battle commands of the battle settings.
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace veskan {

class TLcfBattleCMDItem : public TCatalogItem {
 public:
  // CommandType holds these values as numbers; Attack must stay 0, the default that BindChunk
  // passes.
  enum Type { Attack, Skill, SkillSubset, Defend, Item, Escape, Special };
  std::string Name;
  int32_t CommandType = Attack;

  void Reset() override {
    Name.clear();
    CommandType = Attack;
  }
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 1) d.String("name", Name);  // written even when empty
    if (id == 2) d.Integer("type", CommandType, 0);
  }
};

class TLcfBattleCMD : public TCatalog<TLcfBattleCMDItem> {
 public:
  TLcfBattleCMD() : TCatalog(kMissingBattleCommand) {}
};

}  // namespace veskan
