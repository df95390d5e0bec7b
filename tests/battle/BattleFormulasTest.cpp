// The battle's formulas against values worked by hand: skill power from the ratings and the
// target's defence and spirit, critical hits by side, condition infliction through the target's
// rank and armour, and the experience of a victory going to the living only.
#include <gtest/gtest.h>

#include "battle/BattleCore.h"
#include "battle/BattleRules.h"
#include "battle/Monster.h"
#include "data/MonsterRecord.h"
#include "data/TroopRecord.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

using Act = BattlerAction;

// Heroes 1 and 2 against monster 1 (the caster) and monster 2 (the target).
class BattleFormulas : public BattleFixture {
 protected:
  BattleFormulas() {
    env.Database.Monsters = &monsterTable;
    env.Database.Troops = &troopTable;
    system.CurrentScene = scBattle;
    NewGame();
    party.AddMember(1);
    party.AddMember(2);
    MonsterRecord& caster = monsterTable.FindOrCreate(1);
    caster.Name = "Caster";
    caster.MaxHp = 500;
    caster.Attack = 200;
    caster.Spirit = 160;
    MonsterRecord& target = monsterTable.FindOrCreate(2);
    target.Name = "Target";
    target.MaxHp = 5000;
    target.Defense = 80;
    target.Spirit = 240;
    target.Exp = 30;
    target.Gold = 0;
    target.DropItem = 0;
    caster.Exp = 20;
    caster.DropItem = 0;
    TroopRecord& troop = troopTable.FindOrCreate(1);
    troop.Members.Append().MonsterId = 1;
    troop.Members.Append().MonsterId = 2;
    // Condition 2 keeps its bearer from acting, so that no strike on it misses.
    Condition(2).Restriction = 1;
    BattleRequest request;
    request.TroopId = 1;
    core.Start(request);
  }

  veskan::Hero& H(int slot) { return *core.Hero(slot); }
  Monster& Caster() { return *core.Troop().ItemAt(0); }
  Monster& Target() { return *core.Troop().ItemAt(1); }
  SkillRecord& Skill(int id) { return *skillTable.FindById(id); }
  // The draw random(n) will give next, without taking it.
  int32_t NextDraw(int32_t n) const {
    Random probe = random;
    return probe.Next(n);
  }

  MonsterCatalog monsterTable;
  TroopCatalog troopTable;
  BattleView view;
  BattleCore core{env, view};
  BattleRules rules{env, 0};
};

TEST_F(BattleFormulas, SkillPowerGrowsWithTheCastersRatingsAndShrinksWithTheTargetsDefenseAndSpirit) {
  // Caster attack 200, spirit 160; target defense 80, spirit 240. Power is base + attack x
  // physical / 20 + spirit x magical / 40, less target defense x physical / 40 + target spirit
  // x magical / 80 for an enemy scope, never below 0.
  struct Case {
    const char* what;
    int32_t base, physical, magical;
    uint8_t scope;
    bool ignoresDefense;
    int32_t power;
  } cases[] = {
      {"physical only", 100, 10, 0, 0, false, 180},  // 100 + 100 - 20
      {"magical only", 0, 0, 20, 0, false, 20},      // 80 - 60
      {"both ratings", 50, 4, 6, 1, false, 88},      // 50 + 40 + 24 - 8 - 18
      {"ally scope is not reduced", 50, 4, 6, 2, false, 114},
      {"ignoring defense is not reduced", 50, 4, 6, 0, true, 114},
      {"each term truncates on its own", 0, 1, 1, 0, false, 9},  // 10 + 4 - 2 - 3
  };
  for (const Case& c : cases) {
    SkillRecord& s = Skill(1);
    s.BaseEffect = c.base;
    s.PhysicalRating = c.physical;
    s.MagicalRating = c.magical;
    s.Scope = c.scope;
    s.Affects[7] = c.ignoresDefense;
    s.Variance = 0;
    EXPECT_EQ(rules.SkillValue(Caster(), s, Target()), c.power) << c.what;
  }
  // A skill whose power the target's spirit outweighs does nothing.
  SkillRecord& weak = Skill(1);
  weak.BaseEffect = 0;
  weak.PhysicalRating = 0;
  weak.MagicalRating = 1;  // 160 / 40 = 4 against 240 / 80 = 3
  weak.Scope = 0;
  weak.Affects[7] = false;
  EXPECT_EQ(rules.SkillValue(Caster(), weak, Target()), 1);
  monsterTable.FindById(2)->Spirit = 400;  // 5 now
  EXPECT_EQ(rules.SkillValue(Caster(), weak, Target()), 0);
}

TEST_F(BattleFormulas, SkillVarianceDrawsOverTheWholeSpread) {
  // Power 100 with variance 5: w = 50, 100 + random(51) - 25, so 75..125.
  SkillRecord& s = Skill(1);
  s.BaseEffect = 100;
  s.PhysicalRating = 0;
  s.MagicalRating = 0;
  s.Scope = 2;
  s.Variance = 5;
  int32_t lowest = 1000, highest = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    random.Seed(seed);
    const int32_t expected = 100 + NextDraw(51) - 25;
    const int32_t v = rules.SkillValue(Caster(), s, Target());
    ASSERT_EQ(v, expected) << "seed " << seed;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_EQ(lowest, 75);
  EXPECT_EQ(highest, 125);
}

TEST_F(BattleFormulas, CriticalHitsLandOnlyOnTheOtherSide) {
  MonsterRecord& record = *monsterTable.FindById(1);
  record.CanCritical = true;
  record.CriticalChance = 1;  // one in one: every hit is critical
  struct Case {
    const char* what;
    bool hero, guarded;
    bool critical;
  } cases[] = {
      {"a hero", true, false, true},
      {"a hero whose armour prevents critical hits", true, true, false},
      {"a monster of the attacker's own troop", false, false, false},
  };
  ItemRecord& helm = Item(2, ItemRecord::Helmet);
  helm.Specials[4] = true;
  party.GainItem(2, 1);
  for (const Case& c : cases) {
    Battler& t = c.hero ? static_cast<Battler&>(H(0)) : Target();
    H(0).Equip(veskan::Hero::slHelmet, c.guarded ? 2 : 0);
    t.AddCondition(2);  // cannot act: no miss
    t.Hp = 3000;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      random.Seed(seed);
      const StrikeResult r = rules.Strike(Caster(), t);
      ASSERT_FALSE(r.Missed) << c.what;
      EXPECT_EQ(r.Critical, c.critical) << c.what << ", seed " << seed;
      t.Hp = 3000;
    }
    t.RemoveCondition(2);
  }
}

TEST_F(BattleFormulas, AnInflictedConditionIsScaledByTheTargetsRankAndArmour) {
  // Rates A..E are 100, 80, 60, 30, 0. Chance 50 at rank C: 30, succeeding when random(100) < 30;
  // against armour guarding 20 %: 24.
  ItemRecord& charm = Item(3, ItemRecord::Accessory);
  charm.Conditions.Set(3, 1, 0);
  charm.ConditionChance = 20;
  party.GainItem(3, 1);
  struct Case {
    const char* what;
    bool hero;
    uint8_t rank;
    bool armour;
    int32_t below;  // inflicted exactly when the draw is below this
  } cases[] = {
      {"monster of rank A", false, 0, false, 50},
      {"monster of rank C", false, 2, false, 30},
      {"monster of rank E", false, 4, false, 0},
      {"hero of rank C", true, 2, false, 30},
      {"hero of rank C with guarding armour", true, 2, true, 24},
  };
  for (const Case& c : cases) {
    monsterTable.FindById(2)->ConditionRanks.Set(3, c.rank, 1);
    heroTable.FindById(1)->ConditionRanks.Set(3, c.rank, 2);
    H(0).Equip(veskan::Hero::slAccessory, c.armour ? 3 : 0);
    Battler& t = c.hero ? static_cast<Battler&>(H(0)) : Target();
    int inflicted = 0, spared = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      t.RemoveCondition(3);
      random.Seed(seed);
      const bool expected = NextDraw(100) < c.below;
      EXPECT_EQ(rules.InflictCondition(t, 3, 50), expected) << c.what << ", seed " << seed;
      EXPECT_EQ(t.HasCondition(3), expected) << c.what << ", seed " << seed;
      (expected ? inflicted : spared)++;
    }
    if (c.below > 0) EXPECT_GT(inflicted, 0) << c.what;
    EXPECT_GT(spared, 0) << c.what;
  }
}

TEST_F(BattleFormulas, ASkillsConditionMeetsTheTargetsResistance) {
  // Skill 4 only inflicts condition 3, always hitting: a target of rank E never takes it, one of
  // rank A always does.
  SkillRecord& s = Skill(4);
  s.Scope = 0;
  s.SuccessRate = 100;
  s.SpCost = 0;
  s.BaseEffect = 0;
  s.Conditions.Set(3, 1, 0);
  H(0).LearnSkill(4);
  for (uint8_t rank : {uint8_t{4}, uint8_t{0}}) {
    monsterTable.FindById(2)->ConditionRanks.Set(3, rank, 1);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      Target().RemoveCondition(3);
      random.Seed(seed);
      H(0).Action.Reset();
      H(0).Action.Kind = Act::akSkill;
      H(0).Action.SkillId = 4;
      H(0).Action.TargetKind = Act::tgMonster;
      H(0).Action.TargetIndex = 1;
      core.Queue.push_back(&H(0));
      core.ServeQueue();
      EXPECT_EQ(Target().HasCondition(3), rank == 0) << "rank " << int(rank) << ", seed " << seed;
    }
  }
}

TEST_F(BattleFormulas, VictoryExperienceGoesToTheLivingHeroesOnly) {
  // The troop is worth 20 + 30 experience; hero 2 has fallen.
  veskan::Hero& living = H(0);
  veskan::Hero& fallen = H(1);
  fallen.AddCondition(1);
  fallen.Hp = 0;
  const int32_t livingBefore = living.Experience, fallenBefore = fallen.Experience;
  Caster().Hp = 0;
  Target().Hp = 0;
  Caster().AddCondition(1);
  Target().AddCondition(1);
  core.CheckEnd();
  ASSERT_TRUE(core.VictoryPending);
  bool ended = false;
  for (int frame = 0; frame < 400 && !ended; ++frame) {
    try {
      core.CommonUpdate();
    } catch (const BattleEndSignal&) {
      ended = true;
    }
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(core.Outcome, boVictory);
  EXPECT_EQ(living.Experience - livingBefore, 50);
  EXPECT_EQ(fallen.Experience, fallenBefore);
}

}  // namespace
}  // namespace veskan::testing
