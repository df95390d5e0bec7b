#pragma once
// A small database and the runtime party objects wired to it, for the battle tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Random.h"
#include "data/AttributeRecord.h"
#include "data/BattleCommandRecord.h"
#include "data/BattleSettings.h"
#include "data/ClassRecord.h"
#include "data/ConditionRecord.h"
#include "data/HeroRecord.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "data/SystemRecord.h"
#include "data/Vocabulary.h"
#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan::testing {

// Records what the party asks of the rest of the game.
struct RecordingHooks : IPartyHooks {
  std::vector<std::string> Messages;
  int Groups = 0;
  int Flashes = 0;
  int PageRefreshes = 0;
  bool Teleport = false, Escape = false;
  void PushMessage(const std::string& raw) override { Messages.push_back(raw); }
  void EndMessageGroup() override { ++Groups; }
  void FlashScreen(int, int, int, int, int) override { ++Flashes; }
  void RefreshMapEventPages() override { ++PageRefreshes; }
  bool TeleportPossible() override { return Teleport; }
  bool EscapePossible() override { return Escape; }
  // Face sets of 4 x 2 cells whose pixels hold 1 + the cell number, and the set's own number
  // (from its name's last character) in the palette's first red component.
  bool LoadFaceSet(const std::string& rawFile, DecodedImage& image) override {
    if (rawFile.empty() || rawFile == "Missing") return false;
    image.Width = 192;
    image.Height = 96;
    image.BitsPerPixel = 8;
    image.Pixels.assign(192 * 96, 0);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 192; ++x)
        image.Pixels[static_cast<size_t>(y * 192 + x)] = static_cast<uint8_t>(1 + y / 48 * 4 + x / 48);
    image.Palette[0].Red = static_cast<uint8_t>(rawFile.back());
    return true;
  }
};

class BattleFixture : public ::testing::Test {
 protected:
  BattleFixture() {
    env.Database = {&heroTable,      &classTable,   &skillTable, &itemTable,     &conditionTable,
                    &attributeTable, &systemRecord, &vocabulary, &battleSettings};
    env.System = &system;
    env.Random = &random;
    env.Party = &party;
    env.Heroes = &heroes;
    env.Hooks = &hooks;
    system.CurrentScene = scField;
    vocabulary.Reset();
    systemRecord.Reset();
    battleSettings.Reset();
    battleSettings.Commands.ResetToCount(8);

    // Death and three plain conditions (priorities 100, 50, 40, 41 by default here).
    ConditionRecord& death = Condition(1);
    death.Name = "Dead";
    death.Persistence = 1;
    death.Priority = 100;
    death.Restriction = 1;
    for (int id = 2; id <= 6; ++id) Condition(id).Name = "Cond" + std::to_string(id);
    attributeTable.ResetToCount(3);
    attributeTable.FindById(2)->Kind = 1;  // 1 and 3 physical, 2 magical
    skillTable.ResetToCount(6);
    for (SkillRecord& s : skillTable) s.Name = "Skill" + std::to_string(s.Id);
    itemTable.ResetToCount(1);
    Hero(1, "Arel");
    Hero(2, "Bryn");
    Hero(3, "Cato");
    Hero(4, "Dena");
    Hero(5, "Evar");
  }

  ConditionRecord& Condition(int id) {
    if (!conditionTable.FindById(id)) conditionTable.FindOrCreate(id);
    return *conditionTable.FindById(id);
  }

  // A hero whose curves grow by one per level from simple starts.
  HeroRecord& Hero(int id, const std::string& name) {
    HeroRecord& h = heroTable.FindOrCreate(id);
    h.Name = name;
    h.Title = "T" + name;
    h.FaceSet = "Face" + name;
    h.ExpBase = 10;
    h.ExpIncrease = 5;
    h.ExpCorrection = 0;
    for (int level = 1; level <= 99; ++level) {
      h.Curves.Set(0, level, static_cast<uint16_t>(100 + 10 * level));
      h.Curves.Set(1, level, static_cast<uint16_t>(20 + 2 * level));
      h.Curves.Set(2, level, static_cast<uint16_t>(10 + level));
      h.Curves.Set(3, level, static_cast<uint16_t>(8 + level));
      h.Curves.Set(4, level, static_cast<uint16_t>(6 + level));
      h.Curves.Set(5, level, static_cast<uint16_t>(5 + level));
    }
    for (int i = 0; i < 7; ++i)
      h.BattleCommands.Ids[static_cast<size_t>(i)] = i < 3 ? i + 1 : (i == 3 ? 0 : -1);
    return h;
  }

  ItemRecord& Item(int id, uint8_t type) {
    ItemRecord& item = itemTable.FindOrCreate(id);
    item.ItemType = type;
    item.Name = "Item" + std::to_string(id);
    return item;
  }

  // Builds the runtime heroes and the starting party from the database.
  void NewGame() {
    heroes.Reset();
    party.Reset();
  }

  veskan::Hero& RuntimeHero(int id) { return heroes.LookupById(id); }

  HeroCatalog heroTable;
  ClassCatalog classTable;
  SkillCatalog skillTable;
  ItemCatalog itemTable;
  ConditionCatalog conditionTable;
  AttributeCatalog attributeTable;
  SystemRecord systemRecord;
  Vocabulary vocabulary;
  BattleSettings battleSettings;

  SystemState system;
  Random random{12345};
  RecordingHooks hooks;
  BattleEnv env;
  Party party{&env};
  Heroes heroes{&env};
};

}  // namespace veskan::testing
