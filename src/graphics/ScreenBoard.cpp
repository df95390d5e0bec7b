/*
 * Sizes, clears and fills the board and copies rectangles between boards, clipping first so that
 * only existing pixels are touched. Brightness is applied by fills alone; the copies here move
 * finished 16-bit words unchanged.
 */
#include "graphics/ScreenBoard.h"

#include <algorithm>
#include <cstring>

#include "graphics/BlitClip.h"

namespace veskan {

uint8_t ApplyBrightness8(uint8_t c, int b) {
  // Below 100 the value shrinks towards 0; above, the gap to 255 closes. 200 becomes 100 at
  // brightness 50, and 200 + 50 * 55 / 100 = 227 at 150.
  if (b < 100) return static_cast<uint8_t>(c * std::max(b, 0) / 100);
  if (b > 100) return static_cast<uint8_t>(c + (std::min(b, 200) - 100) * (255 - c) / 100);
  return c;
}

void ScreenBoard::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    // Row pointers taken from ScanLine before this may no longer be valid.
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    return;
  }
  Clear();
}

void ScreenBoard::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }

void ScreenBoard::FillRect(const Rect& rect, uint32_t rgb) {
  int l = std::max(rect.Left, 0), t = std::max(rect.Top, 0);
  int r = std::min(rect.Right, width_), b = std::min(rect.Bottom, height_);
  if (l >= r || t >= b) return;
  uint8_t red = ApplyBrightness8(static_cast<uint8_t>(rgb >> 16), Brightness);
  uint8_t green = ApplyBrightness8(static_cast<uint8_t>(rgb >> 8), Brightness);
  uint8_t blue = ApplyBrightness8(static_cast<uint8_t>(rgb), Brightness);
  uint16_t word = static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
  for (int y = t; y < b; ++y) std::fill(ScanLine(y) + l, ScanLine(y) + r, word);
}

void ScreenBoard::CopyBoard(int x, int y, const ScreenBoard& source, const Rect& sourceRect) {
  CopySpan cx, cy;
  if (!ClipCopyAxis(sourceRect.Left, x, RectWidth(sourceRect), source.Width(), width_, cx)) return;
  if (!ClipCopyAxis(sourceRect.Top, y, RectHeight(sourceRect), source.Height(), height_, cy)) return;
  // memmove and a row order away from the overlap keep a copy within one board intact.
  bool upward = &source == this && cy.Dst > cy.Src;
  for (int k = 0; k < cy.Len; ++k) {
    // Moving rows 0 to 2 down by one writes rows 3, 2, 1, so each is read before it is
    // overwritten.
    int row = upward ? cy.Len - 1 - k : k;
    std::memmove(ScanLine(cy.Dst + row) + cx.Dst, source.ScanLine(cy.Src + row) + cx.Src,
                 static_cast<size_t>(cx.Len) * 2);
  }
}

void ScreenBoard::StretchBoard(const Rect& dest, const ScreenBoard& source, const Rect& src) {
  int64_t dw = RectWidth(dest), dh = RectHeight(dest), sw = RectWidth(src), sh = RectHeight(src);
  // Also keeps the divisors dw and dh above zero.
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  int x0 = static_cast<int>(std::max<int64_t>(dest.Left, 0));
  int x1 = static_cast<int>(std::min<int64_t>(dest.Right, width_));
  for (int y = std::max(dest.Top, 0); y < std::min(dest.Bottom, height_); ++y) {
    // Measured from the unclipped edge, so a destination that starts off the board keeps its scale
    // and position. Points outside the source leave the board's pixels as they were.
    int64_t syy = src.Top + MulDiv64(int64_t{y} - dest.Top, sh, dh);
    if (syy < 0 || syy >= source.Height()) continue;
    const uint16_t* in = source.ScanLine(static_cast<int>(syy));
    uint16_t* out = ScanLine(y);
    for (int x = x0; x < x1; ++x) {
      int64_t sxx = src.Left + MulDiv64(int64_t{x} - dest.Left, sw, dw);
      if (sxx >= 0 && sxx < source.Width()) out[x] = in[sxx];
    }
  }
}

}  // namespace veskan
