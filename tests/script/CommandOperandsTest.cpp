// Operands and settings of the state commands at their edges: every value of a random range
// drawn, bounds included; each facing read as its numeric-pad digit; and the message options
// stored each from its own parameter.
#include <gtest/gtest.h>

#include <map>

#include "StateFixture.h"

namespace veskan::test {
namespace {

enum { kSet = 0 };
enum { kRandom = 3, kCharacter = 6 };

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
