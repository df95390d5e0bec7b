/*
 * Composes a column of text rows into one picture and moves a blinking cursor over it. Setup must
 * come first, as text and cursor calls do nothing while the window picture has no width. The frame
 * picture keeps the empty window for wiping a row, and the contents picture keeps the text alone
 * so that it can go back over the cursor. Update then advances the opening and the cursor, and
 * Draw stretches the result onto the board.
 */
#include "window/CommandWindow.h"

#include <algorithm>

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"

namespace veskan {

CommandWindow::CommandWindow(GameContext& context, SystemState& system) : context_(context), system_(system) {
  windowPicture_.Transparent = true;
  contentsPicture_.Transparent = true;
}

void CommandWindow::Reset() {
  windowPicture_.FreeImage();
  framePicture_.FreeImage();
  contentsPicture_.FreeImage();
  cursorActive_ = false;
  cursorIndex_ = 0;
  blinkCount_ = 0;
  openStep_ = 0;
  itemCount_ = 0;
}

void CommandWindow::Setup(int x, int y, bool animate, int height, int width) {
  x_ = x;
  y_ = y;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // The frame takes 16 pixels of the height: 64 gives (64 - 16) / 16 = 3 rows.
  itemCount_ = std::max((height_ - 16) / 16, 0);
  SystemGraphic& skin = system_.SystemGraphic();
  for (Sheet* s : {&windowPicture_, &framePicture_}) {
    s->SetSize(width_, height_);
    s->Clear();
    skin.ApplyPalette(*s);
    skin.DrawWindow(*s, 0, 0, width_, height_);
  }
  contentsPicture_.SetSize(width_, height_ + 16);
  contentsPicture_.Clear();
  skin.ApplyPalette(contentsPicture_);
  // From step 1, seven calls of Update reach 8, where the cursor starts to respond.
  openStep_ = animate ? 1 : 8;
  blinkCount_ = 0;
}

void CommandWindow::DrawText(int x, int y, const std::string& text, int color) {
  if (!IsVisible()) return;
  SystemGraphic& skin = system_.SystemGraphic();
  skin.DrawText(contentsPicture_, x, y, text, color);
  // Immediate: the text's area goes straight into the window picture.
  windowPicture_.CopyFrom(x, y + 2, contentsPicture_,
                          RectXYWH(x, y + 2, 6 * static_cast<int>(text.size()) + 1, 13));
}

Rect CommandWindow::ItemRect(int index) const { return RectXYWH(4, index * 16 + 8, width_ - 8, 16); }

// Rebuilds a row in layers: empty frame, cursor, text. The frame must come first to wipe the old
// cursor.
void CommandWindow::DrawCursorItem(int index, bool withCursor) {
  if (!IsVisible() || index < 0 || index >= itemCount_) return;
  const Rect r = ItemRect(index);
  // Clipped because the pixels are written directly and SetItemCount can name more rows than fit.
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, height_); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, width_); ++x)
      windowPicture_.ScanLine(y)[x] = framePicture_.Pixel(x, y);
  if (withCursor && cursorActive_)
    system_.SystemGraphic().DrawCursor(windowPicture_, r, (blinkCount_ / 10) % 2);
  windowPicture_.CopyFrom(r.Left, r.Top, contentsPicture_, r);
}

void CommandWindow::SetCursorActive(bool active) {
  cursorActive_ = active;
  DrawCursorItem(cursorIndex_, true);
}

void CommandWindow::SetCursor(int index) {
  DrawCursorItem(cursorIndex_, false);
  cursorIndex_ = std::clamp(index, 0, std::max(itemCount_ - 1, 0));
  DrawCursorItem(cursorIndex_, true);
}

void CommandWindow::Update() {
  if (!IsVisible()) return;
  if (openStep_ >= 1 && openStep_ <= 7) ++openStep_;
  if (!IsReady() || !cursorActive_ || itemCount_ <= 0) return;
  const MultiInput& input = *context_.Input;
  int index = cursorIndex_;
  // Every row is visible, so the cursor wraps around at both ends.
  if (input.IsRepeated(liDown)) index = (index + 1) % itemCount_;
  // Adding itemCount_ keeps the sum from going negative: with 3 rows, up from row 0 gives (0 + 3 -
  // 1) % 3 = 2.
  if (input.IsRepeated(liUp)) index = (index + itemCount_ - 1) % itemCount_;
  if (index != cursorIndex_) {
    system_.PlaySystemSound(0);
    DrawCursorItem(cursorIndex_, false);
    cursorIndex_ = index;
    blinkCount_ = 0;
  }
  // Redraws only when the blink phase flips; a move has just set the count to 0, so the new row is
  // drawn at once.
  if (blinkCount_ % 10 == 0) DrawCursorItem(cursorIndex_, true);
  ++blinkCount_;
}

void CommandWindow::Draw(ScreenBoard& board) {
  if (!IsVisible()) return;
  // The window opens from its middle line over 8 frames.
  const double f = openStep_ <= 0 ? 0.5 : (1.0 - (openStep_ - 1) / 7.0) * 0.5;
  // At height 64, step 2 takes 27 pixels off each end and leaves 10; step 1 leaves nothing.
  const int shrink = static_cast<int>(height_ * f);
  const Rect dest = {x_, y_ + shrink, x_ + width_, y_ + height_ - shrink};
  if (dest.Height() <= 0) return;
  board.StretchDraw(dest, windowPicture_, windowPicture_.GetBounds());
}

}  // namespace veskan
