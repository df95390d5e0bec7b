/*
 * Checks how a troop is built from database records and how its monsters weigh and choose their
 * actions. Each test writes monster and troop records into the fixture's own tables, which env
 * points at, and then calls Setup to turn them into battling monsters. Setup also hands the
 * members to env, and can be repeated within a test to start again from the same records. Two
 * heroes in the party serve as targets.
 */
#include <gtest/gtest.h>

#include "battle/Monster.h"
#include "data/MonsterRecord.h"
#include "data/TroopRecord.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

class MonsterTest : public BattleFixture {
 protected:
  MonsterTest() {
    env.Database.Monsters = &monsterTable;
    env.Database.Troops = &troopTable;
    NewGame();
    party.AddMember(1);
    party.AddMember(2);
  }

  // Calling this again with the same id overwrites the name, HP and SP of the same record but
  // keeps the actions already appended to it.
  MonsterRecord& Monster(int id, int32_t hp = 50, int32_t sp = 10) {
    MonsterRecord& m = monsterTable.FindOrCreate(id);
    m.Name = "Mon" + std::to_string(id);
    m.MaxHp = hp;
    m.MaxSp = sp;
    return m;
  }
  // Each pair is a monster id and whether that member starts hidden. Members are appended, so a
  // second call with the same id would add to the troop.
  TroopRecord& Troop(int id, std::vector<std::pair<int, bool>> members) {
    TroopRecord& t = troopTable.FindOrCreate(id);
    for (auto [monster, hidden] : members) {
      TroopMemberRecord& m = t.Members.Append();
      m.MonsterId = monster;
      m.Hidden = hidden;
      // The count already includes the new member, so the first stands at x 40 + 30 * 1 = 70 and
      // the second at 100.
      m.X = 40 + 30 * static_cast<int>(t.Members.Count());
      m.Y = 100;
    }
    return t;
  }
  MonsterActionRecord& Action(MonsterRecord& m, int32_t rating, uint8_t basic = 0) {
    MonsterActionRecord& a = m.Actions.Append();
    a.Kind = 0;
    a.BasicAction = basic;
    a.Rating = rating;
    return a;
  }
  void Setup(int troopId, int32_t kind = 0, bool firstStrike = false) {
    troop.SetupTroop(troopId, kind, firstStrike, true, nullptr, nullptr);
    // Renewed after every setup, so env holds the members of the troop just built.
    env.Troop = troop.Members();
    setupKind = kind;
  }

  MonsterCatalog monsterTable;
  TroopCatalog troopTable;
  // The type is written with its namespace because the fixture's own Troop method hides the plain
  // name; the same goes for Monster in the tests.
  veskan::Troop troop{&env};
  int32_t setupKind = 0;
};

TEST_F(MonsterTest, WeightsKeepOnlyActionsNearTheBest) {
  // A weight is the rating's lead over the best rating less 10, never below 0. With 50, 45 and 30
  // the base is 40, giving 10, 5 and 0; with a best of 10 the base is 0 and the ratings stay as
  // they are.
  struct Case {
    std::vector<int32_t> ratings, weights;
  } cases[] = {{{10, 5, 1}, {10, 5, 1}}, {{50, 45, 30}, {10, 5, 0}}, {{0, 0}, {0, 0}}};
  int id = 1;
  for (const Case& c : cases) {
    MonsterRecord& m = Monster(id);
    for (int32_t r : c.ratings) Action(m, r);
    Troop(id, {{id, false}});
    Setup(id);
    EXPECT_EQ(troop.ItemAt(0)->ActionWeights(), c.weights);
    // Every case gets a fresh id, since Action would append to the last case's monster.
    ++id;
  }
}

TEST_F(MonsterTest, HiddenMembersAreNotPresentAndGaugesFollowTheKind) {
  Monster(1);
  Troop(1, {{1, false}, {1, true}, {1, false}});
  struct Case {
    int32_t kind;
    bool firstStrike;
    int32_t gauge;
  } cases[] = {{0, false, 150000}, {0, true, 0}, {1, false, 0}, {2, false, 300000}};
  // The hidden member still takes its place in Count, but has an empty gauge and is left out of
  // AliveCount.
  for (const Case& c : cases) {
    Setup(1, c.kind, c.firstStrike);
    ASSERT_EQ(troop.Count(), 3u);
    EXPECT_EQ(troop.ItemAt(1)->Present, 0);
    EXPECT_EQ(troop.ItemAt(1)->Gauge, 0);
    EXPECT_EQ(troop.ItemAt(0)->Gauge, c.gauge) << c.kind;
    EXPECT_EQ(troop.AliveCount(), 2);
  }
}

TEST_F(MonsterTest, KindTwoMirrorsStoredPositions) {
  Monster(1);
  Troop(1, {{1, false}});  // stored at x 70
  Setup(1, 2);
  // Mirrored across a width of 320: 320 - 70 = 250. The second setup, with kind 0, gives 70 again,
  // so the stored position itself was not changed.
  EXPECT_EQ(troop.ItemAt(0)->X, 250);
  Setup(1, 0);
  EXPECT_EQ(troop.ItemAt(0)->X, 70);
}

TEST_F(MonsterTest, RandomAppearanceAlwaysShowsTheFirstPresentMember) {
  Monster(1);
  Troop(1, {{1, true}, {1, false}, {1, false}, {1, false}}).RandomAppearance = true;
  // Appearance is random, hence the repeats. Member 0 is hidden, so index 1 is the first present
  // member and the one that must show up each time.
  for (int i = 0; i < 20; ++i) {
    Setup(1);
    EXPECT_EQ(troop.ItemAt(1)->Present, 1);
  }
}

TEST_F(MonsterTest, TransformKeepsHpWithinTheNewMaximumAndSpAtIt) {
  Monster(1, 50, 10);
  Monster(2, 20, 30);
  Monster(3, 80, 3);
  Troop(1, {{1, false}});
  // From 40 HP and 5 SP, monster 2 cuts HP to its maximum of 20 and lifts SP to 30; monster 3 has
  // room for the 40 HP and lowers SP to 3.
  for (auto [into, hp, sp] : {std::tuple{2, 20, 30}, std::tuple{3, 40, 3}}) {
    // Builds the troop anew, as the last round left the member changed into another monster.
    Setup(1);
    veskan::Monster& m = *troop.ItemAt(0);
    m.Hp = 40;
    m.Sp = 5;
    m.Transform(into);
    EXPECT_EQ(m.MonsterId, into);
    EXPECT_EQ(m.Hp, hp);
    EXPECT_EQ(m.Sp, sp);
  }
}

TEST_F(MonsterTest, ChoiceAimsAtLivingHeroesAndGivesUpWhenNoneLive) {
  MonsterRecord& m = Monster(1);
  Action(m, 50);  // attack
  Troop(1, {{1, false}});
  Setup(1);
  veskan::Monster& monster = *troop.ItemAt(0);
  // With hero 0 down, index 1 is the only valid target, so each of the ten choices must land on
  // it.
  party.Member(0)->Hp = 0;
  for (int i = 0; i < 10; ++i) {
    monster.ChooseAction();
    EXPECT_EQ(monster.Action.Kind, BattlerAction::akBasic);
    EXPECT_EQ(monster.Action.TargetKind, BattlerAction::tgHero);
    EXPECT_EQ(monster.Action.TargetIndex, 1);
  }
  party.Member(1)->Hp = 0;
  monster.ChooseAction();
  EXPECT_EQ(monster.Action.TargetKind, BattlerAction::tgNone);
  // A charged monster attacks; with nobody alive it does nothing rather than search forever.
  monster.Charged = 1;
  monster.ChooseAction();
  EXPECT_EQ(monster.Action.Kind, BattlerAction::akNone);
}

TEST_F(MonsterTest, ActionConditionsOnOwnHpAndSwitches) {
  MonsterRecord& m = Monster(1, 100, 0);
  MonsterActionRecord& low = Action(m, 50, 2);  // defend when HP is 0..30 %
  low.Condition = 4;
  low.ConditionA = 0;
  low.ConditionB = 30;
  MonsterActionRecord& sw = Action(m, 50, 3);  // observe while switch 7 is on
  sw.Condition = 1;
  sw.ConditionSwitch = 7;
  MonsterActionRecord& sp = Action(m, 50, 4);  // own SP of a monster without SP never holds
  sp.Condition = 5;
  sp.ConditionA = 0;
  sp.ConditionB = 100;
  Troop(1, {{1, false}});
  Setup(1);
  veskan::Monster& monster = *troop.ItemAt(0);
  // At full HP and with the switch off no condition holds. The list keeps one entry per action,
  // with 0 for those ruled out.
  EXPECT_EQ(monster.ActionWeights(), (std::vector<int32_t>{0, 0, 0}));
  monster.Hp = 30;
  system.SetSwitch(7, true);
  // 30 of 100 HP is exactly 30 %, so the upper bound is inclusive. Both usable actions are rated
  // 50 and weigh 10 each; the SP action stays at 0 although its range spans 0 to 100.
  EXPECT_EQ(monster.ActionWeights(), (std::vector<int32_t>{10, 10, 0}));
}

}  // namespace
}  // namespace veskan::testing
