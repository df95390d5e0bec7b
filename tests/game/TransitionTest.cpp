/*
 * Runs scene transitions against a test display and judges them by the ticks they take, the pixels
 * they leave and the screen's brightness. Each test builds a fresh rig with one blue scene, then
 * hides or shows it; these calls return only when the transition is over. A hide ends at
 * brightness 0 and a show at 100, so a show normally follows a hide, and one over a visible screen
 * cross-fades instead. The display's OnTick hook lets a test look at the screen or send input
 * while a transition is still running.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/ShellHarness.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

using test::ColourScene;
using test::Harness;

// The scene's 0x0000FF in 16-bit form: the blue byte 255 keeps its top five bits, 31, which is
// 0x1F.
constexpr uint16_t kBlue565 = 0x001F;

struct TransitionRig {
  explicit TransitionRig(const std::string& name) : h(name), scene(h.Install(scTitle, 0x0000FF)) {
    h.form->Context().System->CurrentScene = scTitle;
  }
  // Counts the ticks that pass while f runs, so f must contain the whole transition.
  uint64_t Frames(const std::function<void()>& f) {
    uint64_t before = h.Display().Tick();
    f();
    return h.Display().Tick() - before;
  }
  bool ScreenIs(uint16_t colour) {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        if (h.Screen().Pixel(x, y) != colour) return false;
    return true;
  }
  Harness h;
  // Refers to the scene installed in h. It has to stay declared after h, because members are
  // initialised in that order.
  ColourScene& scene;
};

TEST(Transitions, FadeOutAndInTakeThirtyFourFramesEach) {
  TransitionRig r("fade");
  EXPECT_EQ(r.Frames([&] { r.scene.HideScene(0); }), 34u);
  EXPECT_EQ(r.h.Screen().Brightness, 0);
  EXPECT_TRUE(r.ScreenIs(0));
  EXPECT_EQ(r.Frames([&] { r.scene.ShowScene(0); }), 34u);
  EXPECT_EQ(r.h.Screen().Brightness, 100);
  EXPECT_TRUE(r.ScreenIs(kBlue565));
}

TEST(Transitions, ShowOverAVisibleScreenCrossFadesToTheExactNewPicture) {
  TransitionRig r("crossfade");
  // Painting red without hiding first leaves the brightness up, which selects the cross-fade with
  // 41 ticks instead of the fade-in with 34.
  r.h.Screen().FillRect({0, 0, 320, 240}, 0xFF0000);
  EXPECT_EQ(r.Frames([&] { r.scene.ShowScene(0); }), 41u);
  EXPECT_TRUE(r.ScreenIs(kBlue565));
}

TEST(Transitions, EveryTypeHidesToBlackAndShowsTheScene) {
  for (int type = 1; type <= 19; ++type) {
    TransitionRig r("type" + std::to_string(type));
    uint64_t hide = r.Frames([&] { r.scene.HideScene(type); });
    // Type 19 switches at once and takes no tick; the other 18 types take 41.
    EXPECT_EQ(hide, type == 19 ? 0u : 41u) << type;
    EXPECT_EQ(r.h.Screen().Brightness, 0) << type;
    uint64_t show = r.Frames([&] { r.scene.ShowScene(type); });
    EXPECT_EQ(show, type == 19 ? 0u : 41u) << type;
    EXPECT_EQ(r.h.Screen().Brightness, 100) << type;
    // Full-frame types end on their last composed step; every other type has laid the new
    // picture completely.
    if (type != 16 && type != 17 && type != 18) {
      EXPECT_TRUE(r.ScreenIs(kBlue565)) << type;
    }
  }
}

TEST(Transitions, RandomBlocksCoverEveryBlockExactlyOnce) {
  TransitionRig r("blocks");
  // Hiding copies black blocks from the empty target onto a blue screen.
  r.scene.Draw();
  std::set<int> seen;
  int step = 0;
  // The screen is 80 by 60 blocks of 4 by 4 pixels, 4800 in all, and one pixel stands for each
  // block. At 120 new blocks a step, 40 steps cover them exactly. A block chosen twice would leave
  // the count short, for example 239 instead of 240 after step 2.
  r.h.Display().OnTick = [&](uint64_t) {
    ++step;
    int black = 0;
    for (int by = 0; by < 60; ++by)
      for (int bx = 0; bx < 80; ++bx)
        if (r.h.Screen().Pixel(bx * 4, by * 4) == 0) ++black;
    if (step <= 40) {
      EXPECT_EQ(black, 120 * step);
    }
  };
  r.scene.HideScene(1);
  EXPECT_EQ(step, 41);
}

TEST(Transitions, UnknownTypeWaitsFortyOneFramesWithoutChange) {
  TransitionRig r("unknown");
  r.h.Screen().FillRect({0, 0, 320, 240}, 0xFF0000);
  EXPECT_EQ(r.Frames([&] { r.scene.RunTransition(TransitionDirection::Show, 25); }), 41u);
  EXPECT_TRUE(r.ScreenIs(0xF800));
  // Hiding still ends in darkness when the type draws nothing, so the brightness does not depend
  // on the type being known.
  EXPECT_EQ(r.Frames([&] { r.scene.HideScene(25); }), 41u);
  EXPECT_EQ(r.h.Screen().Brightness, 0);
}

TEST(Transitions, KeysPressedDuringAFadeAreSwallowed) {
  TransitionRig r("swallow");
  // Sends key-downs while the fade is running. After the Poll() that follows, the key must not
  // count as pressed, or the press would act on whatever comes after the fade.
  r.h.Display().OnTick = [&](uint64_t tick) {
    if (tick == r.h.Display().Tick()) {
      platform::InputEvent e;
      e.type = platform::InputEvent::Type::LogicalDown;
      e.code = liDecision;
      r.h.form->Context().Input->HandleEvent(e);
    }
  };
  r.scene.HideScene(0);
  r.h.form->Context().Input->Poll();
  EXPECT_FALSE(r.h.form->Context().Input->IsPressed(liDecision));
}

TEST(Transitions, FlashTakesTwentyFramesAndEndsAtNormalBrightness) {
  TransitionRig r("flash");
  EXPECT_EQ(r.Frames([&] { r.scene.FlashScene(); }), 20u);
  EXPECT_EQ(r.h.Screen().Brightness, 100);
}

}  // namespace
}  // namespace veskan
