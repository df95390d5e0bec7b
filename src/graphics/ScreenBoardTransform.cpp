// Rotated and wavy drawing of sheets onto a board.
#include <algorithm>
#include <cmath>

#include "graphics/BlitClip.h"
#include "graphics/BlitRow.h"
#include "graphics/ScreenBoard.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

// The rows are gathered in pieces of this many pixels, so the buffers can stay on the stack
// whatever the width of the draw.
constexpr int kGatherChunk = 256;

// A 16.16 fixed-point value from a real one, wrapping modulo 2^32 as the stepping does.
uint32_t ToFixed(double v) {
  // A NaN or an infinity has no integer value to cast to, so it becomes 0. The clamp keeps the
  // first cast inside 64 bits, and the second keeps the low 32: minus one pixel, -65536, becomes
  // 0xFFFF0000, whose upper half reads as 65535.
  if (!std::isfinite(v)) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(std::clamp(v, -4.0e18, 4.0e18)));
}

// One axis of a scaled draw clipped to its target and then to its source, each cut shrinking
// the other side in proportion. Lengths are what is left of the destination and source.
struct ProportionalClip {
  int64_t Dst, DstLen, Src, SrcLen;
};

// Returns false when nothing is left to draw, and `out` is then not written. The target cuts come
// first and the source cuts work on what they leave. With dst -10, dstLen 100 and srcLen 50, ten
// destination rows go, so src moves on by 5, srcLen becomes 45 and dstLen 90.
bool ClipProportional(int64_t dst, int64_t dstLen, int64_t dstLimit, int64_t src, int64_t srcLen,
                      int64_t srcLimit, ProportionalClip& out) {
  if (dstLen <= 0 || srcLen <= 0) return false;
  if (dst < 0) {
    int64_t cut = -dst;
    if (cut >= dstLen) return false;
    src += MulDiv64(cut, srcLen, dstLen);
    srcLen = MulDiv64(srcLen, dstLen - cut, dstLen);
    dstLen -= cut;
    dst = 0;
  }
  if (dst + dstLen > dstLimit) {
    int64_t kept = dstLimit - dst;
    if (kept <= 0) return false;
    // A short source stretched over a long destination can round to no rows at all here, as 2 * 10
    // / 100 does, so one row is kept for the part that still shows.
    srcLen = std::max<int64_t>(1, MulDiv64(srcLen, kept, dstLen));
    dstLen = kept;
  }
  if (src < 0) {
    int64_t cut = -src;
    if (cut >= srcLen) return false;
    // The destination start moves along with the source cut, so the remaining rows stay where an
    // uncut draw would put them. With src -5, srcLen 50 and dstLen 100, dst moves on by 10 and
    // dstLen becomes 90.
    dst += MulDiv64(cut, dstLen, srcLen);
    dstLen = MulDiv64(dstLen, srcLen - cut, srcLen);
    srcLen -= cut;
    src = 0;
  }
  if (src + srcLen > srcLimit) {
    int64_t kept = srcLimit - src;
    if (kept <= 0) return false;
    dstLen = std::max<int64_t>(1, MulDiv64(dstLen, kept, srcLen));
    srcLen = kept;
  }
  // The cuts at the start have no minimum of 1, so their rounding can still leave a length of 0.
  if (dstLen <= 0 || srcLen <= 0) return false;
  out = {dst, dstLen, src, srcLen};
  return true;
}

}  // namespace

// Walks the upright box around the turned rectangle and maps each board pixel back to a source
// position. Going from board to source leaves no holes when the image is enlarged. The pivot is
// the source point, relative to sourceRect, that lands on (x, y).
void ScreenBoard::DrawRotated(int x, int y, double zoom, uint8_t angle, int pivotY, int pivotX,
                              const Rect& sourceRect, Sheet& sheet) {
  BlitColors colors;
  if (!PrepareBlit(Brightness, sheet, colors)) return;
  // Written as a negation so that a NaN is refused too; the zoom is a divisor further down.
  if (!(zoom > 0)) return;
  const double s = Sin256[angle], c = Cos256[angle], z = zoom;
  const double w = static_cast<double>(RectWidth(sourceRect));
  const double h = static_cast<double>(RectHeight(sourceRect));

  // The four corners of the turned rectangle give the board area to visit.
  const int64_t x0 = TruncCoord(x - z * (pivotX * c - pivotY * s));
  const int64_t y0 = TruncCoord(y - z * (pivotX * s + pivotY * c));
  const int64_t x1 = TruncCoord(z * w * c + x0), y1 = TruncCoord(z * w * s + y0);
  const int64_t xb = TruncCoord(x0 - z * h * s), yb = TruncCoord(z * h * c + y0);
  const int64_t x2 = TruncCoord(z * w * c + xb), y2 = TruncCoord(z * w * s + yb);
  // The box is cut to the board with both ends included, which is why the column count below adds
  // 1.
  const int64_t left = std::max<int64_t>(0, std::min({x0, x1, xb, x2}));
  const int64_t right = std::min<int64_t>(width_ - 1, std::max({x0, x1, xb, x2}));
  const int64_t top = std::max<int64_t>(0, std::min({y0, y1, yb, y2}));
  const int64_t bottom = std::min<int64_t>(height_ - 1, std::max({y0, y1, yb, y2}));
  if (left > right || top > bottom) return;

  // Source pixels are read only inside the rectangle and the sheet both.
  const int64_t srcLeft = std::max(sourceRect.Left, 0), srcTop = std::max(sourceRect.Top, 0);
  const int64_t srcRight = std::min(sourceRect.Right, sheet.Width());
  const int64_t srcBottom = std::min(sourceRect.Bottom, sheet.Height());
  // Beyond saving work, this guarantees that the pixel at (srcLeft, srcTop) exists, which the
  // masked-off reads below depend on.
  if (srcLeft >= srcRight || srcTop >= srcBottom) return;

  // The source movement for one board column to the right. Unturned at zoom 2, du is 32768, half a
  // source pixel, and dv is 0.
  const uint32_t du = ToFixed(c * 65536 / z), dv = ToFixed(-s * 65536 / z);
  const double fromX = static_cast<double>(left - x);
  // Pixels are indexed from row 0 with the sheet width as the stride, so the rows must lie one
  // after another without padding.
  const uint8_t* pixels = sheet.ScanLine(0);
  const size_t sheetWidth = static_cast<size_t>(sheet.Width());
  const uint32_t coverW = static_cast<uint32_t>(srcRight - srcLeft);
  const uint32_t coverH = static_cast<uint32_t>(srcBottom - srcTop);
  const int64_t columns = right - left + 1;
  uint8_t gathered[kGatherChunk], draw[kGatherChunk];
  for (int64_t row = top; row <= bottom; ++row) {
    const double fromY = static_cast<double>(row - y);
    // Each row starts again from real numbers, so the rounding error in du and dv builds up along
    // one row at most and not down the image.
    uint32_t u = ToFixed(((fromX * c + fromY * s) / z + pivotX + sourceRect.Left) * 65536);
    uint32_t v = ToFixed(((-s * fromX + fromY * c) / z + pivotY + sourceRect.Top) * 65536);
    uint16_t* out = ScanLine(static_cast<int>(row)) + left;
    for (int64_t start = 0; start < columns; start += kGatherChunk) {
      const int len = static_cast<int>(std::min<int64_t>(kGatherChunk, columns - start));
      for (int i = 0; i < len; ++i) {
        // The integer parts as unsigned 16-bit numbers; offsets below the start wrap to large
        // values, so one compare per axis tests both ends.
        const uint32_t sx = u >> 16, sy = v >> 16;
        // With srcLeft 10 and coverW 32, sx 41 gives 31 and passes, 42 gives 32 and fails, and 9
        // wraps to 4294967295 and fails.
        const bool inside =
            sx - static_cast<uint32_t>(srcLeft) < coverW && sy - static_cast<uint32_t>(srcTop) < coverH;
        // Outside pixels read a harmless in-range pixel and are masked off.
        const size_t at = inside ? sy * sheetWidth + sx : static_cast<size_t>(srcTop) * sheetWidth + srcLeft;
        gathered[i] = pixels[at];
        draw[i] = inside;
        u += du;
        v += dv;
      }
      WriteMaskedRow(out + start, gathered, draw, len, colors);
    }
  }
}

// Draws the sheet row by row, each row shifted sideways by a sine of its position. Rows are
// clipped once for the whole draw, columns again for each row because the shift changes.
void ScreenBoard::DrawWaver(int x, int y, double zoom, int phase, int period, int amplitude, int halfHeight,
                            int halfWidth, const Rect& sourceRect, Sheet& sheet) {
  BlitColors colors;
  if (!PrepareBlit(Brightness, sheet, colors)) return;
  if (period <= 0) return;
  const double z = zoom;
  const int64_t w = RectWidth(sourceRect), h = RectHeight(sourceRect);
  if (w <= 0 || h <= 0) return;
  const int64_t left = x - TruncCoord(halfWidth * z), right = x + TruncCoord(halfWidth * z);
  const int64_t top = y - TruncCoord(z * halfHeight), bottom = y + TruncCoord(z * halfHeight);
  // The box comes from truncated halves, the drawn size from the whole source, so the two can
  // differ. With w 20, halfWidth 10 and zoom 1.25 the box is 24 wide but 25 columns are drawn;
  // column 24 maps to source column 20 and is held at 19 by the min in the inner loop.
  const int64_t destWidth = TruncCoord(z * w), destHeight = TruncCoord(z * h);
  const int64_t boxWidth = right - left, boxHeight = bottom - top;
  if (destWidth <= 0 || destHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return;

  ProportionalClip rows;
  if (!ClipProportional(top, destHeight, height_, sourceRect.Top, h, sheet.Height(), rows)) return;
  const int64_t lastSourceRow = rows.Src + rows.SrcLen - 1;

  // Destination columns i in [firstCol, lastCol) whose source column
  // Left + min(w - 1, w * i div boxWidth) lies inside the sheet (the mapping only grows).
  const int64_t srcLeft = sourceRect.Left;
  if (srcLeft + w - 1 < 0 || srcLeft >= sheet.Width()) return;
  int64_t firstCol = 0, lastCol = destWidth;
  // With srcLeft -4, w 20 and boxWidth 40 the first column is 8, which reads source column -4 + 20
  // * 8 / 40 = 0.
  if (srcLeft < 0) firstCol = std::max(firstCol, CeilMulDiv(-srcLeft, boxWidth, w));
  if (srcLeft + w > sheet.Width())
    lastCol = std::min(lastCol, CeilMulDiv(sheet.Width() - srcLeft, boxWidth, w));
  const int64_t stepQ = w / boxWidth, stepR = w % boxWidth;

  uint8_t gathered[kGatherChunk];
  for (int64_t q = 0; q < rows.DstLen; ++q) {
    const int64_t boardRow = rows.Dst + q;
    if (boardRow < 0 || boardRow >= height_) continue;
    const int64_t sourceRow =
        std::min(sourceRect.Top + MulDiv64(boardRow - top, h, boxHeight), lastSourceRow);
    if (sourceRow < 0 || sourceRow >= sheet.Height()) continue;
    // The step grows by 256 for every `period` source rows. With 100 source rows on 200 board rows
    // and period 32, row 64 gives 8192 / 32 = 256.
    const int64_t step = MulDiv64(rows.SrcLen, q * 256, rows.DstLen) / period;
    const int64_t offset = TruncCoord(z * amplitude * SinByte(phase + step));
    const int64_t base = left + offset;  // board column of destination column 0
    // Keeps base + i on the board: a base of -12 starts at column 12 or later, and a base of 300
    // on a board 320 wide ends before column 20.
    const int64_t lo = std::max(firstCol, -base), hi = std::min(lastCol, width_ - base);
    if (lo >= hi) continue;

    const uint8_t* in = sheet.ScanLine(static_cast<int>(sourceRow));
    uint16_t* out = ScanLine(static_cast<int>(boardRow)) + (base + lo);
    // One wide division finds the source column for `lo`; the loop then carries quotient and
    // remainder along instead of dividing for each pixel.
    __int128 startProduct = static_cast<__int128>(w) * lo;
    int64_t col = static_cast<int64_t>(startProduct / boxWidth);
    int64_t rem = static_cast<int64_t>(startProduct % boxWidth);
    const int count = static_cast<int>(hi - lo);
    for (int start = 0; start < count; start += kGatherChunk) {
      const int len = std::min(kGatherChunk, count - start);
      for (int i = 0; i < len; ++i) {
        gathered[i] = in[srcLeft + std::min(w - 1, col)];
        col += stepQ;
        rem += stepR;
        // Both rem and stepR are below boxWidth, so their sum is below twice that and one
        // subtraction is enough.
        if (rem >= boxWidth) {
          rem -= boxWidth;
          ++col;
        }
      }
      WriteRow(out + start, gathered, len, colors);
    }
  }
}

}  // namespace veskan
