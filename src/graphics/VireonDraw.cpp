/*
 * Paces the game against the platform clock and filters window events before the input object gets
 * them. WaitFrame derives the due time from baseTime_, frameIndex_ and framePeriod_, handles
 * events while it waits, then advances tick_, which Present uses to thin out frames during
 * fast-forward. Mode changes, zoom changes and long stalls restart the schedule through
 * ResetTiming, so lost time is not caught up. Quit and reset leave ProcessMessages as exceptions,
 * which also pass through both wait methods.
 */
#include "graphics/VireonDraw.h"

#include <chrono>
#include <cmath>

#include "input/MultiInput.h"
#include "shell/Arith.h"
#include "shell/Errors.h"

namespace veskan {
namespace {
// While fast-forwarding, one frame in this many is shown.
constexpr uint64_t kFastForwardFactor = 4;
}  // namespace

TVireonDraw::TVireonDraw(platform::Platform& platform, TMultiInput& input)
    : platform_(platform), input_(input), startTime_(platform.clock->NowMs()) {}

void TVireonDraw::SetFrameRate(int32_t rate) {
  // A rate of zero or less is ignored, which keeps framePeriod_ usable as the divisor in Lag.
  if (rate <= 0) return;
  frameRate_ = rate;
  framePeriod_ = 1000.0 / rate;
}

void TVireonDraw::SetScreenMode(TScreenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  platform_.video->SetFullscreen(mode == TScreenMode::smFullScreen);
  ResetTiming();
}

void TVireonDraw::ToggleScreenMode() {
  SetScreenMode(mode_ == TScreenMode::smWindow ? TScreenMode::smFullScreen : TScreenMode::smWindow);
}

void TVireonDraw::SetScreenZoom(bool zoom) { SetZoomFactor(zoom ? 2 : 1); }

void TVireonDraw::SetZoomFactor(int zoom) {
  zoomFactor_ = zoom < 1 ? 1 : zoom > 4 ? 4 : zoom;
  zoom_ = zoomFactor_ >= 2;
  platform_.video->SetZoom(zoomFactor_);
  ResetTiming();
}

void TVireonDraw::Reset() { throw EVireonDrawReset(); }

// Whole frames behind schedule, negative when ahead. With a period of 20, base 1000, index 5 and
// 1160 elapsed, it is (1160 - 1000 - 100) / 20 = 3.
int32_t TVireonDraw::Lag() {
  double lag = (Elapsed() - baseTime_ - frameIndex_ * framePeriod_) / framePeriod_;
  return static_cast<int32_t>(RoundHalfEven(lag));
}

void TVireonDraw::ResetTiming() {
  baseTime_ = Elapsed();
  frameIndex_ = 0;
}

void TVireonDraw::Present() {
  if (fastForward_ && tick_ % kFastForwardFactor != 0) return;
  platform_.video->Present(ScreenBoard.ScanLine(0), ScreenBoard.Width(), ScreenBoard.Height(),
                           ScreenBoard.RowStride());
  ++presented_;
}

void TVireonDraw::ProcessMessages() {
  using T = platform::InputEvent::Type;
  platform::InputEvent e;
  while (platform_.video->PollEvent(e)) {
    if (e.type == T::Quit) {
      // The queue is drained before the throw at the end, so events behind the quit are still
      // handled.
      quit_ = true;
      continue;
    }
    // The hook sees events ahead of the shortcuts below, and returning true swallows the event.
    if (EventHook && EventHook(e)) continue;
    if (e.type == T::KeyDown && InMain && e.key == Keys.Settings) {
      // Only a flag is raised here; WaitFrame opens the settings later, outside the event loop.
      SettingsRequested = true;
      continue;
    }
    if (e.type == T::KeyDown && InMain) {
      if ((e.key == platform::Key::F4 && !e.alt) || (e.key == platform::Key::Return && e.alt)) {
        ToggleScreenMode();
        continue;
      }
      if (e.key == platform::Key::F5) {
        SetZoomFactor(zoomFactor_ == 1 ? 2 : 1);
        continue;
      }
      if (e.key == platform::Key::F12) {
        input_.HandleEvent(e);  // ResetToTitle waits for F12's release
        // This throws, so the loop ends here and the rest of the queue waits for a later call.
        Reset();
      }
      if (e.key == Keys.Screenshot) {
        if (OnScreenshot) OnScreenshot();
        continue;
      }
    }
    if ((e.type == T::KeyDown || e.type == T::KeyUp) && e.key == Keys.FastForward) {
      fastForward_ = e.type == T::KeyDown;
      // frameIndex_ stood still during fast-forward, so the old schedule would look far behind.
      if (!fastForward_) ResetTiming();
      continue;
    }
    input_.HandleEvent(e);
  }
  if (quit_) throw EVireonDrawAbort();
}

void TVireonDraw::WaitPausedFrame() {
  auto& clock = *platform_.clock;
  // A paused frame has its own deadline and leaves tick_, baseTime_ and frameIndex_ alone.
  const double due = clock.NowMs() + framePeriod_;
  for (;;) {
    ProcessMessages();
    double remaining = due - clock.NowMs();
    if (remaining <= 0) break;
    clock.SleepMs(remaining > 2 ? 1 : (platform_.headless ? remaining + 1e-6 : 0.1));
  }
  if (OnPausedTick) OnPausedTick();
}

void TVireonDraw::WaitFrame() {
  if (SettingsRequested && OnSettings && InMain) {
    // Cleared before the call, so a callback that leaves by an exception does not open again on
    // the next frame.
    SettingsRequested = false;
    OnSettings();
  }
  const auto waitStart = std::chrono::steady_clock::now();
  auto& clock = *platform_.clock;
  if (fastForward_) {
    // No waiting at all; the schedule restarts when the key is released.
    ProcessMessages();
  } else {
    clock.SleepMs(1);
    // Too large a backlog is dropped instead of being worked off in a burst of unwaited frames.
    if (Lag() > maxLag_) ResetTiming();
    double t0 = Elapsed();
    for (;;) {
      ProcessMessages();
      double due = baseTime_ + frameIndex_ * framePeriod_;
      double remaining = due - Elapsed();
      if (remaining < 0) break;
      // Sleep the coarse part, then wait the last milliseconds with short naps.
      clock.SleepMs(remaining > 2 ? 1 : (platform_.headless ? remaining + 1e-6 : 0.1));
    }
    ++frameIndex_;
    // After one second's worth of frames the base moves on by that second. The due times stay the
    // same, while the index stays small.
    if (frameIndex_ >= frameRate_) {
      baseTime_ += 1000;
      frameIndex_ = 0;
    }
    if (Elapsed() > t0 + 2 * framePeriod_) ResetTiming();
    // While the window is inactive the game stands still here without advancing tick_; a quit
    // still gets out through ProcessMessages.
    while (!platform_.video->Active()) {
      clock.SleepMs(10);
      ProcessMessages();
      if (platform_.video->Active()) ResetTiming();
    }
  }
  waitedMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitStart).count();
  ++tick_;
  if (OnTick) OnTick(tick_);
}

}  // namespace veskan
