// Operands and settings of the state commands at their edges: every value of a random range
// drawn, bounds included; each facing read as its numeric-pad digit; and the message options
// stored each from its own parameter.
#include <gtest/gtest.h>

#include <map>

#include "StateFixture.h"

namespace veskan::test {
namespace {

enum { kSet = 0 };
enum { kRandom = 3, kCharacter = 6, kPartyField = 7 };

TEST(CommandOperands, ARandomRangeDrawsEveryValueFromBoundToBound) {
  struct Case {
    int32_t a, b;  // as the command holds them, in either order
    int32_t lowest, highest;
  } cases[] = {{-2, 1, -2, 1}, {6, 5, 5, 6}, {0, 9, 0, 9}};
  for (const Case& c : cases) {
    StateFixture f("operand-random");
    Random expected = f.Game().Random;
    constexpr int kIds = 300;
    f.Run({Cmd(10220, 0, {1, 1, kIds, kSet, kRandom, c.a, c.b})});
    std::map<int32_t, int> seen;
    for (int id = 1; id <= kIds; ++id) {
      const int32_t v = f.System().GetVariable(id);
      ASSERT_EQ(v, c.lowest + expected.Next(c.highest - c.lowest + 1)) << "variable " << id;
      ++seen[v];
    }
    EXPECT_EQ(seen.begin()->first, c.lowest) << c.a << ".." << c.b;
    EXPECT_EQ(seen.rbegin()->first, c.highest) << c.a << ".." << c.b;
    EXPECT_EQ(static_cast<int32_t>(seen.size()), c.highest - c.lowest + 1) << c.a << ".." << c.b;
  }
}

TEST(CommandOperands, FacingReadsAsTheDigitOfTheNumericPadThatPointsThatWay) {
  struct Case {
    uint8_t facing;
    int32_t digit;
  } cases[] = {{Character::kUp, 8}, {Character::kRight, 6}, {Character::kDown, 2}, {Character::kLeft, 4}};
  for (const Case& c : cases) {
    StateFixture f("operand-facing");
    f.Prepare({Cmd(10220, 0, {0, 1, 0, kSet, kCharacter, 10005, 3})});
    f.Game().Interpreter->FindEvent(1)->Facing = c.facing;
    f.RunFrames(1);
    EXPECT_EQ(f.System().GetVariable(1), c.digit) << "facing " << int(c.facing);
  }
}

TEST(CommandOperands, PartyCountersAndAPlaceOnTheScreenReadEachTheirOwn) {
  StateFixture f("operand-counters");
  Party& party = f.Party();
  party.Gold = 500;
  party.Battles = 11;
  party.Victories = 7;
  party.Defeats = 3;
  party.Escapes = 1;
  struct Case {
    const char* what;
    int32_t kind, a, b;
    int32_t expected;  // INT32_MIN: the event's own screen place, read below
  } cases[] = {
      {"gold", kPartyField, 0, 0, 500},
      {"battles", kPartyField, 4, 0, 11},
      {"victories", kPartyField, 5, 0, 7},
      {"defeats", kPartyField, 6, 0, 3},
      {"escapes", kPartyField, 7, 0, 1},
      {"screen x", kCharacter, 10005, 4, INT32_MIN},
      {"screen y", kCharacter, 10005, 5, INT32_MIN},
  };
  std::vector<EventCommand> lines;
  for (size_t i = 0; i < std::size(cases); ++i)
    lines.push_back(
        Cmd(10220, 0, {0, static_cast<int32_t>(i) + 1, 0, kSet, cases[i].kind, cases[i].a, cases[i].b}));
  // The event stands at (3, 2): its place on the screen differs across and down.
  f.map.Unit().Events.Clear();
  lines.push_back(Cmd(12320));
  f.AddEvent(3, 2, {{EventPageRecord::kTriggerAutorun, lines}});
  f.Enter();
  const Character& self = *f.Game().Interpreter->FindEvent(1);
  const int32_t screenX = self.ScreenX(), screenY = self.ScreenY();
  ASSERT_NE(screenX, screenY);
  f.RunFrames(1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int32_t expected = c.expected != INT32_MIN ? c.expected : c.b == 4 ? screenX : screenY;
    EXPECT_EQ(f.System().GetVariable(static_cast<int32_t>(i) + 1), expected) << c.what;
  }
}

TEST(MessageOptionsCommand, StoresEachSettingFromItsOwnParameter) {
  // Parameters: transparency, position (0 top, 1 middle, 2 bottom), avoid the party, let events
  // move while the message shows.
  struct Case {
    std::vector<int32_t> params;
    int32_t transparent, position;
    bool avoids, keepsRunning;
  } cases[] = {
      {{0, 2, 1, 0}, 0, 2, true, false},
      {{1, 0, 0, 1}, 1, 0, false, true},
      {{0, 1, 1, 1}, 0, 1, true, true},
      {{1, 2, 0, 0}, 1, 2, false, false},
  };
  for (const Case& c : cases) {
    StateFixture f("message-options");
    // The opposite of what the command sets, so that a setting left alone shows.
    SystemState& system = f.System();
    system.MessageTransparent = 1 - c.transparent;
    system.MessagePosition = c.position == 2 ? 0 : 2;
    system.MessageAvoidsHero = !c.avoids;
    system.MessageKeepsEventsRunning = !c.keepsRunning;
    f.Run({Cmd(10120, 0, c.params)});
    EXPECT_EQ(system.MessageTransparent, c.transparent);
    EXPECT_EQ(system.MessagePosition, c.position);
    EXPECT_EQ(system.MessageAvoidsHero, c.avoids);
    EXPECT_EQ(system.MessageKeepsEventsRunning, c.keepsRunning);
  }
}

}  // namespace
}  // namespace veskan::test
