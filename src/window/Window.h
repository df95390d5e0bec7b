#pragma once
// The base of every in-game window. A window is a picture composed from the window skin: the
// frame, a ring of text rows one row taller than the window (so that a one-row scroll can slide),
// a blinking cursor, scroll arrows, and an 8-step opening and closing animation from the window's
// middle line.
#include <cstdint>
#include <string_view>

#include "base/Rect.h"
#include "graphics/Sheet.h"

namespace veskan {

struct GameContext;
class SystemState;
class SystemGraphic;
class ScreenBoard;

class Window {
 public:
  explicit Window(GameContext& context);
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Setup(int x, int y, bool animate, int height, int width);
  void SetupAndRefresh(int x, int y, bool animate, int height, int width);
  bool IsVisible() const { return WindowPicture.Width() > 0; }
  bool IsReady() const { return IsVisible() && CloseStep == 0 && OpenStep == 8; }
  bool IsClosing() const { return CloseStep > 0; }
  void DrawCursorItem(int index, bool withCursor);
  void SetCursor(int index);
  void SetTopRow(int row);
  void SetCursorVisible(bool visible);
  void SetCursorActive(bool active);

  virtual Rect ItemRect(int index) const;
  virtual Rect ContentsRect(int index) const;
  // Draws item `index`'s text into the contents layer at (x, y) of that layer.
  virtual void DrawItem(int /*x*/, int /*y*/, int /*index*/) {}
  virtual void ScrollDown();
  virtual void ScrollUp();
  virtual void UpdateCursor();
  virtual void ComposeScroll();
  virtual void CustomCursor() {}
  virtual void Refresh();
  virtual void Hide();
  virtual void Close();
  virtual void Update();
  virtual void Draw(ScreenBoard& board);
  // Game text into the contents layer; `immediate` also copies it into the window picture.
  void DrawText(int x, int y, bool immediate, int color, std::string_view text);

  int32_t Columns = 1;
  Sheet WindowPicture;
  Sheet FramePicture;
  Sheet ContentsPicture;
  int32_t WindowX = 0, WindowY = 0, WindowWidth = 0, WindowHeight = 0;
  int32_t ColumnWidth = 0;
  int32_t RowHeight = 16;
  int32_t VisibleRows = 0;
  int32_t TextX = 8;
  int32_t FirstRowY = 8;
  int32_t CursorWidth = 0;
  int32_t CursorHeight = 16;
  int32_t ItemCount = 0;
  int32_t CursorIndex = 0;
  int32_t TopRow = 0;
  int32_t ScrollOffset = 0;
  bool CursorVisible = false;
  bool CursorActive = false;
  int32_t BlinkCount = 0;
  int32_t OpenStep = 0;
  int32_t CloseStep = 0;
  int32_t FrameCounter = 0;
  Sheet BackPicture;
  int32_t Transparent = 0;
  bool CustomCursorMoves = false;

 protected:
  GameContext& Context() const { return context_; }
  SystemState& System() const;
  SystemGraphic& Skin() const;
  // The part of the window drawn this frame (it grows from and shrinks to its middle line).
  Rect VisibleRect() const;
  int RowCount() const { return Columns > 0 ? (ItemCount + Columns - 1) / Columns : 0; }

 private:
  void RestoreFromFrame(const Rect& rect);
  void CopyRowsFromContents();

  GameContext& context_;
  // The alternative frame style draws its background translucent from BackPicture.
  bool translucentBack_ = false;
};

}  // namespace veskan
