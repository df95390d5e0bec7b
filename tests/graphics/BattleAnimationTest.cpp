// The timing tables of a battle animation and the clock that plays it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/AnimationRecord.h"
#include "graphics/AnimationGraphic.h"

namespace veskan {
namespace {

// In the tables below, scope 2 flashes the screen, 1 the target and 0 neither.
struct TimingSpec {
  int32_t frame;
  uint8_t scope;
  int32_t level;
  int32_t shake;
};

// An animation of `frames` frames with these timings (all flashes red 31, green 0, blue 0).
std::unique_ptr<AnimationRecord> Animation(int frames, std::vector<TimingSpec> timings) {
  auto owned = std::make_unique<AnimationRecord>();
  AnimationRecord& a = *owned;
  a.Reset();
  a.Frames.ResetToCount(frames);
  // Timings keep the order of the list, which decides the result when two of them write the same
  // frames.
  for (const TimingSpec& t : timings) {
    AnimationTimingRecord& item = a.Timings.Append();
    item.Frame = t.frame;
    item.FlashScope = t.scope;
    item.FlashRed = 31;
    item.FlashGreen = item.FlashBlue = 0;
    item.FlashLevel = t.level;
    item.Shake = t.shake;
  }
  return owned;
}

// Collects the flash levels of frames 0 to count - 1, from the screen's table or the target's.
std::vector<int> Levels(const AnimationGraphic& g, bool screen, int count) {
  std::vector<int> out;
  for (int f = 0; f < count; ++f) out.push_back((screen ? g.ScreenFlash(f) : g.TargetFlash(f)).Level);
  return out;
}

// A flash starts one frame before its timing and drops by a sixth of its level per frame. Level 12
// at frame 3 gives 14 at frame 2, then 12, 10, 8, 6 and 4. Level 30 at frame 1 would start at 35,
// which comes out as 31. At frame 0 the first of the six values falls before the table and is
// lost, so the row begins with 30.
TEST(BattleAnimationTables, AFlashFadesOverSixFramesFromItsTiming) {
  struct Case {
    const char* name;
    std::vector<TimingSpec> timings;
    bool screen;
    std::vector<int> levels;
  } cases[] = {
      {"screen flash at frame 1, level 30", {{1, 2, 30, 0}}, true, {31, 30, 25, 20, 15, 10, 0, 0}},
      {"target flash at frame 3, level 12", {{3, 1, 12, 0}}, false, {0, 0, 14, 12, 10, 8, 6, 4}},
      {"the later of two timings on one frame decides",
       {{2, 1, 31, 0}, {2, 1, 6, 0}},
       false,
       {0, 7, 6, 5, 4, 3, 2, 0}},
      // Frames 0 and below reach before the first frame: only what lies inside is written.
      {"a timing at frame 0", {{0, 2, 30, 0}}, true, {30, 25, 20, 15, 10, 0, 0, 0}},
      {"a timing far below frame 0", {{-40, 2, 30, 0}}, true, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = Animation(4, c.timings);
    AnimationGraphic g;
    g.SetAnimation(a.get(), false, false);
    EXPECT_EQ(Levels(g, c.screen, 8), c.levels);
    // The table of the other scope must stay empty, so a flash cannot land in both.
    EXPECT_EQ(Levels(g, !c.screen, 8), std::vector<int>(8, 0));
  }
}

TEST(BattleAnimationTables, ShakesFollowTheirTimingsAndALaterOneClearsOverlaps) {
  // A shake also starts one frame early: the timing at frame 1 fills from index 0. The one at
  // frame 4 has strength 0 and overwrites from index 3 on, which leaves three shaking frames.
  const auto a = Animation(10, {{1, 0, 0, 2}, {4, 0, 0, 0}});
  AnimationGraphic g;
  g.SetAnimation(a.get(), false, false);
  std::vector<int> shakes;
  for (int f = 0; f < 10; ++f) shakes.push_back(g.Shake(f));
  EXPECT_EQ(shakes, (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
  // Outside the table nothing shakes or flashes.
  EXPECT_EQ(g.Shake(-1), 0);
  EXPECT_EQ(g.Shake(1000), 0);
  EXPECT_EQ(g.ScreenFlash(-3).Level, 0);
}

TEST(BattleAnimationClock, TenFramesLastTwentyGameFramesWithSoundsOnOddCounters) {
  AnimationClock clock{0, 10};
  std::vector<int> shown, sounds;
  int steps = 0;
  while (true) {
    // The counter advances before it is read, so the first frame shown belongs to counter 1.
    ++clock.Counter;
    ++steps;
    // Step 20 ends the loop before anything is recorded. Only counters 1 to 19 show a frame, with
    // frame 9 at counter 19, and the ten odd ones among them are due for a sound.
    if (clock.Done()) break;
    shown.push_back(clock.Frame());
    if (clock.SoundDue()) sounds.push_back(clock.Counter);
  }
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), 9);
  // The sound of timing frame f plays at counter 2 f - 1, on animation frame f - 1.
  EXPECT_EQ(sounds, (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
}

TEST(BattleAnimationTables, ShortDurationIsTheLastTimingCappedAtTwenty) {
  struct Case {
    std::vector<TimingSpec> timings;
    // No timings give 0, timings at 3 and 7 give 7, and one at 45 is cut to 20. The animation's
    // own 5 frames play no part.
    int duration;
  } cases[] = {{{}, 0}, {{{3, 0, 0, 0}, {7, 0, 0, 0}}, 7}, {{{45, 0, 0, 0}}, 20}};
  for (const Case& c : cases) {
    const auto a = Animation(5, c.timings);
    AnimationGraphic g;
    g.SetAnimation(a.get(), false, false);
    EXPECT_EQ(g.ShortDuration(), c.duration);
  }
}

}  // namespace
}  // namespace veskan
