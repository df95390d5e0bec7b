#pragma once
// The display: owns the 320 x 240 screen board, shows it through the platform's video, paces
// the game at a fixed frame rate with bounded lag, and handles the display's own keys.
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/ScreenBoard.h"
#include "platform/Platform.h"

namespace veskan {

class MultiInput;
class ScreenNote;

enum class ScreenMode { smWindow, smFullScreen };

// Player-side extras that sit on the display's key handling.
struct DisplayKeys {
  platform::Key FastForward = platform::Key::Tab;         // while held
  platform::Key FastForwardToggle = platform::Key::F6;    // on and off (F9 is test play's debug screen)
  platform::Key Screenshot = platform::Key::F8;
  platform::Key Settings = platform::Key::F1;
  // Read by the player's quick save and rewind, between frames; the display passes them on.
  platform::Key QuickSave = platform::Key::F2;
  platform::Key QuickLoad = platform::Key::F3;
  platform::Key Rewind = platform::Key::Backspace;
};

class Display {
 public:
  Display(platform::Platform& platform, MultiInput& input);

  int32_t FrameRate() const { return frameRate_; }
  void SetFrameRate(int32_t rate);
  int32_t MaxLag() const { return maxLag_; }
  void SetMaxLag(int32_t lag) { maxLag_ = lag < 2 ? 1 : lag; }
  veskan::ScreenMode ScreenMode() const { return mode_; }
  void SetScreenMode(veskan::ScreenMode mode);
  void ToggleScreenMode();
  bool ScreenZoom() const { return zoom_; }
  void SetScreenZoom(bool zoom);
  // The window's scale, 1 to 4 (F5 toggles between 1 and 2).
  int ZoomFactor() const { return zoomFactor_; }
  void SetZoomFactor(int zoom);

  veskan::ScreenBoard ScreenBoard{320, 240};

  double Elapsed() { return platform_.clock->NowMs() - startTime_; }
  int32_t Lag();
  bool Lagging() { return Lag() >= maxLag_ / 2; }
  void ResetTiming();
  void Present();
  void WaitFrame();
  // Pumps device events: display keys here, the rest to the input device.
  void ProcessMessages();
  [[noreturn]] void Reset();

  // One tick per frame of the 60-frame clock (every WaitFrame): the player's own frame counter,
  // used by scripted input, --frames, screenshots and frame hashes.
  uint64_t Tick() const { return tick_; }
  // Called at the end of every WaitFrame with the new tick (scripted input, hashes, audio...).
  std::function<void(uint64_t tick)> OnTick;
  // Called when the screenshot key is pressed.
  std::function<void()> OnScreenshot;
  // The settings key (or scripted input) asks for the settings screen; the next WaitFrame opens
  // it through OnSettings, between two game frames, whatever nested loop of a scene is running.
  bool SettingsRequested = false;
  std::function<void()> OnSettings;
  // While set, sees every device event first (but a closed window); true keeps it from the game.
  std::function<bool(const platform::InputEvent&)> EventHook;
  // A frame of a screen drawn over a paused game: paced like a game frame, but the game's clock
  // (Tick, OnTick) stands still; OnPausedTick runs instead.
  void WaitPausedFrame();
  std::function<void()> OnPausedTick;
  DisplayKeys Keys;
  // The player's corner note, drawn over the presented picture while it is shown.
  ScreenNote* Note = nullptr;
  bool InMain = false;  // the display keys act only while the game runs
  bool QuitRequested() const { return quit_; }
  bool FastForwarding() const { return fastForward_; }
  // Game frames run per presented frame while fast-forwarding; 2 to kMaxFastForward.
  static constexpr int kMaxFastForward = 16;
  int FastForwardSpeed() const { return fastForwardSpeed_; }
  void SetFastForwardSpeed(int speed);
  // Whether the speed label shows on the presented picture (for a second after each change).
  bool SpeedOverlayShown();
  uint64_t PresentedFrames() const { return presented_; }
  // Wall-clock milliseconds spent inside WaitFrame so far: the statistics leave waiting out of
  // an update that ran a nested frame loop.
  double WaitedMs() const { return waitedMs_; }

  platform::Platform& Platform() { return platform_; }

 private:
  platform::Platform& platform_;
  MultiInput& input_;
  int32_t frameRate_ = 20;
  int32_t maxLag_ = 4;
  double framePeriod_ = 50.0;
  veskan::ScreenMode mode_ = veskan::ScreenMode::smFullScreen;
  bool zoom_ = false;
  int zoomFactor_ = 1;
  double startTime_ = 0;
  double baseTime_ = 0;
  int32_t frameIndex_ = 0;
  uint64_t tick_ = 1;
  uint64_t presented_ = 0;
  bool quit_ = false;
  void SetFastForwardKeys(bool held, bool toggled);
  void PresentWithOverlay();

  bool fastForward_ = false;
  bool fastForwardHeld_ = false;
  bool fastForwardToggled_ = false;
  int fastForwardSpeed_ = 4;
  double overlayUntil_ = -1;  // platform clock ms
  veskan::ScreenBoard overlayBoard_;
  double waitedMs_ = 0;
};

}  // namespace veskan
