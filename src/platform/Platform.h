#pragma once
// The one seam between the engine and the machine. Everything outside src/platform/ talks to
// these interfaces only; each has an SDL2 backend for the player and a headless one for tests,
// tools and benchmarks.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Keys.h"

namespace veskan::platform {

// What the devices report between two frames.
struct InputEvent {
  enum class Type : uint8_t {
    KeyDown,        // key: a physical key (Keys.h)
    KeyUp,
    LogicalDown,    // code: a logical input 0..24, from scripted input
    LogicalUp,
    ButtonDown,     // code: a controller button (ControllerButton)
    ButtonUp,
    Axis,           // code: 0 x, 1 y; value -32768..32767
    FocusGained,
    FocusLost,
    Quit,           // the window was closed
  };
  Type type = Type::Quit;
  Key key = Key::Unknown;
  bool alt = false;  // an Alt key was held when the key event happened
  int code = 0;
  int value = 0;
};

// The window (or, headless, nothing) that shows the 320 x 240 5-6-5 screen board.
class Video {
 public:
  virtual ~Video() = default;
  virtual void SetTitle(const std::string& title) = 0;
  // pixels: rows of 5-6-5 words, `stride` words apart.
  virtual void Present(const uint16_t* pixels, int width, int height, int stride) = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual bool Fullscreen() const = 0;
  virtual void SetZoom(int zoom) = 0;  // 1 to 4 in a window
  virtual int Zoom() const = 0;
  // Full screen: smooth instead of whole-number scaling; presents waiting for the vertical blank.
  virtual void SetSmoothScaling(bool /*on*/) {}
  virtual void SetVsync(bool /*on*/) {}
  // Fetches the next pending device event; false when none is left.
  virtual bool PollEvent(InputEvent& event) = 0;
  // Whether the game's window is the active one (the game stands still otherwise).
  virtual bool Active() const = 0;
};

// Milliseconds since start. Headless: virtual time that advances only by Sleep.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NowMs() = 0;
  virtual void SleepMs(double ms) = 0;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void ShowError(const std::string& title, const std::string& text) = 0;
};

struct Platform {
  std::unique_ptr<Video> video;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<MessageBox> messageBox;
  bool headless = true;
};

struct VideoOptions {
  bool fullscreen = false;
  int zoom = 2;
  bool smoothScaling = false;  // full screen: smooth instead of integer scaling
  bool vsync = true;
};

Platform CreateHeadlessPlatform();
// Throws std::runtime_error when SDL cannot open a window.
Platform CreateSdlPlatform(const VideoOptions& options);

}  // namespace veskan::platform
