// The hero command window's lines: a hero's own commands, the earlier kit's fixed four for a
// database of that kind, and the attack for a hero left with nothing to choose.
#include <gtest/gtest.h>

#include "battle/BattleChoices.h"
#include "data/EarlierKitDatabase.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

class EarlierKitCommands : public BattleFixture {
 protected:
  EarlierKitCommands() {
    vocabulary.Texts[104] = "Fight";
    vocabulary.Texts[105] = "Guard";
    vocabulary.Texts[106] = "Goods";
    vocabulary.Texts[107] = "Magic";
    system.CurrentScene = scBattle;  // what can be used is what can be used in battle
  }
  // The database as the earlier kit writes it: no hero commands, the battle settings at reset.
  void MakeEarlierKind() {
    for (HeroRecord& h : heroTable) h.BattleCommands = {};
    battleSettings.Reset();
  }
  void NameCommands() {
    const char* names[] = {"Attack", "Skill", "Defend", "Item", "Escape", "Rest", "Sing", "Look"};
    const int32_t types[] = {0, 1, 3, 4, 5, 6, 6, 6};
    for (int id = 1; id <= 8; ++id) {
      battleSettings.Commands.FindById(id)->Name = names[id - 1];
      battleSettings.Commands.FindById(id)->CommandType = types[id - 1];
    }
  }
};

struct Line {
  std::string name;
  int32_t type, id;
  bool enabled;
};

void ExpectLines(const std::vector<HeroCommandEntry>& got, const std::vector<Line>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Name, want[i].name) << what << " #" << i;
    EXPECT_EQ(got[i].Type, want[i].type) << what << " #" << i;
    EXPECT_EQ(got[i].Id, want[i].id) << what << " #" << i;
    EXPECT_EQ(got[i].Enabled, want[i].enabled) << what << " #" << i;
  }
}

TEST_F(EarlierKitCommands, HeroesOfAnEarlierDatabaseFightWithTheFixedFour) {
  MakeEarlierKind();
  EXPECT_TRUE(IsEarlierKitDatabase(heroTable, battleSettings));
  NewGame();
  ExpectLines(HeroCommandEntries(RuntimeHero(1), env, false),
              {{"Fight", 0, 0, true}, {"Magic", 1, 0, true}, {"Guard", 3, 0, true}, {"Goods", 4, 0, true}},
              "earlier kind");
}

TEST_F(EarlierKitCommands, EveryHeroCanAlwaysChooseSomething) {
  NameCommands();
  EXPECT_FALSE(IsEarlierKitDatabase(heroTable, battleSettings));
  struct Case {
    const char* what;
    std::array<int32_t, 7> commands;
    bool escapePossible;
    std::vector<Line> lines;
  } cases[] = {
      {"its own commands",
       {1, 2, 5, 0, 0, 0, 0},
       true,
       {{"Attack", 0, 1, true}, {"Skill", 1, 2, true}, {"Escape", 5, 5, true}}},
      {"none: the database's attack", {0, 0, 0, 0, 0, 0, 0}, true, {{"Attack", 0, 1, true}}},
      {"only an escape that cannot be taken",
       {5, 0, 0, 0, 0, 0, 0},
       false,
       {{"Escape", 5, 5, false}, {"Attack", 0, 1, true}}},
      {"skills and items, none to use",
       {2, 4, 0, 0, 0, 0, 0},
       true,
       {{"Skill", 1, 2, true}, {"Item", 4, 4, true}, {"Attack", 0, 1, true}}},
      {"a special command moves the battle on", {6, 0, 0, 0, 0, 0, 0}, false, {{"Rest", 6, 6, true}}},
  };
  for (const Case& c : cases) {
    heroTable.FindById(1)->BattleCommands.Ids = c.commands;
    NewGame();
    ExpectLines(HeroCommandEntries(RuntimeHero(1), env, c.escapePossible), c.lines, c.what);
  }
  // A skill to use is something to choose.
  heroTable.FindById(1)->BattleCommands.Ids = {2, 0, 0, 0, 0, 0, 0};
  NewGame();
  RuntimeHero(1).LearnSkill(1);
  ExpectLines(HeroCommandEntries(RuntimeHero(1), env, true), {{"Skill", 1, 2, true}}, "a skill to use");
  // A database without an attack command of its own names the attack by the vocabulary.
  battleSettings.Commands.FindById(1)->CommandType = 6;
  heroTable.FindById(1)->BattleCommands.Ids = {};
  NewGame();
  ExpectLines(HeroCommandEntries(RuntimeHero(1), env, true), {{"Fight", 0, 0, true}}, "no attack command");
}

}  // namespace
}  // namespace veskan::testing
