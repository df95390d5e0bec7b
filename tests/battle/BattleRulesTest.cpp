#include <gtest/gtest.h>

#include "battle/BattleRules.h"
#include "battle/Monster.h"
#include "data/MonsterRecord.h"
#include "data/TroopRecord.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

class BattleRulesTest : public BattleFixture {
 protected:
  BattleRulesTest() {
    env.Database.Monsters = &monsterTable;
    env.Database.Troops = &troopTable;
    MonsterRecord& attacker = monsterTable.FindOrCreate(1);
    attacker.Attack = 100;
    attacker.MaxHp = 500;
    MonsterRecord& target = monsterTable.FindOrCreate(2);
    target.Defense = 40;
    target.MaxHp = 20000;
    TroopRecord& t = troopTable.FindOrCreate(1);
    t.Members.Append().MonsterId = 1;
    t.Members.Append().MonsterId = 2;
    int32_t kind = 0;
    troop.SetupTroop(1, kind, false, false, nullptr, nullptr);
    env.Troop = troop.Members();
  }
  Monster& A() { return *troop.ItemAt(0); }
  Monster& T() { return *troop.ItemAt(1); }

  MonsterCatalog monsterTable;
  TroopCatalog troopTable;
  Troop troop{&env};
  BattleRules rules{env, 0};
};

TEST_F(BattleRulesTest, PhysicalDamageAndItsVariance) {
  EXPECT_EQ(rules.PhysicalDamage(A(), T()), 40);
  for (int i = 0; i < 200; ++i) {
    const int32_t d = rules.Vary(40);
    EXPECT_GE(d, 32);
    EXPECT_LE(d, 48);
  }
}

TEST_F(BattleRulesTest, PhysicalAndMagicalAttributesMultiply) {
  // Attribute 1 is physical, 2 magical; rank A gives 300 %, rank D 50 %.
  monsterTable.FindById(2)->AttributeRanks.Set(1, 0, 2);
  monsterTable.FindById(2)->AttributeRanks.Set(2, 3, 2);
  EXPECT_EQ(rules.AttributeRate(40, T(), {1}), 120);
  EXPECT_EQ(rules.AttributeRate(40, T(), {2}), 20);
  EXPECT_EQ(rules.AttributeRate(40, T(), {1, 2}), 60);
  EXPECT_EQ(rules.AttributeRate(40, T(), {}), 40);
}

TEST_F(BattleRulesTest, DefendingDividesAndDamageIsCapped) {
  struct Case {
    bool defending, mighty;
    int32_t damage, lost;
  } cases[] = {{false, false, 10, 10}, {true, false, 10, 5}, {false, false, 12000, 9999}};
  for (const Case& c : cases) {
    Monster& t = T();
    t.Hp = 20000;
    t.Action.Reset();
    if (c.defending) {
      t.Action.Kind = BattlerAction::akBasic;
      t.Action.Basic = BattlerAction::baDefend;
    }
    EXPECT_TRUE(rules.ApplyDamage(t, c.damage, 0, 100));
    EXPECT_EQ(20000 - t.Hp, c.lost) << c.damage;
  }
}

TEST_F(BattleRulesTest, ChargedCriticalIsTripleNotSextupleAndClearsTheCharge) {
  MonsterRecord& record = *monsterTable.FindById(1);
  record.CanCritical = true;
  record.CriticalChance = 1;  // always
  Monster& a = A();
  a.Charged = 1;
  // Monsters of one side never land critical hits on each other: aim at a hero instead.
  NewGame();
  party.AddMember(1);
  veskan::Hero& hero = *party.Member(0);
  hero.Hp = 5000;
  const int32_t base = rules.PhysicalDamage(a, hero);
  StrikeResult r;
  for (int i = 0; i < 50 && (r = rules.Strike(a, hero)).Missed; ++i) a.Charged = 1;
  ASSERT_FALSE(r.Missed);
  EXPECT_TRUE(r.Critical);
  EXPECT_GE(r.Damage, base * 3 - base * 3 * 4 / 10 / 2);
  EXPECT_LE(r.Damage, base * 3 + base * 3 * 4 / 10);
  EXPECT_EQ(a.Charged, 0);
}

TEST_F(BattleRulesTest, MissChanceFollowsAgilityRowsAndDisabledTargets) {
  // Hit rate 90: 10 % miss at equal agility.
  EXPECT_DOUBLE_EQ(rules.MissChance(A(), T(), false), 10.0);
  monsterTable.FindById(2)->Agility = 30;  // three times the attacker's
  EXPECT_DOUBLE_EQ(rules.MissChance(A(), T(), false), 20.0);
}


// Generator states after `draws` values from `seed`: how many numbers a rule has drawn.
uint32_t StateAfter(uint32_t seed, int draws) {
  Random r(seed);
  for (int i = 0; i < draws; ++i) r.Next(2);
  return r.State();
}

TEST_F(BattleRulesTest, StrikeDrawsMissCriticalVarianceAndDamageInOrder) {
  // Attack 100 on defense 40: 40 points, variance 16. The miss draw is made even when the
  // target cannot act (its miss chance being 0): seed 1 draws 313 first, a miss at 10 %.
  // Draws: miss 10000, critical 10000, variance 17, damage chance 100, release 10, then one
  // 100 per condition the target has.
  Condition(2).Restriction = 1;
  struct Case {
    uint32_t seed;
    bool targetDisabled;
    bool missed;
    int32_t damage;
    int draws;
  } cases[] = {
      {1, false, true, 0, 1},   // 313 < 1000
      {1, true, false, 35, 6},  // 8610, 3 -> 40 + 3 - 8, 27, 6, 31
      {7, false, false, 36, 5},  // 2196, 8390, 4 -> 40 + 4 - 8, 69, 0
  };
  for (const Case& c : cases) {
    Monster& t = T();
    t.Hp = 20000;
    t.RemoveCondition(2);
    if (c.targetDisabled) t.AddCondition(2);
    random.Seed(c.seed);
    const StrikeResult r = rules.Strike(A(), t);
    EXPECT_EQ(r.Missed, c.missed) << c.seed;
    EXPECT_EQ(r.Damage, c.damage) << c.seed;
    EXPECT_EQ(20000 - t.Hp, c.damage) << c.seed;
    EXPECT_EQ(random.State(), StateAfter(c.seed, c.draws)) << c.seed << " drew another count";
  }
}

TEST_F(BattleRulesTest, ConditionTicksDrawOnlyPastTheFixedTurnsEvenAtZeroChance) {
  ConditionRecord& c = Condition(3);
  c.HoldTurns = 2;
  struct Case {
    int32_t turns, chance;
    int draws;
    bool remains;
  } cases[] = {
      {1, 0, 0, true},     // within the fixed turns: no draw
      {2, 100, 0, true},   // still within: not even a sure wear-off draws
      {3, 0, 1, true},     // past them: a chance of 0 still draws
      {3, 100, 1, false},  // past them and sure: worn off
  };
  for (const Case& k : cases) {
    Monster& t = T();
    t.RemoveCondition(3);
    t.AddCondition(3);
    t.SetConditionTurns(3, k.turns);
    c.RecoveryChance = k.chance;
    random.Seed(5);
    t.TickConditions();
    EXPECT_EQ(random.State(), StateAfter(5, k.draws)) << k.turns << " " << k.chance;
    EXPECT_EQ(t.HasCondition(3), k.remains) << k.turns << " " << k.chance;
    if (k.remains) {
      EXPECT_EQ(t.ConditionTurns(3), k.turns + 1);
    }
  }
}

}  // namespace
}  // namespace veskan::testing
