/*
 * Runs hand-written event commands for one frame and checks the game state they leave behind. Each
 * test builds a StateFixture, sets starting values straight on the system or party state, and
 * passes the command lines to Run, which wraps them in an autorun event and steps the field scene.
 * Results are then read back from the same state objects, or from the map event whose page may
 * have changed. The cases lean on limits: clamped values, empty or huge id ranges, unknown
 * operations and ids, and the number of commands a frame may execute.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StateFixture.h"

namespace veskan::test {
namespace {

// These numbers go straight into the command as its fourth parameter, so their order matters.
enum { kSet = 0, kAdd, kSub, kMul, kDiv, kRem };
// Operand kinds, sent as the fifth parameter; they decide how the two parameters after them are
// read.
enum { kConst = 0, kVar, kIndirect, kRandom, kItem, kHeroField, kCharacter, kPartyField };

// Control variables on the single variable `id`.
EventCommand Variable(int32_t id, int32_t op, int32_t kind, int32_t a, int32_t b = 0) {
  // The leading 0 means one target id, which leaves the third parameter, the end of a range,
  // unused. Other tests here pass 1 for a range and 2 for a target id held in a variable.
  return Cmd(10220, 0, {0, id, 0, op, kind, a, b});
}

// The rows fill this by position, so reordering fields silently changes what a row means.
struct VariableCase {
  const char* name;
  int32_t before;  // variable 1
  int32_t source;  // variable 2
  int32_t op, kind, a, b;
  // Variable 1 after the command has run.
  int32_t expected;
};

// Results are held to 9999999 either way: -9999990 - 50 would be -10000040 and ends at -9999999.
// The rows with INT32_MAX and INT32_MIN need arithmetic wider than 32 bits before that clamp; 0 -
// INT32_MIN is 2147483648, which no int32_t holds, and a wrapped result could end up with the
// wrong sign.
TEST(VariableCommands, OperationsAndOperands) {
  // Variable 1 is the target, variable 2 a source, variable 3 holds 2 (for the indirect kind).
  const VariableCase cases[] = {
      {"set constant", 5, 0, kSet, kConst, 42, 0, 42},
      {"add variable", 5, 7, kAdd, kVar, 2, 0, 12},
      {"subtract below zero", 5, 0, kSub, kConst, 8, 0, -3},
      {"multiply", -4, 6, kMul, kVar, 2, 0, -24},
      {"indirect", 0, 11, kSet, kIndirect, 3, 0, 11},
      {"add at the limit stays", 9999999, 0, kAdd, kConst, 1, 0, 9999999},
      {"multiply past the limit", 9999999, 0, kMul, kConst, 3, 0, 9999999},
      {"subtract past the lower limit", -9999990, 0, kSub, kConst, 50, 0, -9999999},
      {"multiply past 32 bits", 9999999, 0, kMul, kConst, INT32_MAX, 0, 9999999},
      {"negative multiply past 32 bits", 9999999, 0, kMul, kConst, INT32_MIN, 0, -9999999},
      {"subtract the smallest int", 0, 0, kSub, kConst, INT32_MIN, 0, 9999999},
      {"set clamps", 0, 0, kSet, kConst, INT32_MAX, 0, 9999999},
      {"divide by a zero variable", 17, 0, kDiv, kVar, 2, 0, 17},
      {"remainder by zero", 17, 0, kRem, kConst, 0, 0, 0},
      {"divide truncates toward zero", -7, 0, kDiv, kConst, 2, 0, -3},
      {"remainder takes the dividend's sign", -7, 0, kRem, kConst, 3, 0, -1},
      {"remainder of a positive by a negative", 7, 0, kRem, kConst, -3, 0, 1},
      {"unknown operation leaves the value", 5, 0, 9, kConst, 100, 0, 5},
      {"unknown operand kind reads 0", 5, 0, kSet, 99, 100, 0, 0},
      {"variable above the ceiling reads 0", 5, 0, kSet, kVar, SystemState::kMaxStateId + 1, 0, 0},
      {"equal random bounds", 0, 0, kSet, kRandom, 4, 4, 4},
      {"items carried", 0, 0, kSet, kItem, 1, 0, 3},
      {"items equipped", 0, 0, kSet, kItem, 2, 1, 1},
      {"unknown item field", 9, 0, kSet, kItem, 1, 7, 0},
      {"hero level", 0, 0, kSet, kHeroField, 1, 0, 1},
      {"hero max HP", 0, 0, kSet, kHeroField, 1, 4, 110},
      {"hero defense with equipment", 0, 0, kSet, kHeroField, 1, 7, 9},
      {"hero weapon slot", 0, 0, kSet, kHeroField, 1, 10, 2},
      {"hero unknown field", 9, 0, kSet, kHeroField, 1, 15, 0},
      {"this event's x", 0, 0, kSet, kCharacter, 10005, 1, 1},
      {"this event's facing left as a numpad digit", 0, 0, kSet, kCharacter, 10005, 3, 4},
      {"gold", 0, 0, kSet, kPartyField, 0, 0, 1234},
      {"party size", 0, 0, kSet, kPartyField, 2, 0, 1},
      {"unknown party field", 9, 0, kSet, kPartyField, 10, 0, 0},
  };
  // One fixture serves all rows, so party state set here must stay put while the rows write only
  // variables. Hero 1 is level 1, giving max HP 100 + 10 = 110 and defense 8 + 1 = 9; weapon 2
  // adds attack but no defense.
  StateFixture f("variable-table");
  f.Party().GainItem(1, 3);
  f.Party().GainItem(2, 1);
  f.RuntimeHero(1).Equip(0, 2);
  f.Party().GainGold(1234);
  for (const VariableCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.System().SetVariable(1, c.before);
    f.System().SetVariable(2, c.source);
    f.System().SetVariable(3, 2);
    // The event faces left so that its facing reads as a digit other than the default.
    f.Prepare({Variable(1, c.op, c.kind, c.a, c.b)});
    // Prepare has just built the runtime event, and the command reads it in the next frame, so the
    // facing has to be set between the two. Prepare also clears the map's earlier events, which
    // keeps this one at id 1.
    f.Game().Interpreter->FindEvent(1)->Facing = Character::kLeft;
    f.RunFrames(1);
    EXPECT_EQ(f.System().GetVariable(1), c.expected);
  }
}

TEST(VariableCommands, RandomBoundsInEitherOrderAreRedrawnForEachId) {
  StateFixture f("variable-random");
  // A copy taken before the run starts from the same state as the game's generator, so it predicts
  // the draws. This holds only while nothing else draws from that generator earlier in the frame.
  Random expected = f.Game().Random;
  f.Run({Cmd(10220, 0, {1, 1, 3, kSet, kRandom, 10, 3})});
  for (int id = 1; id <= 3; ++id) {
    const int32_t v = f.System().GetVariable(id);
    // Bounds 10 and 3 span 10 - 3 + 1 = 8 values, hence Next(8) plus the lower bound. The copy
    // advances once per id, so a single draw shared by the range would not match.
    EXPECT_EQ(v, 3 + expected.Next(8)) << id;
    EXPECT_GE(v, 3);
    EXPECT_LE(v, 10);
  }
}

TEST(VariableCommands, RangeHoldingTheSourceSeesValuesAlreadyWritten) {
  StateFixture f("variable-range-source");
  for (int id = 1; id <= 3; ++id) f.System().SetVariable(id, id);
  // 1 += v2 -> 3; 2 += v2 -> 4; 3 += v2 (now 4) -> 7.
  f.Run({Cmd(10220, 0, {1, 1, 3, kAdd, kVar, 2})});
  EXPECT_EQ(f.System().GetVariable(1), 3);
  EXPECT_EQ(f.System().GetVariable(2), 4);
  // Reading the source just once, before the range, would give 3 + 2 = 5 here.
  EXPECT_EQ(f.System().GetVariable(3), 7);
}

TEST(VariableCommands, TargetByVariableAndEmptyRange) {
  StateFixture f("variable-targets");
  f.System().SetVariable(5, 7);
  // Variable 5 holds 7, so the first command writes variable 7. The second range runs from 9 down
  // to 8 and is empty; unlike random bounds, range ends are not swapped.
  f.Run({Cmd(10220, 0, {2, 5, 0, kSet, kConst, 99}), Cmd(10220, 0, {1, 9, 8, kSet, kConst, 1})});
  EXPECT_EQ(f.System().GetVariable(7), 99);
  EXPECT_EQ(f.System().GetVariable(8), 0);
  EXPECT_EQ(f.System().GetVariable(9), 0);
}

TEST(VariableCommands, HugeRangesStopAtTheIdCeiling) {
  StateFixture f("variable-huge-range");
  // The bounds must be cut to 1..kMaxStateId before looping: a counter running up to INT32_MAX
  // would overflow when stepped past it, and a start of INT32_MIN would visit billions of ids
  // below 1.
  f.Run({Cmd(10220, 0, {1, SystemState::kMaxStateId - 1, INT32_MAX, kSet, kConst, 6}),
         Cmd(10220, 0, {1, INT32_MIN, 2, kSet, kConst, 5}),
         Cmd(10210, 0, {1, 1, INT32_MAX, 0})});
  // Writing the highest id grows the storage to exactly the ceiling and no further.
  EXPECT_EQ(f.System().VariableCount(), SystemState::kMaxStateId);
  EXPECT_EQ(f.System().GetVariable(SystemState::kMaxStateId), 6);
  EXPECT_EQ(f.System().GetVariable(1), 5);
  EXPECT_EQ(f.System().GetVariable(2), 5);
  EXPECT_EQ(f.System().SwitchCount(), SystemState::kMaxStateId);
  EXPECT_TRUE(f.System().GetSwitch(SystemState::kMaxStateId));
}

TEST(VariableCommands, MissingEventOperandRaises) {
  StateFixture f("variable-missing-event");
  EXPECT_THROW(
      {
        try {
          // Run clears the map's other events, so only the autorun event exists and id 77 cannot
          // be found.
          f.Run({Variable(1, kSet, kCharacter, 77, 1)});
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), "Event script referenced an event that does not exist.");
          // EXPECT_THROW checks just the type, so the message is compared in the inner handler and
          // the exception is passed on for the outer check.
          throw;
        }
      },
      std::exception);
}

TEST(SwitchCommands, SetClearToggleAndEmptyRange) {
  StateFixture f("switches");
  f.System().SetSwitch(2, true);
  f.System().SetSwitch(4, true);
  // Operation 0 turns on, 1 turns off and 2 toggles. Switches 1..3 start off, on, off and end on,
  // off, on.
  f.Run({Cmd(10210, 0, {1, 1, 3, 2}),   // toggle 1..3
         Cmd(10210, 0, {1, 5, 3, 0}),   // 5..3: nothing
         Cmd(10210, 0, {0, 4, 0, 1}),   // 4 off
         Cmd(10210, 0, {0, 6, 0, 7})}); // unknown operation: nothing
  EXPECT_TRUE(f.System().GetSwitch(1));
  EXPECT_FALSE(f.System().GetSwitch(2));
  EXPECT_TRUE(f.System().GetSwitch(3));
  EXPECT_FALSE(f.System().GetSwitch(4));
  EXPECT_FALSE(f.System().GetSwitch(5));
  EXPECT_FALSE(f.System().GetSwitch(6));
}

// An event whose last page needs what the command changes takes that page at once.
TEST(StateCommands, PagesFollowSwitchesItemsAndNotGold) {
  struct PageCase {
    const char* name;
    uint8_t condition;
    EventCommand command;
    bool takesPage;
  };
  const PageCase cases[] = {
      {"switch", EventPageCondition::kSwitchA, Cmd(10210, 0, {0, 1, 0, 0}), true},
      {"variable", EventPageCondition::kVariable, Variable(1, kSet, kConst, 3), true},
      {"item", EventPageCondition::kItem, Cmd(10320, 0, {0, 0, 1, 0, 1}), true},
      {"member", EventPageCondition::kHero, Cmd(10330, 0, {0, 0, 2}), true},
      // Gold is no page condition: the switch page is not taken although the gold changed.
      {"gold", EventPageCondition::kSwitchA, Cmd(10310, 0, {0, 0, 5}), false},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps a switch, item or member gained in one from meeting the
    // condition of the next.
    StateFixture f(std::string("pages-") + c.name);
    // Both pages have empty lists; the second is preferred once its condition holds. Added before
    // Run appends the autorun event, this event gets id 1.
    EventRecord& e = f.AddEvent(5, 5, {{0, {}}, {0, {}}});
    EventPageRecord& last = *e.Pages.ItemAt(static_cast<int64_t>(e.Pages.Count()) - 1);
    EventPageCondition& cond = last.Condition;
    // All the values below are filled in for every case, but only the flagged one counts: the
    // variable case takes the page with switch 1 still off.
    cond.Flags = c.condition;
    cond.SwitchA = 1;
    cond.VariableId = 1;
    cond.VariableValue = 3;
    cond.ItemId = 1;
    cond.HeroId = 2;
    // Without the true, Run would clear the event being tested. It runs a single frame, so the
    // page has to change within it.
    f.Run({c.command}, true);
    EXPECT_EQ(f.Game().Interpreter->FindEvent(1)->PageId() == last.Id, c.takesPage);
  }
}

TEST(StateCommands, TimerSetFromVariableStartsAndStops) {
  StateFixture f("timer");
  f.System().SetVariable(4, 10);
  // The last parameter, 1, selects the second timer. The first command sets it from variable 4,
  // which holds 10; the next starts it, visible and running in battle. The variable command then
  // reads the 10 back.
  f.Run({Cmd(10230, 0, {0, 1, 4, 0, 0, 1}), Cmd(10230, 0, {1, 0, 0, 1, 1, 1}),
         Variable(1, kSet, kPartyField, 9)});
  // Held by reference so that the checks after the second Run see the stopped timer.
  const Party::TimerState& t = f.Party().Timer2;
  EXPECT_TRUE(t.Active);
  EXPECT_TRUE(t.Visible);
  EXPECT_TRUE(t.RunsInBattle);
  EXPECT_EQ(f.System().GetVariable(1), 10);
  EXPECT_FALSE(f.Party().Timer1.Active);
  f.Run({Cmd(10230, 0, {2, 0, 0, 0, 0, 1})});
  EXPECT_FALSE(t.Active);
  // Stopping keeps the remaining time instead of clearing it.
  EXPECT_GT(t.Frames, 0);
}

TEST(StateCommands, GoldAndItemsClampAndIgnoreUnknownIds) {
  StateFixture f("gold-items");
  f.System().SetVariable(1, -50);
  // 999990 + 20 would be 1000010 and is held at 999999.
  f.Run({Cmd(10310, 0, {0, 0, 999990}), Cmd(10310, 0, {0, 0, 20})});
  EXPECT_EQ(f.Party().Gold, 999999);
  f.Run({Cmd(10310, 0, {1, 1, 1})});  // losing -50 gains nothing above the limit
  EXPECT_EQ(f.Party().Gold, 999999);
  f.Run({Cmd(10310, 0, {1, 0, INT32_MAX})});
  EXPECT_EQ(f.Party().Gold, 0);
  f.Run({Cmd(10310, 0, {0, 1, 1})});  // gaining -50 stops at 0
  EXPECT_EQ(f.Party().Gold, 0);

  // The 150 gained are cut to 99 before 4 are lost, leaving 95; clamping only at the end would
  // leave 99. Item 99 is not in the database, and gaining 0 of item 2 must not create an entry, so
  // one kind remains.
  f.Run({Cmd(10320, 0, {0, 0, 1, 0, 150}), Cmd(10320, 0, {0, 0, 99, 0, 5}), Cmd(10320, 0, {0, 0, 2, 0, 0}),
         Cmd(10320, 0, {1, 0, 1, 0, 4})});
  EXPECT_EQ(f.Party().ItemCount(1), 95);
  EXPECT_EQ(f.Party().ItemKinds(), 1);
}

TEST(StateCommands, SystemMusicSoundAndVehicleGraphic) {
  StateFixture f("system-audio");
  // Music slot -1 and sound slot 12 must be skipped without stopping the list, as the vehicle
  // command behind them still has to take effect.
  f.Run({Cmd(10660, 0, {0, 1000, 80, 90, 40}, "Fight"), Cmd(10660, 0, {-1, 0, 100, 100, 50}, "Title"),
         Cmd(10670, 0, {11, 70, 110, 60}, "Use"), Cmd(10670, 0, {12, 70, 110, 60}, "Nothing"),
         Cmd(10650, 0, {1, 3}, "Ships")});
  const MusicRecord battle = f.System().MusicSlot(1);
  EXPECT_EQ(battle.Name, "Fight");
  EXPECT_EQ(battle.FadeIn, 1000);
  EXPECT_EQ(battle.Volume, 80);
  EXPECT_EQ(battle.Tempo, 90);
  EXPECT_EQ(battle.Balance, 40);
  EXPECT_NE(f.System().MusicSlot(0).Name, "Title");
  EXPECT_EQ(f.System().SoundSlot(11).Name, "Use");
  EXPECT_EQ(f.System().SoundSlot(11).Volume, 70);
  const Vehicle& ship = f.world->Characters->Vehicle(Vehicle::kShip);
  EXPECT_EQ(ship.SpriteName, "Ships");
  EXPECT_EQ(ship.SpriteIndex, 3);
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

TEST(VariableCommands, ALoopWithoutAWaitAddsFiveThousandAFrame) {
  // Each turn of the loop is two commands (the add and the end of the loop): the budget of
  // 10000 commands a frame gives 5000 turns.
  StateFixture f("loop-budget");
  f.AddEvent(2, 2, {{EventPageRecord::kTriggerAutorun,
                     {Cmd(12210, 0), Cmd(10220, 1, {0, 1, 0, 1, 0, 1}), Cmd(22210, 0)}}});
  f.Enter();
  f.RunFrames(1);
  // The first frame also executes the command that opens the loop, so its count serves only as a
  // baseline.
  const int32_t first = f.Game().System->GetVariable(1);
  f.RunFrames(1);
  EXPECT_EQ(f.Game().System->GetVariable(1) - first, 5000);
  f.RunFrames(3);
  // One frame plus three more since the baseline: 4 * 5000 = 20000, so the budget starts afresh
  // each frame.
  EXPECT_EQ(f.Game().System->GetVariable(1) - first, 4 * 5000);
}

}  // namespace
}  // namespace veskan::test
