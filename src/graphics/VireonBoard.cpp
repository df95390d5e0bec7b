/*
 * Draws into a buffer of 16-bit pixels: clearing, filled rectangles, straight copies and scaling
 * without blending. Coordinates may lie partly or wholly outside a board, because the drawing
 * methods drop what does not fit before they touch a row through ScanLine. Brightness changes fill
 * colours only; copies and stretches move the stored words as they are.
 */
#include "graphics/VireonBoard.h"

#include <algorithm>
#include <cstring>

namespace veskan {
namespace {

// Clips one interval of a straight copy: positions on both sides move together.
bool ClipInterval(int& src, int& dst, int& len, int srcLimit, int dstLimit) {
  // With src = -3, dst = 10 and len = 8 this gives src = 0, dst = 13, len = 5: the cut pixels are
  // skipped on both sides.
  if (src < 0) { len += src; dst -= src; src = 0; }
  if (src + len > srcLimit) len = srcLimit - src;
  // Here src + len stays the same, so the source limit applied above still holds.
  if (dst < 0) { len += dst; src -= dst; dst = 0; }
  if (dst + len > dstLimit) len = dstLimit - dst;
  return len > 0;
}

}  // namespace

// Below 100 the channel scales towards 0, above it towards 255. For c = 200, b = 50 gives 100 and
// b = 150 gives 200 + 50 * 55 / 100 = 227. Clamping b to 0..200 keeps the result within a byte.
uint8_t ApplyBrightness8(uint8_t c, int b) {
  if (b < 100) return static_cast<uint8_t>(c * std::max(b, 0) / 100);
  if (b > 100) return static_cast<uint8_t>(c + (std::min(b, 200) - 100) * (255 - c) / 100);
  return c;
}

void TVireonBoard::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    return;
  }
  // An unchanged size keeps the buffer but still blanks it, so the board is zeroed after either
  // path.
  Clear();
}

void TVireonBoard::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }

void TVireonBoard::FillRect(const TRect& rect, uint32_t rgb) {
  int l = std::max(rect.Left, 0), t = std::max(rect.Top, 0);
  int r = std::min(rect.Right, width_), b = std::min(rect.Bottom, height_);
  if (l >= r || t >= b) return;
  uint8_t red = ApplyBrightness8(static_cast<uint8_t>(rgb >> 16), Brightness);
  uint8_t green = ApplyBrightness8(static_cast<uint8_t>(rgb >> 8), Brightness);
  uint8_t blue = ApplyBrightness8(static_cast<uint8_t>(rgb), Brightness);
  // Keeps the top 5, 6 and 5 bits of the channels: 255, 128, 0 becomes 0xFC00.
  uint16_t word = static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
  for (int y = t; y < b; ++y) std::fill(ScanLine(y) + l, ScanLine(y) + r, word);
}

void TVireonBoard::CopyBoard(int x, int y, const TVireonBoard& source, const TRect& sourceRect) {
  int sx = sourceRect.Left, sy = sourceRect.Top, w = sourceRect.Width(), h = sourceRect.Height();
  if (!ClipInterval(sx, x, w, source.Width(), width_)) return;
  if (!ClipInterval(sy, y, h, source.Height(), height_)) return;
  for (int row = 0; row < h; ++row)
    std::memmove(ScanLine(y + row) + x, source.ScanLine(sy + row) + sx, static_cast<size_t>(w) * 2);
}

void TVireonBoard::StretchBoard(const TRect& dest, const TVireonBoard& source, const TRect& src) {
  int dw = dest.Width(), dh = dest.Height(), sw = src.Width(), sh = src.Height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  for (int y = std::max(dest.Top, 0); y < std::min(dest.Bottom, height_); ++y) {
    // The offset counts from the unclipped dest.Top, so clipping does not shift the picture. Four
    // rows taken from two read source rows 0, 0, 1, 1. The product is 64-bit so that large
    // rectangles do not overflow it.
    int syy = src.Top + static_cast<int>(static_cast<int64_t>(y - dest.Top) * sh / dh);
    if (syy < 0 || syy >= source.Height()) continue;
    const uint16_t* in = source.ScanLine(syy);
    uint16_t* out = ScanLine(y);
    for (int x = std::max(dest.Left, 0); x < std::min(dest.Right, width_); ++x) {
      int sxx = src.Left + static_cast<int>(static_cast<int64_t>(x - dest.Left) * sw / dw);
      if (sxx >= 0 && sxx < source.Width()) out[x] = in[sxx];
    }
  }
}

}  // namespace veskan
