#include "graphics/ScreenNote.h"

#include <algorithm>

#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"

namespace veskan {
namespace {

constexpr int kPad = 3;
constexpr int kLineHeight = 16;
constexpr int kMaxWidth = 300;

}  // namespace

void ScreenNote::Show(SystemGraphic& skin, const std::string& text, uint64_t tick) {
  text_ = text;
  // As wide as the screen, then as wide as the pen went: the text's own measure.
  sheet_.SetSize(kMaxWidth, kLineHeight);
  sheet_.FillArea(sheet_.GetBounds(), 0);
  sheet_.Transparent = true;
  skin.ApplyPalette(sheet_);
  width_ = std::min(skin.DrawText(sheet_, 0, 0, text, 0), kMaxWidth);
  until_ = tick + kShownTicks;
}

void ScreenNote::Draw(ScreenBoard& board) {
  if (width_ <= 0) return;
  const int top = board.Height() - kLineHeight - 2 * kPad - 4;
  board.FillRect(RectXYWH(4, top, width_ + 2 * kPad, kLineHeight + 2 * kPad), 0x202020);
  board.Draw(4 + kPad, top + kPad, RectXYWH(0, 0, width_, kLineHeight), sheet_);
}

}  // namespace veskan
