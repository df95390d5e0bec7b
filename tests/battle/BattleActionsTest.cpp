// Actions carried out by the battle's rules: reflected skills, the conditions of a striking
// weapon, items that invoke skills or heal, and the timing of the number pop-ups.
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

class BattleActions : public BattleFixture {
 protected:
  BattleActions() {
    env.Database.Monsters = &monsterTable;
    env.Database.Troops = &troopTable;
    system.CurrentScene = scBattle;
    NewGame();
    party.AddMember(1);
    party.AddMember(2);
    MonsterRecord& slime = monsterTable.FindOrCreate(1);
    slime.Name = "Slime";
    slime.MaxHp = 500;
    slime.MaxSp = 50;
    slime.Defense = 10;
    TroopRecord& troop = troopTable.FindOrCreate(1);
    troop.Members.Append().MonsterId = 1;
    troop.Members.Append().MonsterId = 1;
    // Skill 1 strikes one enemy, skill 2 every enemy, skill 3 heals one ally: fixed values.
    for (int id = 1; id <= 3; ++id) {
      SkillRecord& s = *skillTable.FindById(id);
      s.Scope = id == 1 ? 0 : id == 2 ? 1 : 3;
      s.Affects[0] = true;
      s.BaseEffect = 30;
      s.MagicalRating = 0;
      s.Variance = 0;
      s.SpCost = 5;
    }
    Condition(5).ReflectSkills = true;
    for (int id = 1; id <= 2; ++id) {
      RuntimeHero(id).LearnSkill(1);
      RuntimeHero(id).LearnSkill(2);
      RuntimeHero(id).LearnSkill(3);
    }
    BattleRequest request;
    request.TroopId = 1;
    core.Start(request);
  }

  veskan::Hero& H(int slot) { return *core.Hero(slot); }
  Monster& M(int slot) { return *core.Troop().ItemAt(slot); }
  // The battler's chosen skill at a target, carried out at once.
  void Cast(Battler& caster, int32_t skill, uint8_t targetKind, int32_t index) {
    caster.Action.Reset();
    caster.Action.Kind = Act::akSkill;
    caster.Action.SkillId = skill;
    caster.Action.TargetKind = targetKind;
    caster.Action.TargetIndex = index;
    core.Queue.push_back(&caster);
    core.ServeQueue();
  }
  // HP lost since `before` by heroes 0, 1 and monsters 0, 1.
  std::vector<int32_t> Lost(const std::vector<int32_t>& before) {
    return {before[0] - H(0).Hp, before[1] - H(1).Hp, before[2] - M(0).Hp, before[3] - M(1).Hp};
  }

  MonsterCatalog monsterTable;
  TroopCatalog troopTable;
  BattleView view;
  BattleCore core{env, view};
};

TEST_F(BattleActions, SkillsAimedAtAReflectingSideTurnBack) {
  struct Case {
    const char* what;
    bool monsterCasts;
    int32_t skill;
    uint8_t targetKind;
    int32_t index;
    std::vector<bool> reflecting;  // heroes 0, 1, monsters 0, 1
    std::vector<int32_t> lost;     // HP lost, same order
  } cases[] = {
      {"monster at one reflecting hero", true, 1, Act::tgHero, 1, {false, true, false, false}, {0, 0, 30, 0}},
      {"monster at all heroes, one reflects",
       true,
       2,
       Act::tgAllHeroes,
       0,
       {true, false, false, false},
       {0, 0, 30, 30}},
      {"monster at a hero who does not reflect",
       true,
       1,
       Act::tgHero,
       0,
       {false, true, false, false},
       {30, 0, 0, 0}},
      {"hero at one reflecting monster",
       false,
       1,
       Act::tgMonster,
       1,
       {false, false, false, true},
       {30, 0, 0, 0}},
      {"hero at all monsters, one reflects",
       false,
       2,
       Act::tgAllMonsters,
       0,
       {false, false, true, false},
       {30, 30, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<Battler*> all = {&H(0), &H(1), &M(0), &M(1)};
    std::vector<int32_t> before;
    for (size_t i = 0; i < all.size(); ++i) {
      all[i]->RemoveCondition(5);
      if (c.reflecting[i]) all[i]->AddCondition(5);
      all[i]->Hp = all[i]->MaxHp();
      all[i]->Sp = all[i]->MaxSp();
      before.push_back(all[i]->Hp);
    }
    Cast(c.monsterCasts ? static_cast<Battler&>(M(0)) : H(0), c.skill, c.targetKind, c.index);
    EXPECT_EQ(Lost(before), c.lost) << c.what;
  }
}

TEST_F(BattleActions, AnAllyHealOnAReflectingHeroIsNotTurnedBack) {
  H(1).AddCondition(5);
  H(1).Hp = 10;
  H(0).Sp = H(0).MaxSp();
  Cast(H(0), 3, Act::tgHero, 1);
  EXPECT_EQ(H(1).Hp, 40);
  EXPECT_EQ(H(0).Sp, H(0).MaxSp() - 5) << "a hero pays for its own skill";
}

TEST_F(BattleActions, ASkillInvokedByAnItemCostsNoSp) {
  ItemRecord& scroll = Item(1, ItemRecord::SkillItem);
  scroll.SkillId = 1;
  party.GainItem(1, 2);
  H(0).Sp = H(0).MaxSp();
  M(0).Hp = 500;
  H(0).Action.Reset();
  H(0).Action.Kind = Act::akItem;
  H(0).Action.ItemId = 1;
  H(0).Action.TargetKind = Act::tgMonster;
  H(0).Action.TargetIndex = 0;
  core.Queue.push_back(&H(0));
  core.ServeQueue();
  EXPECT_EQ(M(0).Hp, 470);
  EXPECT_EQ(H(0).Sp, H(0).MaxSp());
  EXPECT_EQ(party.ItemCount(1), 1);
}

TEST_F(BattleActions, AHerosSkillRepeatsAsItsDataSaysAndAtLeastOnce) {
  struct Case {
    int32_t repeat;  // the hero's battler data for the skill; -1: none
    int strikes;
  } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {3, 3}};
  for (const Case& c : cases) {
    SkillRecord& skill = *skillTable.FindById(1);
    skill.BattlerAnimations.Clear();
    if (c.repeat >= 0) skill.BattlerAnimations.FindOrCreate(H(0).Id).Repeat = c.repeat;
    M(0).Hp = 500;
    H(0).Sp = H(0).MaxSp();
    const int32_t sp = H(0).Sp;
    Cast(H(0), 1, Act::tgMonster, 0);
    // Every strike pays the skill's 5 SP and takes 30 HP.
    EXPECT_EQ(500 - M(0).Hp, 30 * c.strikes) << c.repeat;
    EXPECT_EQ(sp - H(0).Sp, 5 * c.strikes) << c.repeat;
  }
}

TEST_F(BattleActions, MedicineHealsOnlyWhoMayUseItUnlessClassesDecide) {
  ItemRecord& herb = Item(1, ItemRecord::Medicine);
  herb.HpPoints = 20;
  herb.HeroUsable.Set(1, 1, 0);  // hero 1 only
  herb.HeroUsable.Set(2, 0, 0);
  herb.ClassUsable.Set(1, 0, 0);  // and no class
  struct Case {
    int32_t equipByClass;
    int slot;
    int32_t healed;
  } cases[] = {{0, 0, 20}, {0, 1, 0}, {1, 1, 20}};
  for (const Case& c : cases) {
    systemRecord.EquipByClass = c.equipByClass;
    party.GainItem(1, 1);
    H(c.slot).Hp = 50;
    H(0).Action.Reset();
    H(0).Action.Kind = Act::akItem;
    H(0).Action.ItemId = 1;
    H(0).Action.TargetKind = Act::tgHero;
    H(0).Action.TargetIndex = c.slot;
    core.Queue.push_back(&H(0));
    core.ServeQueue();
    EXPECT_EQ(H(c.slot).Hp - 50, c.healed) << "by class " << c.equipByClass << " slot " << c.slot;
  }
}

// A strike of hero 1 with a weapon that inflicts (or cures) condition 2 on a monster with
// defense 0; the condition's rate for the monster's rank B is 80 %.
class WeaponConditions : public BattleActions {
 protected:
  WeaponConditions() {
    ItemRecord& blade = Item(1, ItemRecord::Weapon);
    blade.HitRate = 100;
    blade.Conditions.Set(2, 1, 0);
    blade.ConditionChance = 50;
    RuntimeHero(1).SetEquipmentDirect(0, 1);
    monsterTable.FindById(1)->Defense = 0;
  }
  BattleRules rules{env, 0};
};

TEST_F(WeaponConditions, DrawnAfterTheDamageInTheirOrder) {
  // Draws of a strike: miss (10000), critical (10000), variance, damage chance (100), release
  // (10), one release per held condition (100); then the condition's own draw (100), which
  // must fall below 50 x 80 / 100 = 40.
  auto inflictDraw = [](uint32_t seed, int32_t variance) {
    Random r(seed);
    r.Next(10000);
    r.Next(10000);
    r.Next(variance + 1);
    r.Next(100);
    r.Next(10);
    return r.Next(100);
  };
  veskan::Hero& hero = RuntimeHero(1);
  const int32_t d = rules.HeroDamage(hero, M(0));
  ASSERT_GT(d, 0);
  const int32_t v = std::max(1, d * 4 / 10);
  int inflicted = 0, spared = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    M(0).RemoveCondition(2);
    M(0).Hp = 500;
    random.Seed(seed);
    const StrikeResult r = rules.Strike(hero, M(0));
    if (r.Missed) continue;
    const bool expected = inflictDraw(seed, v) < 40;
    EXPECT_EQ(M(0).HasCondition(2), expected) << "seed " << seed;
    (expected ? inflicted : spared)++;
  }
  EXPECT_GT(inflicted, 0);
  EXPECT_GT(spared, 0);
}

TEST_F(WeaponConditions, ACuringWeaponRemovesTheConditionAndALethalStrikeNeither) {
  ItemRecord& blade = *itemTable.FindById(1);
  blade.InflictsOnWearer = 1;  // cures
  blade.ConditionChance = 100;
  veskan::Hero& hero = RuntimeHero(1);
  M(0).Hp = 500;
  M(0).AddCondition(2);
  // A hit rate of 100 at equal agility never misses.
  random.Seed(3);
  rules.Strike(hero, M(0));
  EXPECT_FALSE(M(0).HasCondition(2));

  blade.InflictsOnWearer = 0;
  M(0).Hp = 1;
  random.Seed(3);
  rules.Strike(hero, M(0));
  EXPECT_EQ(M(0).Hp, 0);
  EXPECT_FALSE(M(0).HasCondition(2)) << "the fallen get no weapon condition";
}

TEST_F(BattleActions, PopupsRiseAndFallInTheirFrames) {
  // Shown while the timer lies in 1..127, at Sin256[timer] x 8 above the battler.
  struct Case {
    int32_t timer;
    bool shown;
    int32_t dy;
  } cases[] = {{223, false, 0}, {131, false, 0}, {128, false, 0}, {127, true, 0},
               {96, true, -5},  {64, true, -8},  {4, true, 0},    {0, false, 0}};
  Battler& m = M(0);
  for (const Case& c : cases) {
    m.PopupTimer = c.timer;
    int32_t dy = 99;
    EXPECT_EQ(m.PopupOffset(dy), c.shown) << c.timer;
    if (c.shown) {
      EXPECT_EQ(dy, c.dy) << c.timer;
    }
  }

  // Frames until a pop-up shows and for how long: a heal, a hit through the damage rule, a
  // lethal blow and a miss.
  auto frames = [](Battler& unit, bool hero) {
    int first = -1, shown = 0;
    for (int frame = 1; frame <= 80; ++frame) {
      if (hero)
        unit.UpdatePopup();
      else
        static_cast<Monster&>(unit).UpdateFrame();
      int32_t dy;
      if (unit.PopupOffset(dy)) {
        if (first < 0) first = frame;
        ++shown;
      }
    }
    return std::pair{first, shown};
  };
  H(0).Hp = 10;
  H(0).GainHp(5);
  EXPECT_EQ(frames(H(0), true), (std::pair{1, 32}));
  BattleRules rules{env, 0};
  M(0).Hp = 100;
  rules.ApplyDamage(M(0), 10, 0, 100);
  EXPECT_EQ(frames(M(0), false), (std::pair{1, 31}));
  M(0).LoseHp(500, true);
  EXPECT_EQ(frames(M(0), false), (std::pair{1, 31}));
  // A miss waits 24 frames (223 down to 127) before it shows.
  H(1).ShowText("Miss");
  EXPECT_EQ(frames(H(1), true), (std::pair{24, 32}));
}

}  // namespace
}  // namespace veskan::testing

namespace veskan::testing {
namespace {

// Frames of a hero's pose clock: two ticks, then the pose rules.
void RunPoseFrames(Hero& hero, int frames) {
  for (int i = 0; i < frames; ++i) {
    hero.AdvancePoseTicks();
    hero.UpdateBattlePose(false);
  }
}

TEST_F(BattleActions, TimedPosesEndAndResumeWhatWasInterrupted) {
  struct Case {
    uint8_t state, before;
    int frames;
    uint8_t expected;
  } cases[] = {
      {8, 0, 29, 8},                   // damage lasts 60 ticks
      {8, 0, 30, 0},                   // then the end state turns into standing
      {8, 1, 30, 1},                   // a strike that was hit goes on
      {8, 13, 30, 13},                 // so does the way home
      {6, 0, 29, 6},                   // the item pose lasts as long
      {6, 0, 30, 0},   {11, 0, 1, 0},  // a row change ends at once
      {17, 0, 1, 0},                   // doing nothing too
  };
  veskan::Hero& hero = H(0);
  for (const Case& c : cases) {
    hero.Action.Reset();
    hero.PoseBeforeDamage = c.before;
    hero.SetPose(c.state);
    RunPoseFrames(hero, c.frames);
    EXPECT_EQ(hero.PoseState, c.expected)
        << int(c.state) << " from " << int(c.before) << " after " << c.frames;
  }
  // A hero hit while defending shows the damage and defends again.
  hero.Action.Kind = Act::akBasic;
  hero.Action.Basic = Act::baDefend;
  hero.SetPose(10);
  hero.ShowDamagePose();
  RunPoseFrames(hero, 30);
  EXPECT_EQ(hero.PoseState, 10);
}

TEST_F(BattleActions, StepsForwardAndHomeAreLinearOverTwentyFiveTicksAndAJumpRises) {
  veskan::Hero& hero = H(0);
  hero.HomeX = hero.X = 200;
  hero.HomeY = hero.Y = 100;
  hero.MoveX = 176;
  hero.MoveY = 100;
  hero.StrikeMovement = 1;
  hero.SetPose(12);
  RunPoseFrames(hero, 5);  // 10 ticks
  EXPECT_EQ(hero.X, 200 - 24 * 10 / 25);
  EXPECT_EQ(hero.Y, 100);
  RunPoseFrames(hero, 8);
  EXPECT_EQ(hero.X, 176);

  hero.StrikeMovement = 2;
  hero.SetPose(12);
  RunPoseFrames(hero, 6);  // 12 ticks: Sin256[12 x 128 / 25 = 61] x 16
  EXPECT_EQ(hero.Y, 100 - static_cast<int32_t>(SinByte(61) * 16));
  EXPECT_LT(hero.Y, 100 - 14);

  hero.StrikeMovement = 1;
  hero.SetPose(13);
  hero.AnimationFrame = 25;
  RunPoseFrames(hero, 13);
  EXPECT_EQ(hero.X, 200);
  EXPECT_EQ(hero.PoseState, 0) << "home, the hero stands again";

  // A row change takes the hero and its home 24 pixels back.
  hero.RequestedRow = 1;
  RunPoseFrames(hero, 1);
  EXPECT_EQ(hero.Row, 1);
  EXPECT_EQ(hero.X, 224);
  EXPECT_EQ(hero.HomeX, 224);
}

}  // namespace
}  // namespace veskan::testing
