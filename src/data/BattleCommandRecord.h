/*
 * Pairs a command's name with its type, in a catalog sorted by id.
 */
#pragma once
// Battle commands of the battle settings.
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace veskan {

class BattleCommandRecord : public CatalogItem {
 public:
  enum Type { Attack, Skill, SkillSubset, Defend, Item, Escape, Special };
  std::string Name;
  // Held as a plain integer, so a file can give a number outside the enum's 0..6; check the range
  // before treating it as a Type.
  int32_t CommandType = Attack;

  void Reset() override {
    Name.clear();
    CommandType = Attack;
  }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.String("name", Name);  // written even when empty
    if (id == 2) d.Integer("type", CommandType, 0);
  }
};

class BattleCommandCatalog : public Catalog<BattleCommandRecord> {
 public:
  BattleCommandCatalog() : Catalog(kMissingBattleCommand) {}
};

}  // namespace veskan
