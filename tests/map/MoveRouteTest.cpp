// Move routes: every command on a small map, timing by speed and frequency, repeat and skip,
// and routes that must not run away.
#include <gtest/gtest.h>

#include "CharsFixture.h"

namespace veskan::test {
namespace {

// One row of the table: the codes run as a forced route on a fresh event, and the last four
// numbers are its state after the given frames.
struct RouteCase {
  const char* name;
  std::vector<int32_t> codes;
  int frames;
  // Rows grow downwards. Directions are 0 up, 1 right, 2 down, 3 left, and 4 to 7 the diagonals
  // clockwise from up-right. Facing stays within 0 to 3, so after a diagonal step the two differ.
  int x, y, direction, facing;
};

class RouteTable : public ::testing::TestWithParam<RouteCase> {};

// The hero stands at (0, 0); the walker starts at (5, 5) facing down, frequency 8, speed 4.
TEST_P(RouteTable, EndsWhereAndHowExpected) {
  const RouteCase& c = GetParam();
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.Frequency = 8;
  e.Speed = 4;
  e.StartForcedRoute(Route(c.codes), 8);
  w.Frames(c.frames);
  EXPECT_EQ(e.X, c.x);
  EXPECT_EQ(e.Y, c.y);
  EXPECT_EQ(e.Direction, c.direction);
  EXPECT_EQ(e.Facing, c.facing);
  EXPECT_FALSE(e.ForcedRouteActive) << "a route without repeat ends";
}

// The walker starts facing down, so turning right gives 3 and turning left gives 1. A diagonal
// step from there faces its vertical part: up-right ends with direction 4 and facing 0. The hero
// is five tiles away on both axes, and that tie goes to the vertical, so moving toward the hero is
// a step up.
const RouteCase kRouteCases[] = {
    {"MoveUp", {0}, 10, 5, 4, 0, 0},
    {"MoveRight", {1}, 10, 6, 5, 1, 1},
    {"MoveDown", {2}, 10, 5, 6, 2, 2},
    {"MoveLeft", {3}, 10, 4, 5, 3, 3},
    {"MoveUpRightFromFacingDown", {4}, 10, 6, 4, 4, 0},
    {"MoveDownRight", {5}, 10, 6, 6, 5, 2},
    {"MoveDownLeft", {6}, 10, 4, 6, 6, 2},
    {"MoveUpLeft", {7}, 10, 4, 4, 7, 0},
    {"MoveTowardHero", {9}, 10, 5, 4, 0, 0},
    {"MoveAwayFromHero", {10}, 10, 5, 6, 2, 2},
    {"MoveForwardKeepsFacing", {14, 11}, 20, 5, 6, 2, 2},
    {"FaceEachWay", {12, 13, 14, 15}, 4, 5, 5, 3, 3},
    {"TurnRight", {16}, 2, 5, 5, 3, 3},
    {"TurnLeft", {17}, 2, 5, 5, 1, 1},
    {"TurnAround", {18}, 2, 5, 5, 0, 0},
    {"FaceHero", {21}, 2, 5, 5, 0, 0},
    {"FaceAwayFromHero", {22}, 2, 5, 5, 2, 2},
    {"TwoStepsThenTurn", {1, 1, 16}, 30, 7, 5, 2, 2},
    {"JumpTwoRight", {24, 1, 1, 25}, 20, 7, 5, 1, 1},
    {"JumpOnTheSpot", {24, 25}, 20, 5, 5, 2, 2},
    {"JumpDiagonal", {24, 5, 25}, 20, 6, 6, 2, 2},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Chars, RouteTable, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveRoute, InstantCommandsChangeStateInOneFrame) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.AnimationType = Character::kAnimFixedStep;
  // Speed gets three raises and one drop: a start of 3 goes 4, 5, 6, 5, and a faster one is held
  // at 6 and ends at 5 too. Transparency goes 1, 2, 1. Frequency goes from 2 to 3, 2, 1, so the 2
  // read afterwards is not what the route left. The closing 99 changes nothing checked here, and
  // the route still ends.
  MoveRoute r = Route({26, 28, 28, 28, 29, 30, 31, 31, 36, 38, 40, 40, 41, 27, 32, 33, 34, 35, 99});
  // Indexes 14 to 17 are the codes 32 to 35, the ones that take a parameter; inserting a code
  // before them shifts these numbers.
  r.Commands[14].SwitchId = 7;
  r.Commands[15].SwitchId = 8;
  r.Commands[16].SpriteName = "Monster";
  r.Commands[16].SpriteIndex = 5;
  r.Commands[17].SoundName = "Door";
  e.StartForcedRoute(r, 2);
  w.Frame();
  EXPECT_TRUE(e.FixedDirection) << "unfix leaves a fixed-direction animation fixed";
  EXPECT_EQ(e.Speed, 5);
  EXPECT_EQ(e.Frequency, 2) << "the route's frequency is given back when it ends";
  EXPECT_TRUE(e.Through);
  EXPECT_TRUE(e.RouteThrough);
  EXPECT_TRUE(e.AnimationStopped);
  EXPECT_EQ(e.Transparency, 1);
  // The field notes a switch turned on as its id and one turned off as the negated id.
  EXPECT_EQ(w.Field->Switches, (std::vector<int32_t>{7, -8}));
  EXPECT_EQ(w.Field->Refreshes, 2);
  EXPECT_EQ(e.SpriteName, "Monster");
  EXPECT_EQ(e.SpriteIndex, 5);
  EXPECT_EQ(w.Field->Sounds, std::vector<std::string>{"Door"});
  EXPECT_FALSE(e.ForcedRouteActive);
}

TEST(MoveRoute, ClampsAtTheirLimits) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.Speed = 6;
  e.Transparency = 7;
  // The frequency steps run here as well, but a forced route gives its frequency back, so only
  // speed and transparency can show the limits.
  e.StartForcedRoute(Route({28, 30, 40, 37, 39}), 8);
  w.Frame();
  EXPECT_EQ(e.Speed, 6);
  EXPECT_EQ(e.Transparency, 7);
  EXPECT_FALSE(e.Through);
  TestEvent& f = w.AddEvent(6, 6);
  f.Speed = 1;
  f.StartForcedRoute(Route({29, 31, 31, 31, 41}), 1);
  w.Frame();
  EXPECT_EQ(f.Speed, 1);
  EXPECT_EQ(f.Transparency, 0);
}

TEST(MoveRoute, SpeedFourFrequencyEightStepsEveryEightFramesWithoutPause) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(1, 5);
  e.Speed = 4;
  e.Frequency = 8;
  e.PageRoute = Route({1}, true);
  std::vector<int> xs;
  // Three steps of eight frames each: X goes from 1 to 4. A pause between steps would show as a
  // difference of 0.
  for (int i = 0; i < 24; ++i) {
    w.Frame();
    xs.push_back(e.ScreenX());
  }
  EXPECT_EQ(e.X, 4);
  // 32 map units a frame: two pixels.
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 2) << "frame " << i;
}

TEST(MoveRoute, FrequencyOneWaitsAfterEachStep) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(1, 5);
  e.Speed = 6;
  e.Frequency = 1;
  e.StopLimit = Character::StopTable(1);
  // Starting with the wait already served lets the first step begin at once. The checks after 2,
  // 258 and 261 frames then place the second step in frames 259 to 261.
  e.StopCount = e.StopLimit;
  e.PageRoute = Route({1}, true);
  w.Frames(2);
  EXPECT_EQ(e.X, 2);
  w.Frames(256);
  EXPECT_EQ(e.X, 2) << "still waiting";
  w.Frames(3);
  EXPECT_EQ(e.X, 3);
}

TEST(MoveRoute, RepeatingInstantRouteRunsOncePerFrameAndStopsAtItsStart) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.PageRoute = Route({40}, true);
  // An instant command takes no time, so a repeating route made only of them has to stop for the
  // frame when it is back where it began.
  w.Frame();
  EXPECT_EQ(e.Transparency, 1);
  w.Frame();
  EXPECT_EQ(e.Transparency, 2);
}

TEST(MoveRoute, EmptyRepeatingRouteDoesNothingAndEnds) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.StartForcedRoute(Route({}, true), 3);
  EXPECT_FALSE(e.ForcedRouteActive);
  e.PageRoute = Route({}, true);
  w.Frames(3);
  EXPECT_EQ(e.X, 5);
}

TEST(MoveRoute, CounterBeyondTheRouteFromASaveEndsTheRunInsteadOfSpinning) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.PageRoute = Route({40, 40}, true);
  // Index 9 is past both commands, so a run that waits to return to its starting index would never
  // get there. The run wraps to 0, does both commands once and rests at 2, the route's length.
  e.PageRouteIndex = 9;
  w.Frame();
  EXPECT_EQ(e.Transparency, 2);
  EXPECT_EQ(e.PageRouteIndex, 2);
}

TEST(MoveRoute, BlockedMoveWithSkipRestoresDirectionAndGoesOn) {
  CharsWorld w;
  w.SetUpper(6, 5, kBlock);
  w.Prepare();
  TestEvent& e = w.AddEvent(5, 5);
  e.Frequency = 8;
  e.StartForcedRoute(Route({1, 2}, false, true), 8);
  w.Frame();
  // One frame is enough for both commands: the skipped step costs no time, and Y changes as soon
  // as the next step starts.
  EXPECT_EQ(e.Y, 6) << "the blocked step is skipped";
  EXPECT_EQ(e.X, 5);
}

TEST(MoveRoute, BlockedMoveWithoutSkipKeepsTryingFacingTheBlock) {
  CharsWorld w;
  w.SetUpper(6, 5, kBlock);
  w.Prepare();
  TestEvent& e = w.AddEvent(5, 5);
  e.StartForcedRoute(Route({1, 2}), 8);
  w.Frames(10);
  EXPECT_EQ(e.X, 5);
  EXPECT_EQ(e.Y, 5);
  EXPECT_EQ(e.Facing, 1);
  EXPECT_EQ(e.ForcedRouteIndex, 0);
  w.SetUpper(6, 5, kClear);
  // Prepare follows each change of cells so that passage sees it. With the wall gone the waiting
  // route goes on from command 0 and does both steps.
  w.Prepare();
  w.Frames(30);
  EXPECT_EQ(e.X, 6);
  EXPECT_EQ(e.Y, 6);
}

TEST(MoveRoute, WaitHoldsForHalfTheStopLimitPlusTwenty) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.StartForcedRoute(Route({23, 1}), 8);
  w.Frames(20);
  EXPECT_EQ(e.X, 5);
  // Still at 5 after 20 frames and at 6 after 22, so the wait ends in one of the two frames
  // between.
  w.Frames(2);
  EXPECT_EQ(e.X, 6);
}

TEST(MoveRoute, SwitchThatChangesTheRunningPageStopsTheRun) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.PageRoute = Route({32, 40, 40}, true);
  // Stands for a page change caused by the switch: the index moves under the running route. The
  // run must notice and leave the two commands after it undone, and it must not set the switch
  // again in that frame.
  w.Field->OnRefresh = [&] { e.PageRouteIndex = 0; };
  w.Frame();
  EXPECT_EQ(e.Transparency, 0);
  EXPECT_EQ(w.Field->Switches.size(), 1u);
}

TEST(MoveRoute, BlockedJumpRetriesWholeJumpOrSkipsIt) {
  CharsWorld w;
  w.SetUpper(7, 5, kBlock);
  w.SetUpper(7, 7, kBlock);
  w.Prepare();
  TestEvent& e = w.AddEvent(5, 5);
  e.StartForcedRoute(Route({24, 1, 1, 25}), 8);
  w.Frames(5);
  EXPECT_EQ(e.X, 5);
  EXPECT_FALSE(e.Jumping);
  EXPECT_EQ(e.ForcedRouteIndex, 0) << "back at the jump's start";
  TestEvent& s = w.AddEvent(5, 7);
  s.StartForcedRoute(Route({24, 1, 1, 25, 2}, false, true), 8);
  w.Frames(12);
  // With skip the whole bracket from 24 to 25 is dropped, not just one of its steps.
  EXPECT_EQ(s.X, 5);
  EXPECT_EQ(s.Y, 8) << "the skipped jump is followed by the step";
}

TEST(MoveRoute, JumpOverAWallAndNotPastTheEdge) {
  CharsWorld w;
  w.SetUpper(6, 5, kBlock);
  w.Prepare();
  TestEvent& e = w.AddEvent(5, 5);
  EXPECT_TRUE(e.Jump(7, 5));
  EXPECT_EQ(e.X, 7);
  EXPECT_EQ(e.JumpFromX, 5);
  TestEvent& edge = w.AddEvent(8, 5);
  EXPECT_FALSE(edge.Jump(10, 5));
  EXPECT_FALSE(edge.Jump(8, -1));
  // The target is taken in 64 bits: cut to 32 bits this value would be 0, a column on the map.
  EXPECT_FALSE(edge.Jump(int64_t{1} << 40, 5));
  EXPECT_EQ(edge.X, 8);
}

TEST(MoveRoute, JumpLandsOnRowZeroTestedFromEverySide) {
  // The tile is crossed downwards only: a landing asks whether it can be stood on at all.
  CharsWorld w;
  w.SetUpper(5, 0, kOnlyDown);
  w.SetUpper(5, 3, kOnlyDown);
  w.Prepare();
  TestEvent& top = w.AddEvent(5, 2);
  // One landing comes from below and the other from the side, so neither follows the one way the
  // tile opens.
  EXPECT_TRUE(top.Jump(5, 0));
  TestEvent& lower = w.AddEvent(4, 3);
  EXPECT_TRUE(lower.Jump(5, 3));
}

TEST(MoveRoute, JumpAcrossTheSeamOfALoopingMap) {
  CharsWorld w(10, 10, MapRecord::kLoopHorizontal);
  TestEvent& e = w.AddEvent(9, 5);
  EXPECT_TRUE(e.Jump(11, 5));
  // Column 11 wraps to 11 - 10 = 1, and the start moves with it to 9 - 10 = -1, which keeps the
  // jump two tiles long.
  EXPECT_EQ(e.X, 1);
  EXPECT_EQ(e.JumpFromX, -1) << "the start relative to the wrapped landing";
}

TEST(MoveRoute, JumpArcRisesSixteenPixelsAtItsMiddle) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  e.Speed = 3;
  ASSERT_TRUE(e.Jump(5, 5));
  std::vector<int> heights;
  while (e.Jumping) {
    // The height is read before each advance, so the first entry is 0 and entry 8, half of the 16
    // steps, is the top of the arc.
    heights.push_back(e.JumpHeight());
    e.AdvanceMove(Character::JumpStepTable(e.Speed));
  }
  EXPECT_EQ(heights.size(), 16u);
  EXPECT_EQ(heights.front(), 0);
  EXPECT_EQ(heights[8], 16);
  EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 16);
  EXPECT_EQ(e.JumpHeight(), 0);
  EXPECT_EQ(e.BushDepth(), 0);
}

}  // namespace
}  // namespace veskan::test
