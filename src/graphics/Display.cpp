/*
 * Paces the game loop, shows its picture and routes input events. The caller draws into
 * ScreenBoard, calls Present and then WaitFrame, which handles events, sleeps until the frame is
 * due and advances tick_. Present and WaitFrame apply the same tick_ test during fast-forward, so
 * the frames that are not shown are also the ones that do not wait. Quitting and resetting leave
 * the event loop as exceptions, so code that calls a wait must let them through.
 */
#include "graphics/Display.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "base/Arith.h"
#include "base/Errors.h"
#include "graphics/ScreenNote.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

// How long the speed label stays up after fast-forward starts or stops.
constexpr double kOverlayMs = 1000;

// A 3 x 5 pixel font for the speed label: "x", the digits and ">".
constexpr const char* kGlyphChars = "0123456789x>";
// One glyph per character of kGlyphChars, in the same order. A glyph is fifteen bits, row by row
// from bit 14 at the top left: x = 2, y = 1 is bit 9.
constexpr uint16_t kGlyphs[] = {
    0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF, 0x0AA8, 0x4454,
};

bool GlyphPixel(char c, int x, int y) {
  const char* at = std::strchr(kGlyphChars, c);
  // strchr also finds the terminating zero, which would index one past the last glyph, so c == 0
  // is refused. Unknown characters come out blank.
  if (!at || c == 0) return false;
  return (kGlyphs[at - kGlyphChars] >> (14 - (y * 3 + x))) & 1u;
}

}  // namespace

Display::Display(platform::Platform& platform, MultiInput& input)
    : platform_(platform), input_(input), startTime_(platform.clock->NowMs()) {}

// Zero and negative rates are ignored and the current rate stays.
void Display::SetFrameRate(int32_t rate) {
  if (rate <= 0) return;
  frameRate_ = rate;
  framePeriod_ = 1000.0 / rate;
}

void Display::SetScreenMode(veskan::ScreenMode mode) {
  if (mode == mode_) return;
  platform_.video->SetFullscreen(mode == ScreenMode::smFullScreen);
  // The desktop may refuse full screen; the mode is what the video really shows.
  mode_ = platform_.video->Fullscreen() ? ScreenMode::smFullScreen : ScreenMode::smWindow;
  // The switch can take a while; a fresh schedule keeps that time from counting as lag.
  ResetTiming();
}

void Display::ToggleScreenMode() {
  SetScreenMode(mode_ == ScreenMode::smWindow ? ScreenMode::smFullScreen : ScreenMode::smWindow);
}

void Display::SetScreenZoom(bool zoom) { SetZoomFactor(zoom ? 2 : 1); }

void Display::SetZoomFactor(int zoom) {
  // Clamped to 1 to 4; zoom_ must follow the factor and is true from 2 up.
  zoomFactor_ = zoom < 1 ? 1 : zoom > 4 ? 4 : zoom;
  zoom_ = zoomFactor_ >= 2;
  platform_.video->SetZoom(zoomFactor_);
  ResetTiming();
}

// Does not return: the exception unwinds to whoever restarts the game.
void Display::Reset() { throw DisplayReset(); }

// Frames behind schedule, negative when early. With a 20 ms period, frame 3 due at 60 ms and 100
// ms gone since baseTime_, the lag is 2.
int32_t Display::Lag() {
  double lag = (Elapsed() - baseTime_ - frameIndex_ * framePeriod_) / framePeriod_;
  return static_cast<int32_t>(RoundHalfEven(lag));
}

// Makes the next frame due now and forgets any delay so far.
void Display::ResetTiming() {
  baseTime_ = Elapsed();
  frameIndex_ = 0;
}

void Display::SetFastForwardSpeed(int speed) {
  fastForwardSpeed_ = speed < 2 ? 2 : speed > kMaxFastForward ? kMaxFastForward : speed;
}

void Display::SetFastForwardKeys(bool held, bool toggled) {
  const bool was = fastForward_;
  fastForwardHeld_ = held;
  fastForwardToggled_ = toggled;
  fastForward_ = held || toggled;
  // Pressing one key while the other already keeps fast-forward on changes nothing, so the label
  // is not shown again.
  if (fastForward_ == was) return;
  overlayUntil_ = platform_.clock->NowMs() + kOverlayMs;
  // Normal pace starts from a fresh schedule rather than the one kept during fast-forward.
  if (!fastForward_) ResetTiming();
}

bool Display::SpeedOverlayShown() { return platform_.clock->NowMs() < overlayUntil_; }

void Display::Present() {
  // Fast-forward runs FastForwardSpeed game frames for each one shown; the shown ones keep
  // their pace (WaitFrame), so the picture goes on moving.
  if (fastForward_ && tick_ % static_cast<uint64_t>(fastForwardSpeed_) != 0) return;
  if (SpeedOverlayShown() || (Note && Note->Shown(tick_))) {
    PresentWithOverlay();
  } else {
    platform_.video->Present(ScreenBoard.ScanLine(0), ScreenBoard.Width(), ScreenBoard.Height(),
                             ScreenBoard.RowStride());
  }
  // Counts shown frames; the ones skipped above do not get here.
  ++presented_;
}

void Display::PresentWithOverlay() {
  // Drawn on a copy: the game's own picture (screenshots, frame hashes) never shows the label.
  overlayBoard_.SetSize(ScreenBoard.Width(), ScreenBoard.Height());
  overlayBoard_.CopyBoard(0, 0, ScreenBoard, {0, 0, ScreenBoard.Width(), ScreenBoard.Height()});
  // The note goes first so that the speed label lies on top of it.
  if (Note && Note->Shown(tick_)) Note->Draw(overlayBoard_);
  // The clock is read again here, so the label may have expired since Present checked it; the copy
  // is then shown without it.
  if (!SpeedOverlayShown()) {
    platform_.video->Present(overlayBoard_.ScanLine(0), overlayBoard_.Width(), overlayBoard_.Height(),
                             overlayBoard_.RowStride());
    return;
  }
  const std::string label = (fastForward_ ? ">>x" : "x") + std::to_string(fastForward_ ? fastForwardSpeed_ : 1);
  constexpr int kScale = 2, kPad = 3;
  // A character takes three columns and a gap, and the last gap is dropped: ">>x4" is 4 * 4 * 2 -
  // 2 + 6 = 36 pixels wide.
  const int width = static_cast<int>(label.size()) * 4 * kScale - kScale + 2 * kPad;
  const int height = 5 * kScale + 2 * kPad;
  const int left = overlayBoard_.Width() - width - 4, top = 4;
  overlayBoard_.FillRect(RectXYWH(left, top, width, height), 0x202020);
  for (size_t i = 0; i < label.size(); ++i)
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 3; ++x)
        if (GlyphPixel(label[i], x, y))
          overlayBoard_.FillRect(RectXYWH(left + kPad + (static_cast<int>(i) * 4 + x) * kScale,
                                          top + kPad + y * kScale, kScale, kScale),
                                 0xFFFFFF);
  platform_.video->Present(overlayBoard_.ScanLine(0), overlayBoard_.Width(), overlayBoard_.Height(),
                           overlayBoard_.RowStride());
}

void Display::ProcessMessages() {
  using T = platform::InputEvent::Type;
  platform::InputEvent e;
  while (platform_.video->PollEvent(e)) {
    if (e.type == T::Quit) {
      // Only noted here, so the remaining events are still handled before the throw at the end. As
      // a member it also survives a reset thrown in between, and the next call then aborts.
      quit_ = true;
      continue;
    }
    // The hook sees events before the shortcuts below and can swallow them; Quit does not reach
    // it.
    if (EventHook && EventHook(e)) continue;
    if (e.type == T::KeyDown && InMain && e.key == Keys.Settings) {
      // Only a request: WaitFrame opens the settings between frames, not in the middle of event
      // handling.
      SettingsRequested = true;
      continue;
    }
    if (e.type == T::KeyDown && InMain) {
      // Alt+F4 and a plain Return are not taken here and go on to the later checks.
      if ((e.key == platform::Key::F4 && !e.alt) || (e.key == platform::Key::Return && e.alt)) {
        ToggleScreenMode();
        continue;
      }
      if (e.key == platform::Key::F5) {
        // The same steps as --zoom: 1, 2, 3, 4 and round again.
        SetZoomFactor(zoomFactor_ % 4 + 1);
        continue;
      }
      if (e.key == platform::Key::F12) {
        input_.HandleEvent(e);  // ResetToTitle waits for F12's release
        // Throws, so nothing after it runs and later events stay queued.
        Reset();
      }
      if (e.key == Keys.Screenshot) {
        if (OnScreenshot) OnScreenshot();
        continue;
      }
    }
    // Works outside InMain as well. Press and release are both consumed, so the game input does
    // not see half a key stroke.
    if ((e.type == T::KeyDown || e.type == T::KeyUp) && e.key == Keys.FastForward) {
      SetFastForwardKeys(e.type == T::KeyDown, fastForwardToggled_);
      continue;
    }
    if ((e.type == T::KeyDown || e.type == T::KeyUp) && e.key == Keys.FastForwardToggle) {
      if (e.type == T::KeyDown) SetFastForwardKeys(fastForwardHeld_, !fastForwardToggled_);
      continue;
    }
    input_.HandleEvent(e);
  }
  if (quit_) throw DisplayAbort();
}

// Waits one frame period from now, apart from the schedule of WaitFrame, and does not advance
// tick_, so game time stands still while events are still handled.
void Display::WaitPausedFrame() {
  auto& clock = *platform_.clock;
  const double due = clock.NowMs() + framePeriod_;
  for (;;) {
    ProcessMessages();
    double remaining = due - clock.NowMs();
    if (remaining <= 0) break;
    // Headless runs sleep the last stretch in one go, with a tiny surplus that carries the clock
    // past the deadline.
    clock.SleepMs(remaining > 2 ? 1 : (platform_.headless ? remaining + 1e-6 : 0.1));
  }
  if (OnPausedTick) OnPausedTick();
}

void Display::WaitFrame() {
  if (SettingsRequested && OnSettings && InMain) {
    // Cleared before the call, so a request made while the settings are open is not lost.
    SettingsRequested = false;
    OnSettings();
  }
  const auto waitStart = std::chrono::steady_clock::now();
  auto& clock = *platform_.clock;
  // The same test as in Present, on the same tick_, which changes only at the end of this method.
  if (fastForward_ && tick_ % static_cast<uint64_t>(fastForwardSpeed_) != 0) {
    // A frame that is not shown runs at once; the shown ones wait as usual.
    ProcessMessages();
  } else {
    clock.SleepMs(1);
    // When too far behind, the lost frames are given up instead of being caught up in a rush.
    if (Lag() > maxLag_) ResetTiming();
    double t0 = Elapsed();
    for (;;) {
      // Runs before the deadline check, so events are handled at least once even in a late frame.
      ProcessMessages();
      double due = baseTime_ + frameIndex_ * framePeriod_;
      double remaining = due - Elapsed();
      if (remaining < 0) break;
      // Sleep the coarse part, then wait the last milliseconds with short naps.
      clock.SleepMs(remaining > 2 ? 1 : (platform_.headless ? remaining + 1e-6 : 0.1));
    }
    ++frameIndex_;
    // After one second's worth of frames the base moves on by exactly 1000 ms, which keeps
    // rounding errors in the period from adding up.
    if (frameIndex_ >= frameRate_) {
      baseTime_ += 1000;
      frameIndex_ = 0;
    }
    // A wait of more than two periods means something held up the loop, such as a slow event
    // handler; the schedule starts anew.
    if (Elapsed() > t0 + 2 * framePeriod_) ResetTiming();
    // The game stands still while the video is inactive, but events are still polled so that it
    // can quit or become active again.
    while (!platform_.video->Active()) {
      clock.SleepMs(10);
      ProcessMessages();
      if (platform_.video->Active()) ResetTiming();
    }
  }
  waitedMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitStart).count();
  // An exception from ProcessMessages skips this, so an interrupted frame is not counted.
  ++tick_;
  if (OnTick) OnTick(tick_);
}

}  // namespace veskan
