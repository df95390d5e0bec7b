#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "app/RunMonitor.h"
#include "base/Errors.h"
#include "input/MultiInput.h"
#include "platform/headless/HeadlessPlatform.h"

namespace veskan {
namespace {

using test::Harness;

TEST(FramePacing, DueTimesFollowTheSixtyFrameScheduleAndReanchorEachSecond) {
  Harness h("pacing");
  Display& d = h.Display();
  d.ResetTiming();
  double start = d.Elapsed();
  // The first wait ends at once (frame 0 is due at the start), the k-th at 1000 (k - 1) / 60 ms.
  d.WaitFrame();
  EXPECT_NEAR(d.Elapsed() - start, 1.0, 1.0);
  for (int i = 0; i < 60; ++i) d.WaitFrame();
  EXPECT_NEAR(d.Elapsed() - start, 1000.0, 1.0);
  // A minute of frames would drift with a rounded period; re-anchoring every second keeps it exact.
  for (int i = 0; i < 3600; ++i) d.WaitFrame();
  EXPECT_NEAR(d.Elapsed() - start, 61000.0, 1.0);
  EXPECT_EQ(d.Lag(), -1);  // one frame ahead until the next wait
}

TEST(FramePacing, LagIsCountedAndResetBeyondTheMaximum) {
  Harness h("lag");
  Display& d = h.Display();
  d.ResetTiming();
  h.Clock().Advance(200);  // 12 frames behind
  EXPECT_EQ(d.Lag(), 12);
  EXPECT_TRUE(d.Lagging());
  d.WaitFrame();  // 12 is within the maximum of 20: no reset
  EXPECT_EQ(d.Lag(), 11);
  h.Clock().Advance(1000);
  d.WaitFrame();  // far beyond: the schedule restarts instead of catching up
  EXPECT_LE(d.Lag(), 0);
}

TEST(FrameLoop, SlowUpdatesSkipDrawingButNeverLogic) {
  Harness h("skip", {"--frames", "200"});
  test::ColourScene& title = h.Install(scTitle, 0x336699);
  // Every update takes 25 ms on a 16.7 ms budget.
  title.onUpdate = [&h](test::ColourScene&) { h.Clock().Advance(25); };
  h.form->Run();
  EXPECT_EQ(title.updates, 200 - 20);  // the first 20 frames wait out the reset
  EXPECT_LT(h.Display().PresentedFrames(), 150u);
}

TEST(FrameLoop, SceneSwitchRunsTheNewSceneInTheSameFrame) {
  Harness h("switch", {"--frames", "25"});
  test::ColourScene& title = h.Install(scTitle, 0xFF0000);
  test::ColourScene& gameOver = h.Install(scGameOver, 0x00FF00);
  std::vector<int> order;
  title.onUpdate = [&](test::ColourScene&) {
    order.push_back(h.form->Context().System->FrameCount);
    h.form->Context().System->CurrentScene = scGameOver;
  };
  gameOver.onUpdate = [&](test::ColourScene&) { order.push_back(-h.form->Context().System->FrameCount); };
  uint64_t presentedBefore = h.Display().PresentedFrames();
  gameOver.onUpdate = [&](test::ColourScene&) {
    order.push_back(-h.form->Context().System->FrameCount);
    h.Screen().Brightness = 100;
  };
  h.form->Run();
  ASSERT_GE(order.size(), 2u);
  // The switch is followed at once by the next scene's update, in the next pass, with no wait.
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[1], -2);
  EXPECT_EQ(h.Screen().Pixel(0, 0), 0x07E0);  // the game-over scene was drawn, not the title
  EXPECT_GT(h.Display().PresentedFrames(), presentedBefore);
}

TEST(FrameLoop, ResetSignalReturnsToTheTitle) {
  Harness h("reset", {"--frames", "60"});
  test::ColourScene& title = h.Install(scTitle, 0x0000FF);
  int resets = 0;
  title.onUpdate = [&](test::ColourScene& s) {
    if (s.updates == 5 && resets++ == 0) h.Display().Reset();
  };
  h.form->Run();
  EXPECT_EQ(resets, 1);
  // 20 reset frames, 5 updates (the fifth raises before its frame ends), 20 reset frames again,
  // then frames 45 to 60.
  EXPECT_EQ(title.updates, 5 + 16);
}

TEST(FrameLoop, TwoRunsGiveEqualFrameHashes) {
  auto run = [](const std::string& name) {
    std::string hashes = std::filesystem::temp_directory_path() / (name + ".hashes");
    Harness h(name, {"--frames", "120", "--seed", "7", "--frame-hashes", hashes});
    test::ColourScene& title = h.Install(scTitle, 0x808080);
    title.onUpdate = [](test::ColourScene& s) {
      if (s.updates == 10) s.HideScene(1);  // random block order from the seeded generator
      if (s.updates == 11) s.ShowScene(17);
    };
    h.form->Run();
    std::ifstream in(hashes);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string a = run("hashes-a"), b = run("hashes-b");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

platform::InputEvent KeyEvent(platform::Key key, bool down) {
  platform::InputEvent e;
  e.type = down ? platform::InputEvent::Type::KeyDown : platform::InputEvent::Type::KeyUp;
  e.key = key;
  return e;
}

// Runs frames as the frame loop does (present, then wait) and tells how many were shown and how
// much clock time they took.
struct FrameRun {
  uint64_t presented;
  double ms;
};
FrameRun RunFrames(Harness& h, int frames) {
  Display& d = h.Display();
  const uint64_t presented = d.PresentedFrames();
  const double start = d.Elapsed();
  for (int i = 0; i < frames; ++i) {
    d.Present();
    d.WaitFrame();
  }
  return {d.PresentedFrames() - presented, d.Elapsed() - start};
}

TEST(FastForward, RunsAFixedNumberOfFramesPerShownFrameAndKeepsShowing) {
  struct {
    int speed;
  } cases[] = {{4}, {16}};
  for (const auto& c : cases) {
    Harness h("ff" + std::to_string(c.speed));
    auto& video = static_cast<platform::HeadlessVideo&>(*h.platform.video);
    Display& d = h.Display();
    d.SetFastForwardSpeed(c.speed);
    d.ResetTiming();
    RunFrames(h, 60);
    video.Push(KeyEvent(platform::Key::Tab, true));
    d.WaitFrame();
    ASSERT_TRUE(d.FastForwarding());
    const int frames = 480 * c.speed / 4;
    const FrameRun run = RunFrames(h, frames);
    // Frames come speed at a time at the usual pace: never unbounded, never a frozen picture.
    EXPECT_NEAR(run.presented, static_cast<double>(frames) / c.speed, 1.0) << c.speed;
    EXPECT_NEAR(run.ms, frames / c.speed * 1000.0 / 60, 40.0) << c.speed;
    video.Push(KeyEvent(platform::Key::Tab, false));
    d.WaitFrame();
    EXPECT_FALSE(d.FastForwarding());
    const FrameRun normal = RunFrames(h, 60);
    EXPECT_EQ(normal.presented, 60u);
    EXPECT_NEAR(normal.ms, 1000.0, 40.0);
  }
}

TEST(FastForward, ToggleKeySwitchesItAndTheSpeedLabelShowsForASecond) {
  Harness h("fftoggle");
  auto& video = static_cast<platform::HeadlessVideo&>(*h.platform.video);
  Display& d = h.Display();
  d.ResetTiming();
  EXPECT_FALSE(d.SpeedOverlayShown());
  video.Push(KeyEvent(d.Keys.FastForwardToggle, true));
  video.Push(KeyEvent(d.Keys.FastForwardToggle, false));
  d.WaitFrame();
  EXPECT_TRUE(d.FastForwarding()) << "a toggle stays on after the key is released";
  EXPECT_TRUE(d.SpeedOverlayShown());
  // Tab held and released while toggled on changes nothing.
  video.Push(KeyEvent(platform::Key::Tab, true));
  video.Push(KeyEvent(platform::Key::Tab, false));
  const ScreenBoard before = d.ScreenBoard;
  RunFrames(h, 4 * 70);  // 70 shown frames: more than a second
  EXPECT_TRUE(d.FastForwarding());
  EXPECT_FALSE(d.SpeedOverlayShown());
  EXPECT_EQ(HashBoard(d.ScreenBoard), HashBoard(before)) << "the label is drawn on the shown copy only";
  video.Push(KeyEvent(d.Keys.FastForwardToggle, true));
  d.WaitFrame();
  EXPECT_FALSE(d.FastForwarding());
  EXPECT_TRUE(d.SpeedOverlayShown());
}

TEST(BoardHash, DiffersForDifferentPictures) {
  ScreenBoard a(320, 240), b(320, 240);
  EXPECT_EQ(HashBoard(a), HashBoard(b));
  b.FillRect({5, 5, 6, 6}, 0xFFFFFF);
  EXPECT_NE(HashBoard(a), HashBoard(b));
}

}  // namespace
}  // namespace veskan
