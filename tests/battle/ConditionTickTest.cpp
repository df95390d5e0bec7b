// The turn processing of conditions: only a condition set to lose or to gain HP or SP changes
// them, and one that leaves them alone (blindness in most databases) shows no "0" heal.
#include <gtest/gtest.h>

#include "TroopFixture.h"

namespace veskan::testing {
namespace {

constexpr int32_t kHealColour = 9;

bool ShowsZeroHeal(const Battler& b) {
  return b.PopupTimer > 0 && !b.PopupIsText && b.PopupColour == kHealColour && b.PopupNumber == 0;
}

class ConditionTicks : public TroopFixture {
 protected:
  ConditionTicks() : TroopFixture({1, 2}, 9999) {
    // Condition 2 never wears off and by default changes nothing.
    ConditionRecord& c = Condition(2);
    c.HoldTurns = 1000;
    c.RecoveryChance = 0;
  }
};

TEST_F(ConditionTicks, OnlyLosingAndGainingDirectionsAct) {
  struct Case {
    int32_t hpDirection, spDirection;
    int32_t hpPoints, spPoints;
    int32_t hp, sp;  // after one turn, from 50 HP and 10 SP
    bool popup;
  } cases[] = {
      {0, 0, 5, 3, 45, 7, true},    // loses
      {1, 1, 5, 3, 55, 13, true},   // gains
      {2, 2, 5, 3, 50, 10, false},  // leaves both alone, whatever the amounts say
      {3, 7, 5, 3, 50, 10, false}, {2, 2, 0, 0, 50, 10, false},
      {1, 1, 0, 0, 50, 10, false},  // gains nothing: no "0" either
      {0, 2, 0, 3, 50, 10, false},  // loses nothing
  };
  for (const Case& c : cases) {
    ConditionRecord& s = Condition(2);
    s.HpDirection = c.hpDirection;
    s.SpDirection = c.spDirection;
    s.Changes = {0, c.hpPoints, 0, 0, 0, c.spPoints, 0, 0};
    veskan::Hero& hero = RuntimeHero(1);
    hero.FullRecovery();
    hero.Hp = 50;
    hero.Sp = 10;
    hero.PopupTimer = 0;
    hero.AddCondition(2);
    hero.TickConditions();
    const std::string what =
        "directions " + std::to_string(c.hpDirection) + "/" + std::to_string(c.spDirection);
    EXPECT_EQ(hero.Hp, c.hp) << what;
    EXPECT_EQ(hero.Sp, c.sp) << what;
    EXPECT_EQ(hero.PopupTimer > 0, c.popup) << what;
  }
}

TEST_F(ConditionTicks, ABlindedHeroShowsNoZeroHealWhileTheBattleGoesOn) {
  // Blindness as most databases have it: HP and SP direction 2, nothing per turn.
  ConditionRecord& blind = Condition(2);
  blind.HpDirection = blind.SpDirection = 2;
  // A monster that neither falls nor hurts.
  MonsterRecord& wall = *monsterTable.FindById(1);
  wall.Attack = 1;
  wall.Defense = 999;
  RuntimeHero(1).AddCondition(2);

  BattleView view;
  BattleCore core{env, view};
  BattleRequest request;
  request.TroopId = 1;
  int turns = 0, zeroHeals = 0;
  try {
    core.Start(request);
    for (int frame = 0; frame < 6000; ++frame) {
      core.CommonUpdate();
      if (core.Phase == BattleCore::phPartyCommand) core.Fight(false);
      for (int slot = core.FirstReadyHero(); slot >= 0; slot = core.FirstReadyHero()) {
        core.ChooseAttackOnFirstMonster(*core.Hero(slot));
        core.QueueHero(slot);
      }
      core.ServeQueue();
      for (int i = 0; i < core.HeroCount(); ++i) zeroHeals += ShowsZeroHeal(*core.Hero(i)) ? 1 : 0;
    }
  } catch (const BattleEndSignal&) {
  }
  turns = party.Turns;
  EXPECT_GT(turns, 20) << "the battle did not go on";
  EXPECT_TRUE(RuntimeHero(1).HasCondition(2));
  EXPECT_EQ(zeroHeals, 0);
}

}  // namespace
}  // namespace veskan::testing
