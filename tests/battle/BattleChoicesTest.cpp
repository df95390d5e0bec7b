// What the hero command's skill and item lists offer, greyed or not, and which target a choice
// still asks for.
#include <gtest/gtest.h>

#include "battle/BattleChoices.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

// Each test writes a few skill or item records, asks the battle choice functions about them and
// compares the answer with rows worked by hand. The fixture supplies a one-hero party and sets the
// scene to battle once that party exists, since both lists are judged by battle use. The list
// tests check order, number and whether a row is greyed; the target test checks which step follows
// from a type and a scope.
class BattleChoices : public BattleFixture {
 protected:
  BattleChoices() {
    NewGame();
    party.AddMember(1);
    hero = party.Member(0);
    system.CurrentScene = scBattle;
  }
  veskan::Hero* hero = nullptr;
};

TEST_F(BattleChoices, SkillListShowsCostsAndGreysWhatCannotBeUsed) {
  battleSettings.Commands.FindById(2)->CommandType = 1;  // all skills
  battleSettings.Commands.FindById(3)->CommandType = 2;  // the skills of type 3 + 3
  SkillRecord& cheap = *skillTable.FindById(1);
  cheap.SpCost = 3;
  SkillRecord& dear = *skillTable.FindById(2);
  dear.SpCost = 50;
  SkillRecord& share = *skillTable.FindById(3);
  share.SpPercentFlag = 1;
  share.SpPercent = 50;
  SkillRecord& subset = *skillTable.FindById(4);
  // The type is derived from command 3, so skill 4 appears under that command and again in command
  // 2's full list.
  subset.Type = static_cast<uint8_t>(SubsetSkillType(3));
  subset.SpCost = 1;
  SkillRecord& away = *skillTable.FindById(5);
  away.Type = 1;  // teleport: not in battle
  for (int id = 1; id <= 5; ++id) hero->LearnSkill(id);
  // With 12 SP a cost of 3 or 1 can be paid and 50 cannot; the skill that is too dear stays in the
  // list, greyed.
  hero->Sp = 12;
  // A percentage cost is taken from maximum SP, not from the 12 left, and truncates: a maximum of
  // 25 would cost 12 and still be usable.
  const int32_t halfMax = hero->MaxSp() * 50 / 100;

  struct Case {
    int32_t command;
    std::vector<BattleEntry> entries;
  } cases[] = {
      {2, {{1, 3, true}, {2, 50, false}, {3, halfMax, halfMax <= 12}, {4, 1, true}, {5, 0, false}}},
      {3, {{4, 1, true}}},
  };
  for (const Case& c : cases) {
    const std::vector<BattleEntry> got = BattleSkillEntries(*hero, env, c.command);
    // A wrong size must stop the test here, because the loop below indexes the expected rows by
    // the size of the actual list.
    ASSERT_EQ(got.size(), c.entries.size()) << "command " << c.command;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Id, c.entries[i].Id) << c.command << " #" << i;
      EXPECT_EQ(got[i].Number, c.entries[i].Number) << c.command << " #" << i;
      EXPECT_EQ(got[i].Usable, c.entries[i].Usable) << c.command << " #" << i;
    }
  }
}

TEST_F(BattleChoices, ItemListCountsAndGreysByBattleUse) {
  itemTable.ResetToCount(0);
  Item(1, ItemRecord::Medicine).HpPoints = 20;
  Item(2, ItemRecord::Medicine).MapOnly = true;
  Item(3, ItemRecord::SwitchItem).SwitchInBattle = false;
  Item(4, ItemRecord::SwitchItem).SwitchInBattle = true;
  Item(5, ItemRecord::Material);
  ItemRecord& charm = Item(6, ItemRecord::Accessory);  // worn, invokes a skill
  charm.InvokesSkill = true;
  charm.SkillId = 1;
  // Each item is held as many times as its id, so a number shown on the wrong row is noticed. The
  // loop stops at 5: item 6 is never put in the bag.
  for (int id = 1; id <= 5; ++id) party.GainItem(id, id);
  // Worn only, the charm is still expected in the list with a count of 1, because it invokes a
  // skill.
  hero->SetEquipmentDirect(4, 6);

  const std::vector<BattleEntry> expected = {{1, 1, true}, {2, 2, false}, {3, 3, false},
                                             {4, 4, true}, {5, 5, false}, {6, 1, true}};
  const std::vector<BattleEntry> got = BattleItemEntries(*hero);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Id, expected[i].Id) << i;
    EXPECT_EQ(got[i].Number, expected[i].Number) << i;
    EXPECT_EQ(got[i].Usable, expected[i].Usable) << "item " << expected[i].Id;
  }
}

TEST_F(BattleChoices, TargetFollowsTheScope) {
  struct Case {
    uint8_t type, scope;
    TargetStep step;
  } skills[] = {{0, 0, TargetStep::OneMonster}, {0, 1, TargetStep::AllMonsters}, {0, 2, TargetStep::Self},
                {0, 3, TargetStep::OneAlly},    {0, 4, TargetStep::AllAllies},   {4, 3, TargetStep::OneAlly},
                {1, 3, TargetStep::None},       {3, 0, TargetStep::None}};
  // The same record is rewritten for each row, so only type and scope differ. Types 1 and 3 ask
  // for no target whatever the scope says.
  for (const Case& c : skills) {
    SkillRecord& s = *skillTable.FindById(1);
    s.Type = c.type;
    s.Scope = c.scope;
    EXPECT_EQ(SkillTargetStep(s), c.step) << int(c.type) << "/" << int(c.scope);
  }

  skillTable.FindById(2)->Scope = 1;
  ItemRecord& potion = Item(1, ItemRecord::Medicine);
  EXPECT_EQ(ItemTargetStep(potion, env), TargetStep::OneAlly);
  // Medicine has its own scale: scope 1 means all allies here, while in a skill it means all
  // monsters.
  potion.Scope = 1;
  EXPECT_EQ(ItemTargetStep(potion, env), TargetStep::AllAllies);
  ItemRecord& scroll = Item(2, ItemRecord::SkillItem);
  scroll.SkillId = 2;
  EXPECT_EQ(ItemTargetStep(scroll, env), TargetStep::AllMonsters);
  ItemRecord& sword = Item(3, ItemRecord::Weapon);
  sword.SkillId = 2;
  EXPECT_EQ(ItemTargetStep(sword, env), TargetStep::None) << "a weapon without its skill is no skill item";
  sword.InvokesSkill = true;
  EXPECT_EQ(ItemTargetStep(sword, env), TargetStep::AllMonsters);
  EXPECT_EQ(ItemTargetStep(Item(4, ItemRecord::SwitchItem), env), TargetStep::None);
}

}  // namespace
}  // namespace veskan::testing
