// An event whose step is blocked: it keeps facing the way it faced, unless it walked into the
// party and so started, when it keeps facing the party for as long as its event runs.
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace veskan::test {
namespace {

TEST(BlockedMove, AnEventStartedByWalkingIntoThePartyKeepsFacingIt) {
  struct Case {
    const char* what;
    int partyX;  // -1: no party in the way (the map's edge blocks)
    int eventX;
    bool starts;
    uint8_t facing;  // while blocked (and, when started, while the event runs)
  } cases[] = {
      {"the party blocks and the touch starts the event", 6, 5, true, Character::kRight},
      {"the map's edge blocks: the old facing comes back", -1, 19, false, Character::kDown},
  };
  for (const Case& c : cases) {
    ScriptFixture f("blocked-move");
    // Facing down, walking sideways: the first decision turns it right, into the party or the edge.
    EventRecord& e =
        f.AddEvent(c.eventX, 5, {{EventPageRecord::kTriggerEventTouch, {Cmd(11410, 0, {50}), Cmd(12320)}}});
    EventPageRecord& page = e.Pages.LookupById(1);
    page.Layer = 1;
    page.MoveType = EventPageRecord::kMoveHorizontal;
    page.MoveFrequency = 8;
    page.SpriteDirection = Character::kDown;
    f.Enter();
    f.Party().X = c.partyX >= 0 ? c.partyX : 2;
    f.Party().Y = c.partyX >= 0 ? 5 : 10;
    f.RunFrames(3);
    const MapEvent& event = f.Event(1);
    EXPECT_EQ(event.X, c.eventX) << c.what;
    EXPECT_EQ(event.Running, c.starts) << c.what;
    EXPECT_EQ(event.Facing, c.facing) << c.what;
    if (!c.starts) continue;
    // Five seconds of waiting in its own event: still facing the party.
    f.RunFrames(200);
    EXPECT_TRUE(f.Event(1).Running) << c.what;
    EXPECT_EQ(f.Event(1).Facing, c.facing) << c.what;
  }
}

}  // namespace
}  // namespace veskan::test
