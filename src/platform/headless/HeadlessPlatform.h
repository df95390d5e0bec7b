#pragma once
// Headless backend: no window, a virtual clock, events that tests push in.
#include <deque>

#include "platform/Platform.h"

namespace veskan::platform {

class HeadlessClock final : public Clock {
 public:
  double NowMs() override { return now_; }
  void SleepMs(double ms) override { now_ += ms > 0 ? ms : 0; }
  // Simulates work that took `ms` (for lag tests).
  void Advance(double ms) { now_ += ms; }

 private:
  double now_ = 0;
};

class HeadlessVideo final : public Video {
 public:
  void SetTitle(const std::string& title) override { title_ = title; }
  void Present(const uint16_t*, int, int, int) override { ++presented_; }
  void SetFullscreen(bool on) override { fullscreen_ = on && !RefuseFullscreen; }
  bool Fullscreen() const override { return fullscreen_; }
  void SetZoom(int zoom) override { zoom_ = zoom; }
  int Zoom() const override { return zoom_; }
  bool PollEvent(InputEvent& event) override {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
  }
  bool Active() const override { return true; }

  void Push(const InputEvent& event) { events_.push_back(event); }
  // Tests: a desktop that will not go full screen.
  bool RefuseFullscreen = false;
  long Presented() const { return presented_; }
  const std::string& Title() const { return title_; }

 private:
  std::deque<InputEvent> events_;
  std::string title_;
  long presented_ = 0;
  bool fullscreen_ = false;
  int zoom_ = 1;
};

class HeadlessMessageBox final : public MessageBox {
 public:
  void ShowError(const std::string&, const std::string&) override {}
};

}  // namespace veskan::platform
