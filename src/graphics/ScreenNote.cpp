#include "graphics/ScreenNote.h"

#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"

namespace veskan {
namespace {

constexpr int kPad = 3;
constexpr int kLineHeight = 16;

}  // namespace

void ScreenNote::Show(SystemGraphic& skin, const std::string& text, uint64_t tick) {
  text_ = text;
  width_ = skin.TextWidth(text);
  sheet_.SetSize(width_ + 1, kLineHeight);
  sheet_.FillArea(sheet_.GetBounds(), 0);
  sheet_.Transparent = true;
  skin.ApplyPalette(sheet_);
  skin.DrawText(sheet_, 0, 0, text, 0);
  until_ = tick + kShownTicks;
}

void ScreenNote::Draw(ScreenBoard& board) {
  if (width_ <= 0) return;
  const int top = board.Height() - kLineHeight - 2 * kPad - 4;
  board.FillRect(RectXYWH(4, top, width_ + 2 * kPad, kLineHeight + 2 * kPad), 0x202020);
  board.Draw(4 + kPad, top + kPad, sheet_.GetBounds(), sheet_);
}

}  // namespace veskan
