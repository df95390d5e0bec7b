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
  // The first hero's skill at a target, carried out at once.
  void Cast(int32_t skill, uint8_t targetKind, int32_t index) {
    veskan::Hero& hero = H(0);
    hero.Action.Reset();
    hero.Action.Kind = Act::akSkill;
    hero.Action.SkillId = skill;
    hero.Action.TargetKind = targetKind;
    hero.Action.TargetIndex = index;
    core.Queue.push_back(&hero);
    core.ServeQueue();
  }
  // Every monster down: the battle runs its frames to the victory's end.
  bool Win() {
    core.CheckEnd();
    if (!core.VictoryPending) return false;
    for (int frame = 0; frame < 400; ++frame) {
      try {
        core.CommonUpdate();
      } catch (const BattleEndSignal&) {
        return true;
      }
    }
    return false;
  }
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
    if (c.below > 0) {
      EXPECT_GT(inflicted, 0) << c.what;
    }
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
      Cast(4, Act::tgMonster, 1);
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
  ASSERT_TRUE(Win());
  EXPECT_EQ(core.Outcome, boVictory);
  EXPECT_EQ(living.Experience - livingBefore, 50);
  EXPECT_EQ(fallen.Experience, fallenBefore);
}

TEST_F(BattleFormulas, EffectPrimitivesAtTheirEdges) {
  veskan::Hero& hero = H(0);
  Monster& m = Target();
  // Defending halves damage, a mighty guard quarters it: 10 becomes 5 or 2.
  for (bool mighty : {false, true}) {
    hero.Hp = 100;
    hero.MightyGuardFlag = mighty;
    hero.Action.Reset();
    hero.Action.Kind = Act::akBasic;
    hero.Action.Basic = Act::baDefend;
    EXPECT_TRUE(rules.ApplyDamage(hero, 10, 0, 100));
    EXPECT_EQ(100 - hero.Hp, mighty ? 2 : 5) << "mighty guard " << mighty;
  }
  hero.Action.Reset();
  hero.MightyGuardFlag = false;
  // Healing never reaches the dead.
  hero.Hp = 0;
  hero.AddCondition(1);
  EXPECT_FALSE(rules.ApplyHeal(hero, 50, 100));
  EXPECT_EQ(hero.Hp, 0);
  hero.RemoveCondition(1);
  hero.Hp = 10;
  // Absorbing takes no more than the target has.
  m.Hp = 30;
  EXPECT_TRUE(rules.AbsorbHp(hero, m, 500, 100));
  EXPECT_EQ(m.Hp, 0);
  EXPECT_EQ(hero.Hp, 40);
}

TEST_F(BattleFormulas, MissChanceRisesByAQuarterForRaisedEvasionAndTheBackRow) {
  // A monster's hit rate of 90 misses 10 % of the time at equal agility.
  veskan::Hero& hero = H(0);
  monsterTable.FindById(1)->Agility = hero.Agility();
  EXPECT_DOUBLE_EQ(rules.MissChance(Caster(), hero, false), 10.0);
  hero.Row = 1;
  EXPECT_DOUBLE_EQ(rules.MissChance(Caster(), hero, false), 35.0);
  ItemRecord& ring = Item(4, ItemRecord::Accessory);
  ring.Specials[5] = true;
  party.GainItem(4, 1);
  hero.Equip(veskan::Hero::slAccessory, 4);
  EXPECT_DOUBLE_EQ(rules.MissChance(Caster(), hero, false), 60.0);
}

TEST_F(BattleFormulas, TheBackRowTakesThreeQuartersOfAPhysicalStrike) {
  // Attack 200 against the hero's defense 9: 100 - 2 = 98, in the back row 98 x 75 / 100 = 73.
  veskan::Hero& hero = H(0);
  ASSERT_EQ(hero.Defense(), 9);
  hero.Row = 0;
  EXPECT_EQ(rules.PhysicalDamage(Caster(), hero), 98);
  hero.Row = 1;
  EXPECT_EQ(rules.PhysicalDamage(Caster(), hero), 73);
}

TEST_F(BattleFormulas, ASkillThatCanBeEvadedHitsAsOftenAsTheEvasionLeaves) {
  // Success 90 with failure message 3 at equal agility: x = 100 - 90 = 10, so the skill lands
  // when the chance draw is below 90.
  SkillRecord& s = Skill(5);
  s.Scope = 0;
  s.SuccessRate = 90;
  s.FailureMessage = 3;
  s.BaseEffect = 40;
  s.PhysicalRating = 0;
  s.MagicalRating = 0;
  s.Variance = 0;
  s.SpCost = 0;
  s.Affects[0] = true;
  H(0).LearnSkill(5);
  monsterTable.FindById(2)->Defense = 0;
  monsterTable.FindById(2)->Agility = H(0).Agility();
  int hits = 0, misses = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    Target().Hp = 5000;
    random.Seed(seed);
    const bool lands = NextDraw(100) < 90;
    Cast(5, Act::tgMonster, 1);
    EXPECT_EQ(5000 - Target().Hp, lands ? 40 : 0) << "seed " << seed;
    (lands ? hits : misses)++;
  }
  EXPECT_GT(hits, 0);
  EXPECT_GT(misses, 0);
}

TEST_F(BattleFormulas, AWholeSideSkillPassesOverTheDead) {
  // Skill 6 strikes every monster for 40 and inflicts condition 3; the fallen caster monster
  // takes nothing, not even a damage pop-up.
  SkillRecord& s = Skill(6);
  s.Scope = 1;
  s.SuccessRate = 100;
  s.SpCost = 0;
  s.BaseEffect = 40;
  s.PhysicalRating = 0;
  s.MagicalRating = 0;
  s.Variance = 0;
  s.Affects[0] = true;
  s.Conditions.Set(3, 1, 0);
  monsterTable.FindById(2)->Defense = 0;
  H(0).LearnSkill(6);
  monsterTable.FindById(1)->ConditionRanks.Set(3, 0, 1);
  monsterTable.FindById(2)->ConditionRanks.Set(3, 0, 1);
  Caster().Hp = 0;
  Caster().AddCondition(1);
  Caster().PopupTimer = 0;
  Target().Hp = 5000;
  Cast(6, Act::tgAllMonsters, 0);
  EXPECT_EQ(Target().Hp, 5000 - 40);
  EXPECT_TRUE(Target().HasCondition(3));
  EXPECT_FALSE(Caster().HasCondition(3));
  EXPECT_EQ(Caster().PopupTimer, 0);
}

TEST_F(BattleFormulas, VictoryWaitsForTheLastMonster) {
  Caster().Hp = 0;
  Caster().AddCondition(1);
  core.CheckEnd();
  EXPECT_FALSE(core.VictoryPending);
  Target().Hp = 0;
  Target().AddCondition(1);
  core.CheckEnd();
  EXPECT_TRUE(core.VictoryPending);
}

TEST_F(BattleFormulas, AnItemDropsWhenItsChanceReachesTheDraw) {
  // The target drops item 5 with a chance equal to the one draw the victory makes: a chance of r
  // against random(100) = r drops.
  Item(5, ItemRecord::Medicine);
  uint32_t seed = 1;
  for (random.Seed(seed); NextDraw(100) < 1; random.Seed(++seed)) {
  }
  const int32_t draw = NextDraw(100);
  MonsterRecord& target = *monsterTable.FindById(2);
  target.DropItem = 5;
  target.DropChance = draw;
  Caster().Hp = Target().Hp = 0;
  Caster().AddCondition(1);
  Target().AddCondition(1);
  ASSERT_TRUE(Win());
  EXPECT_EQ(party.ItemCount(5), 1) << "chance " << draw << " against the draw " << draw;
}

}  // namespace
}  // namespace veskan::testing
