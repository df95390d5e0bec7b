#pragma once
// What the field asks of the message window; the window's own code answers it.

namespace veskan {

class ScreenBoard;

class FieldMessageWindow {
 public:
  virtual ~FieldMessageWindow() = default;
  virtual void Update() = 0;
  virtual void StartClosing() = 0;
  virtual bool IsVisible() const = 0;
  // 1..n while the closing animation runs, 0 otherwise.
  virtual int ClosingStep() const = 0;
  // Clears the stays-open flag, so that the next message opens with its animation.
  virtual void ClearStaysOpen() = 0;
  // Drawn over the map with the other windows.
  virtual void Draw(ScreenBoard& /*board*/) {}
};

}  // namespace veskan
