// What a battle leaves when it returns to the field: the map's pages are chosen again, and the
// conditions that armour gave only for the battle go while those that persist stay.
#include <gtest/gtest.h>

#include "battle/BattleAftermath.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

class BattleAftermathTest : public BattleFixture {
 protected:
  BattleAftermathTest() {
    NewGame();
    party.AddMember(1);
    party.AddMember(2);
    Condition(2).Persistence = 1;  // persists after battle, never wears off
    Condition(3).Persistence = 0;  // ends with the battle
    Condition(4).Persistence = 0;
    // Hero 1 wears a ring that inflicts 2 and 3 on its wearer; hero 2 a charm that guards
    // against 3 (and inflicts nothing).
    ItemRecord& ring = Item(1, ItemRecord::Accessory);
    ring.InflictsOnWearer = 1;
    ring.Conditions.Set(2, 1, 0);
    ring.Conditions.Set(3, 1, 0);
    ItemRecord& charm = Item(2, ItemRecord::Accessory);
    charm.Conditions.Set(3, 1, 0);
    party.GainItem(1, 1);
    party.GainItem(2, 1);
    system.CurrentScene = scBattle;
    RuntimeHero(1).Equip(Hero::slAccessory, 1);
    RuntimeHero(2).Equip(Hero::slAccessory, 2);
  }
};

TEST_F(BattleAftermathTest, ArmourConditionsThatEndWithTheBattleGoOnceItIsOver) {
  veskan::Hero& wearer = RuntimeHero(1);
  veskan::Hero& other = RuntimeHero(2);
  other.AddCondition(3);
  wearer.AddCondition(4);
  ASSERT_TRUE(wearer.HasCondition(2));
  ASSERT_TRUE(wearer.HasCondition(3));
  // The end of the battle itself cannot take what the ring holds on.
  for (veskan::Hero* h : {&wearer, &other}) h->EndBattle();
  EXPECT_TRUE(wearer.HasCondition(3));
  EXPECT_FALSE(wearer.HasCondition(4));
  EXPECT_FALSE(other.HasCondition(3));

  system.CurrentScene = scField;
  other.AddCondition(3);  // a field condition of the same id, from no armour
  BattleAftermath::DropBattleArmorConditions(env);
  EXPECT_TRUE(wearer.HasCondition(2)) << "persists after battle";
  EXPECT_FALSE(wearer.HasCondition(3)) << "ends with the battle";
  EXPECT_TRUE(other.HasCondition(3)) << "not the charm's to take";
}

TEST_F(BattleAftermathTest, EveryOutcomeHasTheMapChooseItsPagesAgain) {
  system.CurrentScene = scField;
  GameContext context;
  context.BattleEnv = &env;
  for (int32_t outcome : {boVictory, boEscape, boDefeat, boAborted}) {
    hooks.PageRefreshes = 0;
    BattleAftermath::Apply(context, BattleRequest{}, outcome);
    EXPECT_EQ(hooks.PageRefreshes, 1) << outcome;
  }
}

}  // namespace
}  // namespace veskan::testing
