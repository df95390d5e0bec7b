// Where characters may step: tiles, events and their layers, map edges and looping maps.
#include <gtest/gtest.h>

#include <functional>

#include "CharsFixture.h"

namespace veskan::test {
namespace {

// One row of the step table: a walker at (x, y) tries one step in a world changed by setup. toX
// and toY are read only when moves is true; blocked rows leave them 0 and are checked against the
// start.
struct StepCase {
  const char* name;
  uint8_t loop;
  // Directions 0 to 3 are up, right, down and left; 4 to 7 are up-right, down-right, down-left and
  // up-left.
  int x, y, direction;
  std::function<void(CharsWorld&)> setup;
  bool moves;
  int toX, toY;
};

class StepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTable, StepsOrIsBlocked) {
  const StepCase& c = GetParam();
  CharsWorld w(10, 10, c.loop);
  TestEvent& walker = w.AddEvent(c.x, c.y);
  walker.Id = 50;  // after the events it meets, whose ids count from 1
  // Setup runs before Prepare so that its tile edits count. Rows without one hold an empty
  // std::function, which would throw if called.
  if (c.setup) c.setup(w);
  w.Prepare();
  walker.Move(c.direction);
  // Remaining above 0 means a step has begun; X and Y already hold the destination then, so no
  // frames need to run.
  EXPECT_EQ(walker.Remaining > 0, c.moves);
  if (c.moves) {
    EXPECT_EQ(walker.X, c.toX);
    EXPECT_EQ(walker.Y, c.toY);
  } else {
    EXPECT_EQ(walker.X, c.x);
    EXPECT_EQ(walker.Y, c.y);
  }
  // A blocked character still turns toward where it wanted to go.
  EXPECT_EQ(walker.Direction, c.direction);
}

// Builds a setup that adds one event, with an optional change to it. The event can only be made
// once the row's world exists, so the arguments are captured by value and outlive this call.
auto eventAt(int x, int y, int layer, std::function<void(TestEvent&)> more = {}) {
  return [=](CharsWorld& w) {
    TestEvent& e = w.AddEvent(x, y, layer);
    if (more) more(e);
  };
}

// A step needs both the tile left and the tile entered to allow it. A diagonal also needs one of
// its two corner tiles open: from (5, 5) up-right to (6, 4), the way leads over (6, 5) or (5, 4),
// and a solid destination stops it in either case.
const StepCase kStepCases[] = {
    {"OpenUp", 0, 5, 5, 0, {}, true, 5, 4},
    {"OpenRight", 0, 5, 5, 1, {}, true, 6, 5},
    {"OpenDown", 0, 5, 5, 2, {}, true, 5, 6},
    {"OpenLeft", 0, 5, 5, 3, {}, true, 4, 5},
    {"SolidUpperTile", 0, 5, 5, 1, [](CharsWorld& w) { w.SetUpper(6, 5, kBlock); }, false, 0, 0},
    {"WallUnderStar", 0, 5, 5, 1, [](CharsWorld& w) { w.SetLower(6, 5, kWall); }, false, 0, 0},
    {"WallLeftBehindCannotBeLeft", 0, 5, 5, 1, [](CharsWorld& w) { w.SetUpper(5, 5, kBlock); }, false, 0, 0},
    {"OneWayTileRefusesEntryFromLeft", 0, 5, 5, 1, [](CharsWorld& w) { w.SetUpper(6, 5, kNoEnterFromLeft); },
     false, 0, 0},
    {"OneWayTileTakesEntryFromRight", 0, 7, 5, 3, [](CharsWorld& w) { w.SetUpper(6, 5, kNoEnterFromLeft); },
     true, 6, 5},
    {"LeftEdge", 0, 0, 5, 3, {}, false, 0, 0},
    {"TopEdge", 0, 5, 0, 0, {}, false, 0, 0},
    {"RightEdge", 0, 9, 5, 1, {}, false, 0, 0},
    {"BottomEdge", 0, 5, 9, 2, {}, false, 0, 0},
    {"LoopsAcrossLeftEdge", MapRecord::kLoopHorizontal, 0, 5, 3, {}, true, 9, 5},
    {"LoopsAcrossBottomEdge", MapRecord::kLoopVertical, 5, 9, 2, {}, true, 5, 0},
    {"HorizontalLoopKeepsTopEdge", MapRecord::kLoopHorizontal, 5, 0, 0, {}, false, 0, 0},
    {"BlockedAcrossSeam", MapRecord::kLoopBoth, 9, 9, 1, [](CharsWorld& w) { w.SetUpper(0, 9, kBlock); },
     false, 0, 0},
    {"SameLayerEventBlocks", 0, 5, 5, 1, eventAt(6, 5, 1), false, 0, 0},
    {"BelowEventLetsPass", 0, 5, 5, 1, eventAt(6, 5, 0), true, 6, 5},
    {"AboveEventLetsPass", 0, 5, 5, 1, eventAt(6, 5, 2), true, 6, 5},
    {"ThroughEventLetsPass", 0, 5, 5, 1, eventAt(6, 5, 1, [](TestEvent& e) { e.Through = true; }), true, 6,
     5},
    {"ErasedEventLetsPass", 0, 5, 5, 1, eventAt(6, 5, 1, [](TestEvent& e) { e.Active = false; }), true, 6, 5},
    {"NoOverlapEventBlocksOnAnyLayer", 0, 5, 5, 1,
     eventAt(6, 5, 2, [](TestEvent& e) { e.OverlapForbidden = true; }), false, 0, 0},
    {"SolidTileEventBelowBlocks", 0, 5, 5, 1,
     eventAt(6, 5, 0,
             [](TestEvent& e) {
               // Without a sprite name the event shows a tile, and index 1 is a solid one. It
               // blocks even from layer 0, where an ordinary event lets the walker pass.
               e.SpriteName.clear();
               e.SpriteIndex = 1;
             }),
     false, 0, 0},
    {"EventSteppingAwayThisFrameLetsPass", 0, 5, 5, 1,
     eventAt(6, 5, 1, [](TestEvent& e) { e.PageRoute = Route({1}); }), true, 6, 5},
    {"DiagonalWithHorizontalBlockedTakesVerticalPath", 0, 5, 5, 4,
     [](CharsWorld& w) { w.SetUpper(6, 5, kBlock); }, true, 6, 4},
    {"DiagonalWithVerticalBlockedTakesHorizontalPath", 0, 5, 5, 5,
     [](CharsWorld& w) { w.SetUpper(5, 6, kBlock); }, true, 6, 6},
    {"DiagonalWithBothPathsBlocked", 0, 5, 5, 6,
     [](CharsWorld& w) {
       // Both corners on the way down-left are shut, so the step fails although (4, 6) itself is
       // open.
       w.SetUpper(4, 5, kBlock);
       w.SetUpper(5, 6, kBlock);
     },
     false, 0, 0},
    {"DiagonalIntoSolidCorner", 0, 5, 5, 7, [](CharsWorld& w) { w.SetUpper(4, 4, kBlock); }, false, 0, 0},
};

// The row's name becomes part of the test's name, so googletest needs it unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Chars, StepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Passability, ThroughCharacterPassesWallsButNotTheMapEdge) {
  CharsWorld w;
  w.SetUpper(6, 5, kBlock);
  w.Prepare();
  TestEvent& e = w.AddEvent(5, 5);
  // Through lifts the check against the solid tile at (6, 5), but the second event, in the last
  // column of a map that does not loop, still has nowhere to go.
  e.Through = true;
  e.Move(1);
  EXPECT_EQ(e.X, 6);
  TestEvent& edge = w.AddEvent(9, 0);
  edge.Through = true;
  edge.Move(1);
  EXPECT_EQ(edge.Remaining, 0);
}

TEST(Passability, BelowLayerTileEventBlocksSameLevelWhereItsTileCannotBeLeft) {
  // A tile-showing event on the below layer whose own tile is solid: characters on its level
  // may not share its destination.
  CharsWorld w;
  TestEvent& bridge = w.AddEvent(5, 5, 0);
  bridge.SpriteName.clear();
  bridge.SpriteIndex = 1;
  bridge.Id = 20;
  // This event is on layer 1 and the bridge on layer 0. Different layers would normally let them
  // share a tile, as the open star tile below shows.
  w.AddEvent(6, 5, 1);
  EXPECT_FALSE(bridge.CanMove(5, 5, 6, 5));
  bridge.SpriteIndex = 0;  // a star tile: open
  EXPECT_TRUE(bridge.CanMove(5, 5, 6, 5));
}

TEST(Passability, DirectionBitCountsSeamNeighboursAsAdjacent) {
  CharsWorld w(10, 10, MapRecord::kLoopBoth);
  TestEvent& e = w.AddEvent(0, 0);
  // The bits are 0 down, 1 left, 2 right and 3 up, unlike the directions Move takes; 4 stands for
  // the same tile or a diagonal. On the looping 10 by 10 map, x 9 to x 0 is a step right and gives
  // 2.
  struct {
    int x1, y1, x2, y2, bit;
  } cases[] = {{5, 5, 5, 6, 0}, {5, 5, 5, 4, 3}, {5, 5, 6, 5, 2}, {5, 5, 4, 5, 1}, {5, 5, 5, 5, 4},
               {5, 5, 6, 6, 4}, {9, 5, 0, 5, 2}, {0, 5, 9, 5, 1}, {5, 9, 5, 0, 0}, {5, 0, 5, 9, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(e.DirectionBit(c.x1, c.y1, c.x2, c.y2), c.bit)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

TEST(Passability, CollisionRulesBetweenPartyVehiclesAndEvents) {
  CharsWorld w;
  PartyCharacter& party = w.Party();
  TestEvent& e = w.AddEvent(1, 1);
  EXPECT_TRUE(party.CollidesWith(e, false));
  // The airship does not collide even while it is not flying, whereas the boat does.
  EXPECT_FALSE(party.CollidesWith(w.Vehicle(Vehicle::kAirship), false));
  EXPECT_TRUE(party.CollidesWith(w.Vehicle(Vehicle::kBoat), false));
  // The rule is not symmetric: the party is stopped by the boat, but the boat is not stopped by
  // the party.
  EXPECT_FALSE(w.Vehicle(Vehicle::kBoat).CollidesWith(party, false));
  e.DrawLayer = 0;
  EXPECT_FALSE(party.CollidesWith(e, false));
  e.DrawLayer = 1;
  // The party is now on layer 0 and the event on layer 1. Only the second argument, true for a
  // character showing a blocking tile, makes them collide.
  party.DrawLayer = 0;
  EXPECT_TRUE(party.CollidesWith(e, true)) << "a blocking tile character is blocked by same-level ones";
  // Flying takes precedence over that argument, so an event in the air blocks nothing here.
  e.Flying = true;
  EXPECT_FALSE(party.CollidesWith(e, true));
}

}  // namespace
}  // namespace veskan::test
