// SDL2 backend: the game window, its events, the clock and the error box.
#include <algorithm>
#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/Errors.h"
#include "base/Log.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlX11.h"

namespace veskan::platform {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// SDLK_c gives Key::A + 2. This relies on Key listing A to Z, Num0 to Num9 and F1 to F12 without
// gaps and in order.
Key TranslateKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_KP_0: return Key::Pad0;
    case SDLK_KP_1: return Key::Pad1;
    case SDLK_KP_2: return Key::Pad2;
    case SDLK_KP_3: return Key::Pad3;
    case SDLK_KP_4: return Key::Pad4;
    case SDLK_KP_5: return Key::Pad5;
    case SDLK_KP_6: return Key::Pad6;
    case SDLK_KP_7: return Key::Pad7;
    case SDLK_KP_8: return Key::Pad8;
    case SDLK_KP_9: return Key::Pad9;
    case SDLK_KP_PLUS: return Key::PadPlus;
    case SDLK_KP_MINUS: return Key::PadMinus;
    case SDLK_KP_MULTIPLY: return Key::PadTimes;
    case SDLK_KP_DIVIDE: return Key::PadDivide;
    case SDLK_KP_PERIOD: return Key::PadPoint;
    case SDLK_KP_ENTER: return Key::PadEnter;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LShift;
    case SDLK_RSHIFT: return Key::RShift;
    case SDLK_LCTRL: return Key::LCtrl;
    case SDLK_RCTRL: return Key::RCtrl;
    case SDLK_LALT: return Key::LAlt;
    case SDLK_RALT: return Key::RAlt;
    // PollEvent still reports such a key press, with Key::Unknown as its key.
    default: return Key::Unknown;
  }
}

// Spelled out case by case so that ControllerButton's numbering need not follow SDL's. Buttons
// without a counterpart give -1, which PollEvent drops.
int TranslateButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(ControllerButton::A);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(ControllerButton::B);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(ControllerButton::X);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(ControllerButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(ControllerButton::Back);
    case SDL_CONTROLLER_BUTTON_GUIDE: return static_cast<int>(ControllerButton::Guide);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(ControllerButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(ControllerButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(ControllerButton::RightStick);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(ControllerButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(ControllerButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(ControllerButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(ControllerButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(ControllerButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(ControllerButton::DpadRight);
    default: return -1;
  }
}

// Without a display SDL falls back to drivers that draw nowhere: the game would run unseen and
// never end. Asked for by name (SDL_VIDEODRIVER), they are what the user wants.
void RefuseInvisibleWindow() {
  // SDL can name its driver once video is initialised, so this must run after SDL_InitSubSystem.
  // No driver at all counts as an empty name and passes.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy" && name != "evdev") return;
  // A variable that is set but empty does not count as asking.
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return;
  // This is called from SdlVideo's constructor, and the destructor will not run after the throw,
  // so the subsystems are shut down here.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  throw UsageError(
      "no display found (neither DISPLAY nor WAYLAND_DISPLAY names one): play in a desktop session, or "
      "without a window with --headless (for example: veskan --headless --frames 600 --screenshot-at "
      "600:shot.png)");
}

// Shows a 320 by 240 picture in an SDL window and turns SDL's events into InputEvents. The
// renderer belongs to the window and the texture to the renderer, which fixes the order of
// creation and of destruction.
class SdlVideo final : public Video {
 public:
  explicit SdlVideo(const VideoOptions& options) : options_(options), zoom_(std::clamp(options.zoom, 1, 4)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    RefuseInvisibleWindow();
    window_ = SDL_CreateWindow("veskan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * zoom_,
                               240 * zoom_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    uint32_t flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Without a usable accelerated renderer the software one is tried, and that request leaves
    // vsync out.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it has to be set before the next line.
    // Later changes go through SetSmoothScaling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, options.smoothScaling ? "linear" : "nearest");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 320, 240);
    if (!texture_) throw std::runtime_error(std::string("cannot create the screen texture: ") + SDL_GetError());
    SDL_ShowCursor(SDL_DISABLE);
    // Comes last because it needs the window and zoom_. If full screen is refused, the game starts
    // in a window instead of failing.
    SetFullscreen(options.fullscreen);
  }
  ~SdlVideo() override {
    // Torn down from the inside out: destroying the renderer also frees its textures, so the
    // texture must go before it.
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }

  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

  // Uploads the picture, then draws it centred and as large as the scaling rule allows. `width`
  // and `height` affect the scaling alone; the upload fills the whole texture, so `pixels` must
  // hold 240 rows of at least 320 pixels.
  void Present(const uint16_t* pixels, int width, int height, int stride) override {
    // The stride is in pixels of two bytes each, while SDL wants the row length in bytes.
    SDL_UpdateTexture(texture_, nullptr, pixels, stride * 2);
    // Black fills the bars left around the picture.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outW = 0, outH = 0;
    // On a high-DPI screen the output can have more pixels than the window's nominal size, so the
    // scale is taken from the output.
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Keep the 4:3 picture whole; whole-number scales unless smooth scaling is asked for.
    double scale = std::min(static_cast<double>(outW) / width, static_cast<double>(outH) / height);
    // On a 1920 by 1080 output the scale is min(6, 4.5) = 4.5, cut to 4: a 1280 by 960 picture at
    // 320, 60. Smooth scaling keeps 4.5 and gives 1440 by 1080. Below 1 the fraction stays, as
    // cutting it would give a scale of 0 and no picture.
    if (!options_.smoothScaling && scale >= 1) scale = static_cast<int>(scale);
    SDL_Rect dst;
    dst.w = static_cast<int>(width * scale);
    dst.h = static_cast<int>(height * scale);
    dst.x = (outW - dst.w) / 2;
    dst.y = (outH - dst.h) / 2;
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
  }

  // The outcome can differ from the request; fullscreen_ holds what was achieved.
  void SetFullscreen(bool on) override {
    // Refused by the desktop: the window stays as it is, at its zoom.
    if (on && !DesktopCanShowFullscreen(window_)) {
      Log::WarnOnce("fullscreen", "this desktop has no window manager to show full screen; staying in a window");
      // From here a refused request is treated as a request to leave full screen. A window that is
      // not full screen returns early, so a size the player dragged it to is kept.
      on = false;
      if (!fullscreen_) return;
    }
    // Callers read Fullscreen() back: what SDL could not do is not claimed.
    fullscreen_ = SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0 ? on : false;
    // Applies the current zoom on leaving full screen, including one chosen while full screen was
    // on.
    if (!on) SDL_SetWindowSize(window_, 320 * zoom_, 240 * zoom_);
  }
  bool Fullscreen() const override { return fullscreen_; }
  // In full screen the zoom is just remembered; SetFullscreen(false) applies it later.
  void SetZoom(int zoom) override {
    zoom_ = std::clamp(zoom, 1, 4);
    if (!fullscreen_) SDL_SetWindowSize(window_, 320 * zoom_, 240 * zoom_);
  }
  // Two things depend on this: Present reads the option to choose between whole-number and free
  // scales, and the existing texture needs its filter changed directly because the hint affects
  // new textures.
  void SetSmoothScaling(bool on) override {
    options_.smoothScaling = on;
    SDL_SetTextureScaleMode(texture_, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  void SetVsync(bool on) override {
    options_.vsync = on;
    SDL_RenderSetVSync(renderer_, on ? 1 : 0);
  }
  int Zoom() const override { return zoom_; }

  // Takes events off SDL's queue until one means something to the game; `continue` inside the
  // switch moves on to the next event. False means the queue is empty. `out` is cleared before it
  // is filled, so no field is left over from an earlier event.
  bool PollEvent(InputEvent& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: out = {}; out.type = InputEvent::Type::Quit; return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // Drops the repeats a held key sends, so holding a key reports a single press.
          if (e.key.repeat) continue;
          out = {};
          out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
          out.key = TranslateKey(e.key.keysym.sym);
          out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
          return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          // The left and right mouse buttons are reported as logical codes 6 and 7, with no key or
          // controller button involved; other mouse buttons are skipped.
          int logical = e.button.button == SDL_BUTTON_LEFT ? 6 : e.button.button == SDL_BUTTON_RIGHT ? 7 : -1;
          if (logical < 0) continue;
          out = {};
          out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::LogicalDown : InputEvent::Type::LogicalUp;
          out.code = logical;
          return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
          // One controller is used at a time; others plugged in meanwhile are not opened. In this
          // event `which` is a device index, as SDL_GameControllerOpen expects.
          if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
          continue;
        case SDL_CONTROLLERDEVICEREMOVED:
          // Here `which` is an instance id, not an index, so it is compared with the open
          // controller's id. Unplugging a different controller changes nothing.
          if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
          }
          continue;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
          int b = TranslateButton(e.cbutton.button);
          if (b < 0) continue;
          out = {};
          out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
          out.code = b;
          return true;
        }
        case SDL_CONTROLLERAXISMOTION:
          // Of the axes, the left stick's two are passed on, X as code 0 and Y as 1. The value is
          // SDL's raw one, from -32768 to 32767, with no dead zone applied.
          if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) continue;
          out = {};
          out.type = InputEvent::Type::Axis;
          out.code = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
          out.value = e.caxis.value;
          return true;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Kept for Active() as well as reported, so callers can ask for the state without
            // following the events.
            active_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            out = {};
            out.type = active_ ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost;
            return true;
          }
          continue;
        default: continue;
      }
    }
    return false;
  }
  bool Active() const override { return active_; }

 private:
  // smoothScaling and vsync follow later changes; the zoom in use is zoom_, not the one in here.
  VideoOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Null while no controller is open.
  SDL_GameController* controller_ = nullptr;
  // Held within 1 to 4 by the constructor and SetZoom, and kept through full screen.
  int zoom_;
  bool fullscreen_ = false;
  bool active_ = true;
};

// The performance counter gives integer ticks, so the frame schedule does not drift over hours.
class SdlClock final : public Clock {
 public:
  SdlClock() : start_(SDL_GetPerformanceCounter()), freq_(SDL_GetPerformanceFrequency()) {}
  double NowMs() override {
    uint64_t ticks = SDL_GetPerformanceCounter() - start_;
    // Whole seconds are split off in integers and just the remainder is scaled, so precision holds
    // for large tick counts. At 1000000000 ticks a second, 2500000000 ticks give 2 * 1000 + 500 =
    // 2500 ms.
    return static_cast<double>(ticks / freq_) * 1000.0 + static_cast<double>(ticks % freq_) * 1000.0 / freq_;
  }
  void SleepMs(double ms) override {
    // The fraction is cut, so 2.7 asks for 2 ms, and anything under 1, negative values included,
    // returns at once. A caller that needs an exact moment has to check NowMs again.
    if (ms >= 1) SDL_Delay(static_cast<uint32_t>(ms));
  }

 private:
  uint64_t start_;
  uint64_t freq_;
};

class SdlMessageBox final : public MessageBox {
 public:
  void ShowError(const std::string& title, const std::string& text) override {
    // SDL turns these signals into quit events, which the box's own loop never reads: it would
    // outlive a kill or Ctrl+C. The error is on stderr already, so the signal may just end us.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    // There is no parent window, so the box does not depend on the game window having opened.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
  }
};

}  // namespace

// Throws if the video cannot be set up. The clock is made before the video, so its zero lies
// before the window opens and start-up time counts.
Platform CreateSdlPlatform(const VideoOptions& options) {
  Platform p;
  p.messageBox = std::make_unique<SdlMessageBox>();
  p.clock = std::make_unique<SdlClock>();
  p.video = std::make_unique<SdlVideo>(options);
  p.headless = false;
  return p;
}

}  // namespace veskan::platform
