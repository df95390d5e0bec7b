// The battle animation shown on the map: started by its command on a character, played for two
// game frames per animation frame, waited for when asked, and kept or stopped by a loaded save.
#include <gtest/gtest.h>

#include "MapScriptFixture.h"
#include "ScriptFixture.h"
#include "base/Errors.h"
#include "data/AnimationRecord.h"
#include "game/SystemState.h"
#include "graphics/ScreenEffects.h"
#include "map/MapAnimation.h"
#include "save/SaveFile.h"

namespace veskan::test {
namespace {

constexpr uint8_t kAutorun = EventPageRecord::kTriggerAutorun;
constexpr int kFrames = 6;

struct MapAnimationFixture : ScriptFixture {
  explicit MapAnimationFixture(const std::string& name) : ScriptFixture("map-animation-" + name) {
    AnimationRecord& a = world->Database->Animations.FindOrCreate(1);
    a.Frames.ResetToCount(kFrames);
  }
  // An autorun event that shows animation 1 on `target`, then sets variable 1 to 1 and erases
  // itself.
  void ShowOn(int32_t target, bool wait) {
    AddEvent(
        2, 2,
        {{kAutorun,
          {Cmd(11210, 0, {1, target, wait ? 1 : 0, 0}), Cmd(10220, 0, {0, 1, 1, 0, 0, 1}), Cmd(12320)}}});
    Enter();
  }
  ScreenEffects& Screen() { return *Game().Screen; }
};

TEST(MapAnimation, PlaysTwoGameFramesPerFrameOnItsTarget) {
  MapAnimationFixture f("plays");
  f.ShowOn(10001, false);
  f.RunFrames(1);
  ASSERT_TRUE(f.Screen().AnimationPlaying);
  EXPECT_EQ(f.Screen().AnimationTarget, 10001);
  int frames = 1;
  while (f.Screen().AnimationPlaying && frames < 100) {
    f.RunFrames(1);
    ++frames;
  }
  // Started in the first frame, stepped from the second: 2 n steps.
  EXPECT_EQ(frames, 2 * kFrames + 1);
  EXPECT_EQ(f.Game().System->GetVariable(1), 1);
}

TEST(MapAnimation, TheWaitFlagHoldsTheEventUntilItHasPlayed) {
  MapAnimationFixture f("waits");
  f.ShowOn(10001, true);
  f.RunFrames(2 * kFrames);
  EXPECT_EQ(f.Game().System->GetVariable(1), 0);
  f.RunFrames(2);
  EXPECT_EQ(f.Game().System->GetVariable(1), 1);
}

TEST(MapAnimation, AMissingEventTargetRaisesItsMessage) {
  MapAnimationFixture f("missing");
  f.ShowOn(77, false);
  try {
    f.RunFrames(1);
    ADD_FAILURE() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Event script referenced an event that does not exist.");
  }
  EXPECT_FALSE(f.Screen().AnimationPlaying);
}

TEST(MapAnimation, ALoadedSaveKeepsItsAnimationOnlyWhileTheTargetExists) {
  struct Case {
    int32_t target;
    bool keeps;
  } cases[] = {{10001, true}, {10003, true}, {1, true}, {42, false}};
  for (const Case& c : cases) {
    MapScriptFixture f("map-animation-save-" + std::to_string(c.target));
    f.game.database.Animations.FindOrCreate(1).Frames.ResetToCount(kFrames);
    f.AddMap(1, 20, 15, [](MapRecord& unit) { PutEvent(unit, 3, 3, 0, {}); });
    f.Start(1, 5, 5);
    f.RunFrames(1);
    ScreenEffects& screen = *f.Game().Screen;
    screen.AnimationId = 1;
    screen.AnimationTarget = c.target;
    screen.AnimationCounter = 3;
    screen.AnimationPlaying = true;
    const std::string bytes = f.Game().SaveData->Encode(0);
    screen.AnimationPlaying = false;
    ASSERT_NO_THROW(f.Game().SaveData->Parse(bytes, "Save01.lsd")) << c.target;
    EXPECT_EQ(f.Game().Screen->AnimationPlaying, c.keeps) << c.target;
    if (c.keeps) {
      EXPECT_EQ(f.Game().Screen->AnimationCounter, 3);
    }
    // The game goes on: the kept animation plays to its end.
    f.RunFrames(2 * kFrames);
    EXPECT_FALSE(f.Game().Screen->AnimationPlaying);
  }
}

}  // namespace
}  // namespace veskan::test
