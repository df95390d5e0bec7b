// Escaping a battle: the party command's sure escape, and a hero's escape command, whose failure
// raises the next chance by 10 and which never fails while the party has the first strike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TroopFixture.h"

namespace veskan::testing {
namespace {

using Act = BattlerAction;

// Keeps the battle's text lines so a test can compare them as a whole list. Empty lines are
// dropped, as they would otherwise break that comparison.
struct LinesView : BattleView {
  std::vector<std::string> Lines;
  void ShowLine(const std::string& raw) override {
    if (!raw.empty()) Lines.push_back(raw);
  }
};

class Escape : public TroopFixture {
 protected:
  // Text 4 is the line the failure cases expect to find in the view.
  Escape() : TroopFixture({1, 2}, 50) { vocabulary.Texts[4] = "No way out!"; }

  // A battle of the given kind; escaping is allowed unless said otherwise.
  void Start(int32_t kind, bool firstStrike, bool allowed = true) {
    BattleRequest request;
    request.TroopId = 1;
    request.SpecialKind = kind;
    request.FirstStrike = firstStrike;
    request.EscapeAllowed = allowed;
    core.Start(request);
  }

  // Hero 0 tries the escape command now.
  void TryEscapeCommand() {
    // The action is queued and served in the same call, so Phase, EscapeChance and the hero's
    // action already show the result when this returns.
    veskan::Hero& hero = *core.Hero(0);
    hero.Action.Reset();
    hero.Action.Kind = Act::akBasic;
    hero.Action.Basic = Act::baEscape;
    core.Queue.push_back(&hero);
    core.ServeQueue();
  }

  // RunEscape reports the end of the battle by throwing BattleEndSignal, which is caught here so
  // the outcome can be read from the core. The tests call it only once Phase is phEscaping.
  int32_t EndedWith() {
    try {
      core.RunEscape();
    } catch (const BattleEndSignal&) {
    }
    return core.Outcome;
  }

  // Declared before core, which is built with a reference to it; members are constructed in
  // declaration order.
  LinesView view;
  BattleCore core{env, view};
};

TEST_F(Escape, AFailedCommandRaisesTheNextChanceByTenAndTheFirstStrikeNeverFails) {
  struct Case {
    const char* what;
    bool firstStrike;
    int32_t chance;
    bool escapes;
    int32_t chanceAfter;
  } cases[] = {
      {"no chance: fails", false, 0, false, 10},
      {"a sure chance", false, 100, true, 100},
      {"no chance, but the first strike", true, 0, true, 0},
  };
  for (const Case& c : cases) {
    // One view serves all the cases, so lines from the case before must go first.
    view.Lines.clear();
    Start(0, c.firstStrike);
    // Set after Start, so the case's own number is the chance the command meets. With 0 and 100
    // the result does not hang on a random draw.
    core.EscapeChance = c.chance;
    TryEscapeCommand();
    EXPECT_EQ(core.Phase == BattleCore::phEscaping, c.escapes) << c.what;
    // Only a failure adds 10: 0 becomes 10, while a successful escape leaves 100 at 100 and 0 at
    // 0.
    EXPECT_EQ(core.EscapeChance, c.chanceAfter) << c.what;
    if (c.escapes) {
      EXPECT_EQ(EndedWith(), boEscape) << c.what;
    } else {
      EXPECT_EQ(view.Lines, std::vector<std::string>{"No way out!"}) << c.what;
      EXPECT_EQ(core.Hero(0)->Action.Kind, Act::akNone) << c.what << ": the hero does nothing this turn";
    }
  }
}

TEST_F(Escape, EachFailureAddsTenUntilTheEscapeSucceeds) {
  Start(0, false);
  core.EscapeChance = 0;
  int32_t failures = 0;
  // The first try at chance 0 must fail, and ten failures bring the chance to 100, hence the
  // bounds 1 and 10 below. The limit of 20 ends the loop if the chance stopped rising.
  while (core.Phase != BattleCore::phEscaping && failures < 20) {
    ASSERT_EQ(core.EscapeChance, 10 * failures);
    TryEscapeCommand();
    if (core.Phase != BattleCore::phEscaping) ++failures;
  }
  EXPECT_GE(failures, 1);
  EXPECT_LE(failures, 10) << "at 100 % the escape cannot fail";
  EXPECT_EQ(EndedWith(), boEscape);
}

TEST_F(Escape, TheSureEscapeNeedsTheFirstStrikeOrASurroundedTroopBeforeAnyTurn) {
  struct Case {
    const char* what;
    int32_t kind;
    bool firstStrike, allowed;
    int32_t turns;
    bool possible;
  } cases[] = {
      {"first strike", 0, true, true, 0, true},
      {"kind 1", 1, false, true, 0, true},
      {"the party surrounds the troop", 3, false, true, 0, true},
      {"a plain battle", 0, false, true, 0, false},
      {"a back attack cancels the first strike", 2, true, true, 0, false},
      {"after the first turn", 0, true, true, 1, false},
      {"escape not allowed", 0, true, false, 0, false},
  };
  for (const Case& c : cases) {
    Start(c.kind, c.firstStrike, c.allowed);
    // Set after Start, so the case decides how many turns have passed; one turn is enough to
    // refuse even a first strike.
    party.Turns = c.turns;
    EXPECT_EQ(core.TrySureEscape(), c.possible) << c.what;
    // The return value and the phase must agree: a refused escape leaves the battle out of
    // phEscaping.
    EXPECT_EQ(core.Phase == BattleCore::phEscaping, c.possible) << c.what;
    if (c.possible) {
      EXPECT_EQ(EndedWith(), boEscape) << c.what;
    }
  }
}

}  // namespace
}  // namespace veskan::testing
