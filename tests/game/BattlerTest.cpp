/*
 * Checks how a battler's HP, SP, conditions, parameters, skill use, poses and automatic choices
 * act on one another. The tests edit records in the fixture's tables and then act on hero 1, whose
 * runtime object works from those same tables, so an edit made after the hero was built still
 * counts. The battle-choice tests add three fake monsters, hooks with fixed ratings and the battle
 * scene, because there a new condition also cancels actions and changes poses. Each test gets a
 * fresh fixture, so edited records do not carry over; the strict flag in Log is static and has to
 * be put back by hand.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "base/Log.h"

namespace veskan::testing {
namespace {

class BattlerTest : public BattleFixture {
 protected:
  // The base constructor has already filled the tables when NewGame builds the runtime heroes from
  // them, and only then can the hero be looked up. The pointer is borrowed from the fixture's
  // heroes and must not be deleted.
  BattlerTest() {
    NewGame();
    hero = &RuntimeHero(1);
  }
  veskan::Hero* hero = nullptr;
};

TEST_F(BattlerTest, HpChangesRespectDeathAndLimits) {
  const int32_t max = hero->MaxHp();
  hero->Hp = 10;
  // The return value is the change that really took place, not the one asked for: with a maximum
  // of 110 and 10 HP, asking for 5000 gives 100.
  EXPECT_EQ(hero->GainHp(5000), max - 10);
  EXPECT_EQ(hero->Hp, max);
  EXPECT_EQ(hero->PopupTimer, Battler::kPopupNumber);

  EXPECT_EQ(hero->LoseHp(5000, false), max - 1);  // may not kill: 1 HP is left
  EXPECT_EQ(hero->Hp, 1);
  EXPECT_FALSE(hero->HasCondition(1));
  EXPECT_EQ(hero->PopupTimer, Battler::kPopupLethal);

  // With the second argument true the loss may kill. Only the 1 HP that was left is reported, and
  // reaching 0 adds condition 1, death, without a separate call.
  EXPECT_EQ(hero->LoseHp(5, true), 1);
  EXPECT_EQ(hero->Hp, 0);
  EXPECT_TRUE(hero->HasCondition(1));
  EXPECT_EQ(hero->GainHp(50), 0);  // the dead are not healed
  EXPECT_EQ(hero->LoseHp(50, true), 0);
  EXPECT_EQ(hero->WoundHp(0), 0);  // nor woken by a harmless wound
  EXPECT_EQ(hero->Hp, 0);

  // Taking death away also brings the hero back with 1 HP, so a living battler is not left at 0.
  hero->RemoveCondition(1);
  EXPECT_EQ(hero->Hp, 1);
  hero->Hp = 30;
  EXPECT_EQ(hero->WoundHp(100), 29);  // wounds never kill
  EXPECT_EQ(hero->Hp, 1);
}

TEST_F(BattlerTest, SpChangesStayWithinZeroAndMaximum) {
  hero->Sp = 5;
  EXPECT_EQ(hero->LoseSp(9), 5);
  EXPECT_EQ(hero->Sp, 0);
  EXPECT_EQ(hero->GainSp(2147483647), hero->MaxSp());
  // SP is full here, and the smallest int32 passed as a loss must change nothing; negating it
  // would overflow. It is written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(hero->LoseSp(-2147483647 - 1), 0);
}

TEST_F(BattlerTest, ModifiersAreLimitedByTheBaseParameter) {
  // The bonus fills the gap between the curve value and 101. An odd base makes the rounding of its
  // half visible further down.
  hero->Bonuses[Hero::bnAttack] = 101 - hero->TableValue(2);  // base attack 101
  ASSERT_EQ(hero->BaseAttack(), 101);
  // A modifier may rise to the full base, here +101, and fall to minus half of it, 101 / 2 = 50
  // after truncation. Going from +101 to -50 is the change of -151 returned below, and it leaves
  // an attack of 101 - 50 = 51.
  EXPECT_EQ(hero->ChangeModifier(Battler::prAttack, 500), 101);
  EXPECT_EQ(hero->ChangeModifier(Battler::prAttack, 1), 0);
  EXPECT_EQ(hero->ChangeModifier(Battler::prAttack, -1000), -151);
  EXPECT_EQ(hero->Modifiers[0], -50);
  EXPECT_EQ(hero->Attack(), 51);
  EXPECT_EQ(hero->ChangeModifier(7, 10), 0);  // no such parameter
}

TEST_F(BattlerTest, ConditionEffectsOnParameters) {
  // 2 halves attack and agility, 3 doubles attack and agility, 4 doubles spirit.
  for (int id : {2, 3}) {
    // ParameterEffect 0 halves and 1 doubles. The four flags stand for attack, defense, spirit and
    // agility, in that order.
    ConditionRecord& c = Condition(id);
    c.ParameterEffect = id == 2 ? 0 : 1;
    c.AffectsParameter = {true, false, false, true};
  }
  Condition(4).ParameterEffect = 1;
  Condition(4).AffectsParameter = {false, false, true, false};
  const int32_t attack = hero->Attack(), agility = hero->Agility(), spirit = hero->Spirit();

  hero->AddCondition(2);
  EXPECT_EQ(hero->Attack(), attack / 2);
  EXPECT_EQ(hero->Agility(), agility / 2);
  // Both conditions are now held. Attack must return to its exact starting value: halving 11 to 5
  // and doubling that would give 10, so the two effects have to cancel before any rounding.
  hero->AddCondition(3);
  EXPECT_EQ(hero->Attack(), attack);        // halving and doubling cancel for attack
  EXPECT_EQ(hero->Agility(), agility / 2);  // for agility the lower id alone decides
  hero->RemoveCondition(2);
  EXPECT_EQ(hero->Agility(), agility * 2);
  hero->AddCondition(4);
  EXPECT_EQ(hero->Spirit(), spirit * 2);
  EXPECT_EQ(hero->Defense(), hero->BaseDefense());
}

// The limit is inclusive: a new condition of priority 50 removes those at 40 or less, so 40 goes
// and 41 stays.
TEST_F(BattlerTest, AddingAnImportantConditionRemovesThoseTenBelow) {
  Condition(2).Priority = 40;
  Condition(3).Priority = 41;
  Condition(4).Priority = 50;
  hero->AddCondition(2);
  hero->AddCondition(3);
  hero->AddCondition(4);
  EXPECT_FALSE(hero->HasCondition(2));
  EXPECT_TRUE(hero->HasCondition(3));
  EXPECT_TRUE(hero->HasCondition(4));
  EXPECT_EQ(hero->TopCondition(), 4);

  // A new condition can remove itself when a much more important one is there.
  Condition(5).Priority = 90;
  Condition(6).Priority = 20;
  // Priority 90 clears everything at 80 or below, which takes conditions 3 (41) and 4 (50).
  // Condition 6, at 20, then falls under the same limit as it is added.
  hero->AddCondition(5);
  hero->AddCondition(6);
  EXPECT_FALSE(hero->HasCondition(6));
  EXPECT_FALSE(hero->HasCondition(3));
  // A condition the database lacks is not added; under --strict it is the fixed error.
  hero->AddCondition(77);
  EXPECT_FALSE(hero->HasCondition(77));
  // The flag outlives this test, so it must be switched off again. EXPECT_THROW does not end the
  // test when it fails, so the line that resets it is still reached.
  Log::SetStrict(true);
  EXPECT_THROW(hero->AddCondition(77), GameError);
  Log::SetStrict(false);
}

TEST_F(BattlerTest, TopConditionsOrderByPriorityThenHigherId) {
  Condition(2).Priority = 60;
  Condition(3).Priority = 60;
  Condition(4).Priority = 55;
  Condition(3).Color = 4;
  // The ids are added out of order so that the result cannot simply follow the order of adding.
  // The priorities lie at most 5 apart, so none of the three removes another.
  for (int id : {4, 2, 3}) hero->AddCondition(id);
  hero->TopConditions();
  // Priority 60 comes before 55, the tie at 60 goes to the higher id 3, and unused places hold 0.
  EXPECT_EQ(hero->TopConditionIds, (std::array<int32_t, 5>{3, 2, 4, 0, 0}));
  EXPECT_EQ(hero->TopCondition(), 3);
  EXPECT_EQ(hero->TopConditionColour(), 4);
  EXPECT_EQ(hero->TopConditionName(), "Cond3");
  // This vocabulary entry is the name shown when no condition is held.
  vocabulary.Texts[126] = "Normal";
  hero->FullRecovery();
  EXPECT_EQ(hero->TopCondition(), 0);
  EXPECT_EQ(hero->TopConditionName(), "Normal");
  EXPECT_EQ(hero->TopConditionColour(), 0);
}

TEST_F(BattlerTest, RestrictionsAndFlags) {
  Condition(2).Restriction = 2;
  Condition(3).Restriction = 3;
  Condition(4).HitRate = 60;
  Condition(5).HitRate = 30;
  Condition(5).PhysicalMiss = true;
  EXPECT_TRUE(hero->ActsFreely());
  EXPECT_EQ(hero->ConditionHitRate(), 100);
  hero->AddCondition(2);
  EXPECT_TRUE(hero->IsBerserk());
  EXPECT_FALSE(hero->ActsFreely());
  hero->RemoveCondition(2);
  hero->AddCondition(3);
  EXPECT_TRUE(hero->IsConfused());
  hero->AddCondition(4);
  hero->AddCondition(5);
  // The lowest rate among the held conditions counts. The rates are not multiplied: 60 % of 30 %
  // would give 18.
  EXPECT_EQ(hero->ConditionHitRate(), 30);
  EXPECT_TRUE(hero->EvadesAll());
  EXPECT_FALSE(hero->ReflectsSkills());
  EXPECT_FALSE(hero->IsDisabled());
  hero->AddCondition(1);
  EXPECT_FALSE(hero->CanAct());
  EXPECT_TRUE(hero->IsDisabled());  // death never wears off
  EXPECT_FALSE(hero->IsAlive());
}

TEST_F(BattlerTest, TurnCounterSaturatesInsteadOfWrapping) {
  Condition(2).HoldTurns = 0;
  Condition(2).RecoveryChance = 0;  // never wears off
  hero->AddCondition(2);
  // One tick takes the counter to 65535, the most 16 bits can hold, and the next must leave it
  // there; a wrapped counter would read 0.
  hero->SetConditionTurns(2, 65534);
  hero->TickConditions();
  EXPECT_EQ(hero->ConditionTurns(2), 65535);
  hero->TickConditions();
  EXPECT_EQ(hero->ConditionTurns(2), 65535);
  EXPECT_TRUE(hero->HasCondition(2));
  // The low 16 bits of 1 << 20 are all zero, so a plain cast would store 0. The setter has to
  // clamp instead.
  hero->SetConditionTurns(2, 1 << 20);
  EXPECT_EQ(hero->ConditionTurns(2), 65535);
  hero->SetConditionTurns(99, 1);  // no such condition: no counter grows for it
  EXPECT_EQ(hero->ConditionCounters.size(), conditionTable.Count());
}

TEST_F(BattlerTest, TickConditionsWearsOffAndAppliesChanges) {
  ConditionRecord& poison = Condition(2);
  poison.HoldTurns = 2;
  poison.RecoveryChance = 100;
  // The percentage is taken from maximum HP, not current HP: each tick costs 110 * 10 / 100 + 3 =
  // 14, so two ticks lead from 110 to 96 and then 82. Direction 0 takes away and 1 gives, which is
  // why SP rises by 2.
  poison.Changes = {10, 3, 0, 0, 0, 2, 0, 0};  // HP: 10 % + 3; SP: 2
  poison.HpDirection = 0;
  poison.SpDirection = 1;
  hero->Hp = hero->MaxHp();  // 110
  hero->Sp = 0;
  hero->AddCondition(2);
  hero->TickConditions();  // turn counter 1 -> 2
  EXPECT_EQ(hero->Hp, 110 - 14);
  EXPECT_EQ(hero->Sp, 2);
  hero->TickConditions();  // 2 -> 3
  EXPECT_EQ(hero->ConditionTurns(2), 3);
  // The counter stands at 3, above the 2 hold turns, so the chance of 100 applies. The condition
  // goes before it can do harm again, and HP stays at 82.
  hero->TickConditions();  // past the fixed turns, certain to wear off
  EXPECT_FALSE(hero->HasCondition(2));
  EXPECT_EQ(hero->Hp, 110 - 28);
}

TEST_F(BattlerTest, ArmourConditionsSurviveRemovalButNotFullRecovery) {
  Condition(2).Persistence = 1;
  ItemRecord& cursedRing = Item(1, ItemRecord::Accessory);
  cursedRing.InflictsOnWearer = 1;
  cursedRing.Conditions.Set(2, 1, 0);
  party.GainItem(1, 1);
  // The party has to own the ring before Equip can move it to slot 4. Unequip gives it back, which
  // is why the last check finds exactly one.
  hero->Equip(4, 1);
  EXPECT_TRUE(hero->HasCondition(2));
  // While the ring is worn, RemoveCondition leaves the condition it inflicts in place.
  hero->RemoveCondition(2);
  EXPECT_TRUE(hero->HasCondition(2));
  hero->FullRecovery();  // clears everything, then the ring gives it back
  EXPECT_TRUE(hero->HasCondition(2));
  hero->Unequip(4);
  EXPECT_FALSE(hero->HasCondition(2));
  EXPECT_EQ(party.ItemCount(1), 1);
}

TEST_F(BattlerTest, EndOfBattleKeepsOnlyPersistentConditionsThatNeverWearOff) {
  // Conditions 2 and 4 are both persistent. Only the recovery chance of 10 separates them, and it
  // is enough for condition 2 to end with the battle.
  Condition(2).Persistence = 1;
  Condition(2).RecoveryChance = 10;
  Condition(3).Persistence = 0;
  Condition(4).Persistence = 1;
  hero->AddCondition(2);
  hero->AddCondition(3);
  hero->AddCondition(4);
  hero->Modifiers = {5, 5, 5, 5};
  hero->Action.Kind = BattlerAction::akSkill;
  hero->EndBattle();
  EXPECT_FALSE(hero->HasCondition(2));
  EXPECT_FALSE(hero->HasCondition(3));
  EXPECT_TRUE(hero->HasCondition(4));
  EXPECT_EQ(hero->Modifiers, (std::array<int32_t, 4>{}));
  EXPECT_EQ(hero->Action.Kind, BattlerAction::akNone);

  hero->AddCondition(1);
  hero->EndBattle();
  EXPECT_TRUE(hero->HasCondition(1));  // death stays
}

TEST_F(BattlerTest, SkillCostsAndHalfCost) {
  SkillRecord& fixed = *skillTable.FindById(1);
  fixed.SpCost = 5;
  SkillRecord& percent = *skillTable.FindById(2);
  percent.SpPercentFlag = 1;
  percent.SpPercent = 15;
  hero->Bonuses[Hero::bnMaxSp] = 30 - hero->TableValue(1);  // maximum SP 30
  ASSERT_EQ(hero->MaxSp(), 30);
  EXPECT_EQ(hero->SkillSpCost(1), 5);
  // 15 % of 30 is 4.5, which is cut to 4.
  EXPECT_EQ(hero->SkillSpCost(2), 4);
  ItemRecord& charm = Item(1, ItemRecord::Accessory);
  charm.Specials[6] = true;  // half SP cost
  // This puts the charm on without the party having been given one. Halving rounds up: 5 becomes
  // 3, and 4 becomes 2.
  hero->SetEquipmentDirect(4, 1);
  EXPECT_EQ(hero->SkillSpCost(1), 3);
  EXPECT_EQ(hero->SkillSpCost(2), 2);
}

TEST_F(BattlerTest, SkillUsabilityByScene) {
  SkillRecord& heal = *skillTable.FindById(1);
  heal.Scope = 3;
  heal.Affects[0] = true;
  heal.SpCost = 4;
  SkillRecord& fire = *skillTable.FindById(2);
  fire.Scope = 0;
  fire.MagicalRating = 5;
  SkillRecord& blessing = *skillTable.FindById(3);  // cures only a condition that ends with battle
  blessing.Scope = 4;
  blessing.Conditions.Set(2, 1, 0);
  SkillRecord& flip = *skillTable.FindById(4);
  flip.Type = 3;
  flip.UsableOnMap = false;
  flip.UsableInBattle = true;
  SkillRecord& slash = *skillTable.FindById(5);
  slash.Attributes.Set(1, 1, 0);  // a physical attribute the hero's weapon must carry
  // 10 SP covers each skill's cost, so the cases below are decided by the scene and the kind of
  // skill alone.
  hero->Sp = 10;

  // Each skill is asked about in both scenes. Id 0 stands for no skill and is refused in both, and
  // skill 5 is refused because no weapon is held yet.
  struct Case {
    int32_t skill;
    bool menu, battle;
  } cases[] = {{1, true, true},  {2, false, true},  {3, false, true},
               {4, false, true}, {5, false, false}, {0, false, false}};
  for (const Case& c : cases) {
    system.CurrentScene = scMenu;
    EXPECT_EQ(hero->CanUseSkill(c.skill), c.menu) << "menu " << c.skill;
    system.CurrentScene = scBattle;
    EXPECT_EQ(hero->CanUseSkill(c.skill), c.battle) << "battle " << c.skill;
  }

  // A sword with the attribute makes the physical skill usable.
  ItemRecord& sword = Item(1, ItemRecord::Weapon);
  sword.Attributes.Set(1, 1, 0);
  hero->SetEquipmentDirect(0, 1);
  EXPECT_TRUE(hero->CanUseSkill(5));

  // Too little SP, and a condition that seals magic from rating 5 up.
  hero->Sp = 3;
  // The skill costs 4 and only 3 SP are left.
  EXPECT_FALSE(hero->CanUseSkill(1));
  hero->Sp = 10;
  Condition(2).LimitMagical = true;
  Condition(2).MagicalLimit = 5;
  system.CurrentScene = scField;
  hero->AddCondition(2);
  // The check has to run in battle: outside it skill 2 is refused with or without the seal, so the
  // result would prove nothing.
  system.CurrentScene = scBattle;
  EXPECT_FALSE(hero->CanUseSkill(2));
  EXPECT_TRUE(hero->CanUseSkill(1));  // magical rating 3 stays below the limit
}

TEST_F(BattlerTest, AttributeShiftsMoveAtMostOneRankEachWay) {
  // Hero rank for attribute 1 is C (2) by default.
  EXPECT_TRUE(hero->LowerResistance(1));
  // Shifts add to the rank and stay between -1 and +1. The first call gives 2 - 1 = 1 and a second
  // is refused; two raises then pass through 0 to +1, which gives rank 3.
  EXPECT_EQ(hero->EffectiveAttributeRank(1), 1);
  EXPECT_FALSE(hero->LowerResistance(1));
  EXPECT_TRUE(hero->RaiseResistance(1));
  EXPECT_TRUE(hero->RaiseResistance(1));
  EXPECT_EQ(hero->EffectiveAttributeRank(1), 3);
  EXPECT_FALSE(hero->RaiseResistance(1));
  EXPECT_FALSE(hero->RaiseResistance(99));  // no such attribute: nothing grows
  // The list grows only as far as the attribute that was shifted: one entry, although the database
  // has three attributes.
  EXPECT_EQ(hero->AttributeShifts.size(), 1u);
}

TEST_F(BattlerTest, ShakeAndFlashFade) {
  hero->Flash(31, 0, 0, 30.0, 3);
  hero->UpdateFlashAndShake();
  // The first of three frames takes off a third, 30 - 30 / 3 = 20, and the last one ends at
  // exactly 0.
  EXPECT_DOUBLE_EQ(hero->FlashStrength, 20.0);
  hero->UpdateFlashAndShake();
  hero->UpdateFlashAndShake();
  EXPECT_DOUBLE_EQ(hero->FlashStrength, 0.0);

  // Any speed, even a negative one from an event, gives a bounded offset and ends at 0.
  for (int32_t speed : {-200, -3, 0, 4, 9}) {
    hero->Shake(5, speed, 40);
    // The loop runs for as many frames as the shake lasts, so offset and duration must both be 0
    // right after it. The offset is checked in each frame, since a wrong one could be gone by the
    // end.
    for (int frame = 0; frame < 40; ++frame) {
      hero->UpdateFlashAndShake();
      ASSERT_LE(std::abs(hero->ShakeOffset), 11) << speed;
    }
    EXPECT_EQ(hero->ShakeOffset, 0);
    EXPECT_EQ(hero->ShakeDuration, 0);
  }
}

TEST_F(BattlerTest, PopupRisesAndFallsOnce) {
  hero->Hp = 50;
  hero->LoseHp(5, false);  // timer 131: not shown until it falls below 128
  int32_t dy = 0;
  EXPECT_FALSE(hero->PopupOffset(dy));
  hero->UpdatePopup();
  ASSERT_TRUE(hero->PopupOffset(dy));
  EXPECT_EQ(dy, 0);  // sin of 127/128 of a half turn, times 8, truncated
  int32_t highest = 0;
  while (hero->PopupTimer > 0) {
    hero->UpdatePopup();
    if (hero->PopupOffset(dy)) highest = std::min(highest, dy);
  }
  // Negative offsets point up. The timer drops by 4 from 127, so it passes 67 and 63 but never 64,
  // the top of the arc. At 63 the sine is just under 1, and 8 times that is cut to 7.
  EXPECT_EQ(highest, -7);
}

}  // namespace
}  // namespace veskan::testing

namespace veskan::testing {
namespace {

// A monster with fixed values, enough for the choices heroes make against it.
class TestMonster : public Battler {
 public:
  // The slot counts from 0 and the id from 1. The given HP is also the maximum, so 0 makes a
  // monster that is dead from the start.
  TestMonster(const BattleEnv* env, int slot, int32_t hp) {
    AttachEnv(env);
    SetId(slot + 1);
    Hp = hp;
    maxHp_ = hp;
  }
  std::string Name() const override { return "Slime"; }
  int32_t MaxHp() const override { return maxHp_; }
  int32_t MaxSp() const override { return 0; }
  int32_t BaseAttack() const override { return 10; }
  int32_t BaseDefense() const override { return 10; }
  int32_t BaseSpirit() const override { return 10; }
  int32_t BaseAgility() const override { return 10; }
  int32_t HandAgility() const override { return 10; }
  int32_t AttributeRank(int32_t) const override { return 2; }
  int32_t ConditionRank(int32_t) const override { return 1; }
  double CriticalChance() const override { return 0; }
  int32_t HitRate() const override { return 90; }
  bool SameSide(const Battler& other) const override { return other.IsMonster(); }
  bool IsHero() const override { return false; }
  bool IsMonster() const override { return true; }
  // Counts the calls instead of choosing, so a test can see when adding a condition makes the
  // monster choose again.
  void ChooseAction() override { ++choices; }
  int choices = 0;

 private:
  int32_t maxHp_;
};

// Makes the ratings behind an automatic choice predictable: each skill is worth whatever the test
// puts in heal, and a physical attack does no damage.
struct FixedRatings : RecordingHooks {
  int32_t SkillValue(const Battler&, const Battler&, int32_t) override { return heal; }
  int32_t PhysicalDamage(const Battler&, const Battler&) override { return 0; }
  int32_t heal = 0;
};

class BattleChoice : public BattlerTest {
 protected:
  BattleChoice() {
    // env is shared by pointer, so the party and heroes built earlier use these hooks from here
    // on.
    env.Hooks = &ratings;
    party.AddMember(2);
    monsters.push_back(std::make_unique<TestMonster>(&env, 0, 0));  // already dead
    monsters.push_back(std::make_unique<TestMonster>(&env, 1, 40));
    monsters.push_back(std::make_unique<TestMonster>(&env, 2, 40));
    // The troop holds plain pointers while the vector owns the monsters. Being held by unique_ptr,
    // they keep their addresses when the vector grows.
    for (auto& m : monsters) env.Troop.push_back(m.get());
    system.CurrentScene = scBattle;
  }
  FixedRatings ratings;
  std::vector<std::unique_ptr<TestMonster>> monsters;
};

TEST_F(BattleChoice, AutomaticAttackAimsAtTheFirstLivingMonster) {
  hero->ChooseAction();
  EXPECT_EQ(hero->Action.Kind, BattlerAction::akBasic);
  EXPECT_EQ(hero->Action.Basic, BattlerAction::baAttack);
  EXPECT_EQ(hero->Action.TargetKind, BattlerAction::tgMonster);
  // Target indexes count from 0 and include the dead, so skipping the monster in slot 0 gives 1.
  EXPECT_EQ(hero->Action.TargetIndex, 1);
}

TEST_F(BattleChoice, AutomaticChoiceHealsABadlyWoundedParty) {
  SkillRecord& heal = *skillTable.FindById(1);
  heal.Scope = 4;
  heal.Affects[0] = true;
  hero->LearnSkill(1);
  // Each hero lacks 109 of 110 HP, so a heal of 500 is worth about 109 / 110 = 0.99 for each of
  // them.
  hero->Hp = 1;
  RuntimeHero(2).Hp = 1;
  ratings.heal = 500;
  // Healing both nearly fully rates about 2 plus a random part; the weak attack at most
  // 0.75 plus a random part.
  for (int i = 0; i < 10; ++i) {
    // The choice has a random part, so it is repeated; the gap between the ratings is wide enough
    // that the heal must win each time.
    hero->ChooseAction();
    EXPECT_EQ(hero->Action.Kind, BattlerAction::akSkill);
    EXPECT_EQ(hero->Action.SkillId, 1);
    EXPECT_EQ(hero->Action.TargetKind, BattlerAction::tgAllHeroes);
  }
  ratings.heal = 0;  // a heal that does nothing is never chosen
  hero->ChooseAction();
  EXPECT_EQ(hero->Action.Kind, BattlerAction::akBasic);
}

TEST_F(BattleChoice, RestrictedHeroesChooseNoneOrRandomTargets) {
  Condition(2).Restriction = 2;
  Condition(3).Restriction = 3;
  hero->AddCondition(2);
  // The target is drawn at random, so twenty draws check that the index stays within the troop of
  // three.
  for (int i = 0; i < 20; ++i) {
    hero->ChooseAction();
    ASSERT_EQ(hero->Action.TargetKind, BattlerAction::tgMonster);
    ASSERT_LT(hero->Action.TargetIndex, 3);
  }
  hero->RemoveCondition(2);
  EXPECT_EQ(hero->Action.Kind, BattlerAction::akNone);  // no longer berserk: the choice is gone
  hero->AddCondition(3);
  hero->ChooseAction();
  EXPECT_EQ(hero->Action.TargetKind, BattlerAction::tgHero);
  // A confused hero aims at the party's own side, which has two members here.
  EXPECT_LT(hero->Action.TargetIndex, 2);
  hero->AddCondition(1);
  hero->ChooseAction();
  EXPECT_EQ(hero->Action.Kind, BattlerAction::akNone);
}

TEST_F(BattleChoice, ConditionsInBattleCancelActionsAndPoses) {
  // A monster made confused chooses again at once.
  Condition(3).Restriction = 3;
  monsters[1]->AddCondition(3);
  // The count shows that AddCondition itself called ChooseAction, and did so only once.
  EXPECT_EQ(monsters[1]->choices, 1);
  EXPECT_EQ(monsters[1]->PoseState, 9);

  // A chosen skill that the new condition seals is dropped.
  SkillRecord& fire = *skillTable.FindById(2);
  fire.Scope = 0;
  fire.MagicalRating = 6;
  Condition(4).LimitMagical = true;
  Condition(4).MagicalLimit = 5;
  // The action is set by hand to a skill of rating 6, which the limit of 5 seals. Dropping it also
  // takes away the charge.
  hero->Action.Kind = BattlerAction::akSkill;
  hero->Action.SkillId = 2;
  hero->Charged = 1;
  hero->AddCondition(4);
  EXPECT_EQ(hero->Action.Kind, BattlerAction::akNone);
  EXPECT_EQ(hero->Charged, 0);

  // Death clears the battle state.
  hero->Modifiers = {3, 3, 3, 3};
  // Gauge, modifiers and the attribute shift are given values first, so that the empty state found
  // after death shows they were cleared.
  hero->Gauge = 1000;
  hero->LowerResistance(1);
  hero->AddCondition(1);
  EXPECT_EQ(hero->PoseState, 7);
  EXPECT_EQ(hero->PoseIndex(), 4);
  EXPECT_EQ(hero->Gauge, 0);
  EXPECT_EQ(hero->Modifiers, (std::array<int32_t, 4>{}));
  EXPECT_TRUE(hero->AttributeShifts.empty());
  // Revival brings back 1 HP and the idle pose, but not the values that death cleared.
  hero->RemoveCondition(1);
  EXPECT_EQ(hero->Hp, 1);
  EXPECT_EQ(hero->PoseState, 0);
}

}  // namespace
}  // namespace veskan::testing

namespace veskan::testing {
namespace {

TEST_F(BattlerTest, PoseFramesByState) {
  struct Case {
    uint8_t state;
    int32_t speed;
    std::vector<int32_t> frames;  // at ticks 0, 20, 40, ... 140
  } cases[] = {
      {0, 20, {0, 1, 2, 1, 0, 1, 2, 1}},   // idle cycles
      {8, 20, {0, 1, 2, 2, 0, 1, 2, 2}},   // damage
      {10, 20, {0, 1, 2, 2, 2, 2, 2, 2}},  // defend holds its last frame
      {1, 20, {0, 1, 2, 2, 2, 2, 2, 2}},   // strikes by the set's speed
      {2, 40, {0, 0, 1, 1, 2, 2, 2, 2}},
      {1, 0, {0, 2, 2, 2, 2, 2, 2, 2}},  // a speed of 0 from data counts as 1
  };
  // A strike shows frame ticks / speed, held at 2: at speed 40, tick 60 gives 1 and tick 80 gives
  // 2. At speed 0, counted as 1, tick 20 is already past the end.
  for (const Case& c : cases) {
    hero->PoseState = c.state;
    std::vector<int32_t> got;
    for (int32_t ticks = 0; ticks < 160; ticks += 20) got.push_back(hero->PoseFrame(ticks, c.speed));
    EXPECT_EQ(got, c.frames) << int(c.state) << " speed " << c.speed;
  }
  hero->AnimationFrame = 0;
  hero->AdvancePoseTicks();
  // One call moves the counter on by 2 ticks, not 1.
  EXPECT_EQ(hero->AnimationFrame, 2);
}

TEST_F(BattlerTest, RowChangeStepsTowardOrAwayFromTheMonsters) {
  struct Case {
    int32_t row, requested, mirrored;
    bool flipped;
    int32_t dx;
  } cases[] = {
      {1, 0, 0, false, -24}, {0, 1, 0, false, 24}, {1, 0, 1, false, 24},
      {1, 0, 0, true, 24},   {1, 0, 1, true, -24}, {0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    // X is set again for each case because the row change moves the hero relative to where he
    // stands. Going from row 1 to 0 takes 24 off X and going back adds 24; mirrored and flipped
    // each turn the sign, so both together cancel out.
    hero->X = 200;
    hero->Row = c.row;
    hero->RequestedRow = c.requested;
    hero->Mirrored = c.mirrored;
    hero->ApplyRowChange(c.flipped);
    EXPECT_EQ(hero->X - 200, c.dx);
    EXPECT_EQ(hero->Row, c.requested);
  }
}

}  // namespace
}  // namespace veskan::testing
