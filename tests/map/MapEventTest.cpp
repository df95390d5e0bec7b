/*
 * Checks how a map's events come out of their records: which page is shown, what the event takes
 * from it, and how it then moves. Each test writes event and page records into the fixture's map
 * unit and calls CreateEvents, which turns them into the runtime events the checks read. Frames
 * then updates those events, and movement is judged by the positions collected on the way. The
 * records are complete before CreateEvents runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MapFixtures.h"
#include "data/EventRecord.h"
#include "map/MapEvent.h"

namespace veskan::test {
namespace {

// A 20 x 15 open map whose events are made from the map unit as a map load makes them.
struct EventFixture {
  EventFixture() {
    map.Tileset().LowerFlags.fill(15);
    map.Tileset().UpperFlags.fill(15);
    map.Map().Tileset = &map.Tileset();
    map.world->Characters->Party->MapId = 1;
    map.Unit().SetId(1);
  }
  // The tests finish one event's page before they add the next event, so no page reference has to
  // outlive a later Append.
  EventRecord& AddEvent(int x, int y) {
    EventRecord& e = map.Unit().Events.Append();
    e.X = x;
    e.Y = y;
    e.Pages.Clear();  // a new event comes with a page of its own
    return e;
  }
  // The index counts from 0 in the map's list and is not the event's id. There is nothing to index
  // until CreateEvents has run, and the cast relies on the list holding MapEvent objects.
  MapEvent& Event(int i) { return static_cast<MapEvent&>(*map.Map().Events[static_cast<size_t>(i)]); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      for (auto& e : map.Map().Events) e->Update();
  }
  MapFixture map;
};

// Only the codes are filled in. The patrol test expects a route made this way to go round by
// itself.
MoveRoute Route(std::vector<int32_t> codes) {
  MoveRoute r;
  for (int32_t c : codes) {
    MoveCommand item;
    item.Code = c;
    r.Commands.push_back(item);
  }
  return r;
}

TEST(MapEvents, TheHighestPageThatNeedsNothingIsShown) {
  struct Case {
    const char* what;
    std::vector<uint8_t> conditionFlags;  // one per page, ids 1..n
    // Page ids count from 1, and 0 means that no page is shown.
    int page;
  };
  const Case cases[] = {
      {"a single plain page", {0}, 1},
      {"the higher of two plain pages", {0, 0}, 2},
      {"a page asking for a switch is passed over", {0, EventPageCondition::kSwitchA}, 1},
      {"pages whose conditions fail leave no page", {EventPageCondition::kItem, EventPageCondition::kHero}, 0},
      {"no pages at all", {}, 0},
  };
  for (const Case& c : cases) {
    EventFixture f;
    EventRecord& e = f.AddEvent(3, 4);
    for (size_t i = 0; i < c.conditionFlags.size(); ++i) {
      EventPageRecord& p = e.Pages.Append();
      p.Condition.Flags = c.conditionFlags[i];
      // The name carries the page's id, so the sprite check shows whose look the event took and
      // not just which id it reports.
      p.SpriteName = "page" + std::to_string(p.Id);
    }
    f.map.Map().CreateEvents();
    ASSERT_EQ(f.map.Map().Events.size(), 1u);
    MapEvent& ev = f.Event(0);
    EXPECT_EQ(ev.PageId(), c.page) << c.what;
    EXPECT_EQ(ev.EventId(), e.Id);
    EXPECT_EQ(ev.X, 3);
    EXPECT_EQ(ev.Y, 4);
    if (c.page > 0) {
      EXPECT_EQ(ev.SpriteName, "page" + std::to_string(c.page)) << c.what;
      EXPECT_FALSE(ev.Through) << c.what;
    } else {
      EXPECT_FALSE(ev.HasActivePage());
      EXPECT_EQ(ev.PageTrigger(), Character::kNoPage);
      EXPECT_TRUE(ev.Through) << "an event without a page lets everything pass";
    }
  }
}

TEST(MapEvents, ThePageGivesLookLayerAndMovement) {
  EventFixture f;
  EventPageRecord& p = f.AddEvent(5, 5).Pages.Append();
  p.SpriteName = "";
  // Here the index is an upper tile's number: 7 comes back as TileSprite 7 and, from the passage
  // query, as cell id 10000 + 7 = 10007.
  p.SpriteIndex = 7;
  p.SpriteDirection = Character::kLeft;
  p.SpritePattern = 2;
  p.SpriteTransparent = 1;
  p.Layer = MapCharacter::kLayerBelow;
  p.AnimationType = Character::kAnimFixed;
  p.MoveSpeed = 9;  // out of range: clamped
  // Below the range: raised to 1, as the speed above is lowered to 6.
  p.MoveFrequency = 0;
  p.Trigger = EventPageRecord::kTriggerHeroTouch;
  f.map.Map().CreateEvents();
  const MapEvent& e = f.Event(0);
  EXPECT_EQ(e.TileSprite(), 7) << "a page without a sheet shows an upper tile";
  EXPECT_EQ(e.Facing, Character::kLeft);
  EXPECT_EQ(e.Pattern, 2) << "a fixed animation takes the page's pattern";
  EXPECT_TRUE(e.FixedDirection);
  EXPECT_EQ(e.Transparency, 3);
  EXPECT_EQ(e.Layer(), MapCharacter::kLayerBelow);
  EXPECT_EQ(e.Speed, 6);
  EXPECT_EQ(e.Frequency, 1);
  EXPECT_EQ(e.PageTrigger(), EventPageRecord::kTriggerHeroTouch);
  // A below-layer tile event is a tile of the map to passage.
  EXPECT_EQ(f.map.Map().TileEventAt(5, 5, 0), 10007);
}

TEST(MapEvents, CustomRoutesRepeatAndJump) {
  EventFixture f;
  EventPageRecord& patrol = f.AddEvent(2, 2).Pages.Append();
  patrol.SpriteName = "walker";
  patrol.MoveType = EventPageRecord::kMoveCustom;
  patrol.MoveFrequency = 8;
  patrol.MoveRoute = Route({1, 1, 1, 23, 3, 3, 3});
  EventPageRecord& jumper = f.AddEvent(2, 6).Pages.Append();
  jumper.SpriteName = "walker";
  jumper.MoveType = EventPageRecord::kMoveCustom;
  jumper.MoveFrequency = 8;
  // The steps between 24 and 25 add up to one jump, so X goes from 2 straight to 4 and 3 must not
  // turn up in the list.
  jumper.MoveRoute = Route({24, 1, 1, 25, 24, 3, 3, 25});
  f.map.Map().CreateEvents();
  MapEvent& a = f.Event(0);
  MapEvent& b = f.Event(1);
  std::vector<int32_t> patrolXs{a.X}, jumperXs{b.X};
  bool jumped = false;
  for (int frame = 0; frame < 600; ++frame) {
    f.Frames(1);
    // X keeps its value for several frames, so only changes are noted; the list begins with the
    // start column.
    if (patrolXs.back() != a.X) patrolXs.push_back(a.X);
    if (jumperXs.back() != b.X) jumperXs.push_back(b.X);
    jumped |= b.Jumping;
  }
  // The start plus two rounds of six column changes, 2 to 5 and back, makes 1 + 6 + 6 = 13
  // entries.
  ASSERT_GE(patrolXs.size(), 13u) << "at least two rounds";
  const std::vector<int32_t> round{2, 3, 4, 5, 4, 3, 2, 3, 4, 5, 4, 3, 2};
  EXPECT_EQ(std::vector<int32_t>(patrolXs.begin(), patrolXs.begin() + 13), round);
  EXPECT_EQ(a.Y, 2);
  EXPECT_EQ(a.Facing, a.Direction);
  ASSERT_GE(jumperXs.size(), 4u);
  EXPECT_EQ(std::vector<int32_t>(jumperXs.begin(), jumperXs.begin() + 4), (std::vector<int32_t>{2, 4, 2, 4}))
      << "two tiles a jump, there and back";
  EXPECT_TRUE(jumped);
}

TEST(MapEvents, RandomWalkersStayWhereTheyMayWalkAndFixedOnesStay) {
  EventFixture f;
  // A ring of blocking lower tiles around (10, 7), one tile inside it.
  for (int y = 5; y <= 9; ++y)
    for (int x = 8; x <= 12; ++x)
      if (y == 5 || y == 9 || x == 8 || x == 12) f.map.SetLower(x, y, 5002);
  // Cell id 5002 is ordinary tile 2, whose flags sit at entry 18 + 2. Clearing them closes the
  // ring, while the 5001 floor, one entry lower, stays open.
  f.map.Tileset().LowerFlags[18 + 2] = 0;
  f.map.Tileset().UpperFlags[0] = 0x1F;  // the empty upper tile leaves passage to the lower one
  f.map.Rebuild();
  f.map.Map().Tileset = &f.map.Tileset();
  EventPageRecord& walker = f.AddEvent(10, 7).Pages.Append();
  walker.SpriteName = "walker";
  walker.MoveType = EventPageRecord::kMoveRandom;
  walker.MoveFrequency = 8;
  EventPageRecord& still = f.AddEvent(2, 2).Pages.Append();
  still.SpriteName = "walker";
  f.map.Map().CreateEvents();
  bool moved = false;
  for (int frame = 0; frame < 2000; ++frame) {
    f.Frames(1);
    const MapEvent& w = f.Event(0);
    // The ring covers columns 8 to 12 and rows 5 to 9, which leaves 9 to 11 and 6 to 8 free.
    // Checking in each frame catches a step out that a later step back would hide.
    ASSERT_GE(w.X, 9);
    ASSERT_LE(w.X, 11);
    ASSERT_GE(w.Y, 6);
    ASSERT_LE(w.Y, 8);
    moved |= w.X != 10 || w.Y != 7;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(f.Event(1).X, 2);
  EXPECT_EQ(f.Event(1).Y, 2);
}

}  // namespace
}  // namespace veskan::test
