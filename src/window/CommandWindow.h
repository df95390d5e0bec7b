#pragma once
// A one-column window of text rows with the window skin's frame, an 8-frame opening, a
// blinking cursor that wraps around, and the cursor sound on every move.
#include <string>

#include "base/Rect.h"
#include "graphics/Sheet.h"

namespace veskan {

struct GameContext;
class SystemState;
class ScreenBoard;

class CommandWindow {
 public:
  CommandWindow(GameContext& context, SystemState& system);

  void Reset();  // hidden
  void Setup(int x, int y, bool animate, int height, int width);
  bool IsVisible() const { return windowPicture_.Width() > 0; }
  bool IsReady() const { return IsVisible() && openStep_ == 8; }
  void SetItemCount(int count) { itemCount_ = count; }
  void DrawText(int x, int y, const std::string& text, int color);
  void SetCursorActive(bool active);
  void SetCursor(int index);
  int CursorIndex() const { return cursorIndex_; }
  void Update();
  void Draw(ScreenBoard& board);

 private:
  Rect ItemRect(int index) const;
  void DrawCursorItem(int index, bool withCursor);

  GameContext& context_;
  SystemState& system_;
  Sheet windowPicture_, framePicture_, contentsPicture_;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  int itemCount_ = 0;
  int cursorIndex_ = 0;
  bool cursorActive_ = false;
  int blinkCount_ = 0;
  int openStep_ = 0;
};

}  // namespace veskan
