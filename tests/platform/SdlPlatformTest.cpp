// The SDL backend on SDL's off-screen driver: key, mouse and controller events arrive translated.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Platform.h"

// The system's graphics stack under SDL keeps allocations until exit that the leak checker would
// report; our own code is leak-checked by every other test program.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace veskan::platform {
namespace {

// Each test gets its own platform. Input is put into SDL's event queue and read back through the
// video interface, which does the translation under test.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before the platform is created, since SDL picks its video driver when video
    // starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      VideoOptions options;
      options.fullscreen = false;
      options.zoom = 1;
      options.vsync = false;
      platform_ = CreateSdlPlatform(options);
    } catch (const std::exception& e) {
      // A skip in SetUp keeps the test body from running, so no test touches a platform that was
      // not created.
      GTEST_SKIP() << "no SDL video here: " << e.what();
    }
  }

  void PushKey(SDL_Keycode key, bool down, uint16_t mod = KMOD_NONE) {
    // Zeroed so that the repeat count is 0 and the event passes as a real key press.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  // Reads until the queue is empty, so one call leaves nothing over for the next case.
  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> out;
    InputEvent e;
    while (platform_.video->PollEvent(e)) out.push_back(e);
    return out;
  }

  Platform platform_;
};

TEST_F(SdlPlatformTest, KeysArriveAsOurOwnCodes) {
  struct Case { SDL_Keycode sdl; Key key; } cases[] = {
      {SDLK_z, Key::Z}, {SDLK_RETURN, Key::Return}, {SDLK_KP_4, Key::Pad4}, {SDLK_F12, Key::F12},
      {SDLK_LSHIFT, Key::LShift}, {SDLK_7, Key::Num7}, {SDLK_KP_PLUS, Key::PadPlus}, {SDLK_UP, Key::Up},
  };
  for (const Case& c : cases) {
    PushKey(c.sdl, true);
    PushKey(c.sdl, false);
    auto events = Drain();
    // Fatal on a wrong count, because the checks below index into the list.
    ASSERT_EQ(events.size(), 2u) << KeyName(c.key);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, c.key);
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyUp);
  }
}

TEST_F(SdlPlatformTest, AltIsReportedAndAutoRepeatIsDropped) {
  PushKey(SDLK_RETURN, true, KMOD_LALT);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_z;
  // A nonzero count marks a press generated by a key being held. It is dropped, which leaves
  // Return as the single event.
  repeat.key.repeat = 1;
  SDL_PushEvent(&repeat);
  auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].alt);
}

// The three devices arrive as different event types but share the code field, so its meaning
// depends on the type. Events keep the order in which they were pushed.
TEST_F(SdlPlatformTest, MouseButtonsAndControllerEvents) {
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  SDL_PushEvent(&click);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  SDL_PushEvent(&button);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  axis.caxis.value = -20000;
  SDL_PushEvent(&axis);
  auto events = Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEvent::Type::LogicalDown);
  EXPECT_EQ(events[0].code, 7);  // the right mouse button's logical input
  EXPECT_EQ(events[1].type, InputEvent::Type::ButtonDown);
  EXPECT_EQ(events[1].code, static_cast<int>(ControllerButton::B));
  EXPECT_EQ(events[2].type, InputEvent::Type::Axis);
  // The left stick's vertical axis is number 1 in SDL. The value comes through unscaled and with
  // its sign, and no dead zone is applied to it here.
  EXPECT_EQ(events[2].code, 1);
  EXPECT_EQ(events[2].value, -20000);
}

TEST_F(SdlPlatformTest, PresentsAndSwitchesModes) {
  std::vector<uint16_t> pixels(320 * 240, 0xF800);
  platform_.video->Present(pixels.data(), 320, 240, 320);
  // The platform started with zoom 1 in a window, so both calls are real changes. The second
  // Present checks that a frame can still be drawn after them.
  platform_.video->SetZoom(2);
  EXPECT_EQ(platform_.video->Zoom(), 2);
  platform_.video->SetFullscreen(true);
  EXPECT_TRUE(platform_.video->Fullscreen());
  platform_.video->Present(pixels.data(), 320, 240, 320);
}

}  // namespace
}  // namespace veskan::platform
