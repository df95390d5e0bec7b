// Unscaled and scaled drawing of sheets onto a board.
#include <algorithm>

#include "graphics/BlitClip.h"
#include "graphics/BlitRow.h"
#include "graphics/ScreenBoard.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

constexpr int kGatherChunk = 256;

// The destination positions [first, last) of one scaled axis that lie on the target and
// whose source position srcStart + (X - dstStart) * srcLen div dstLen lies inside the sheet.
// The mapping is monotonic, so both conditions cut the interval at its ends.
bool ScaledAxisRange(int64_t dstStart, int64_t dstLen, int64_t dstLimit, int64_t srcStart, int64_t srcLen,
                     int64_t srcLimit, int64_t& first, int64_t& last) {
  first = std::max<int64_t>(dstStart, 0);
  last = std::min(dstStart + dstLen, dstLimit);
  if (srcStart < 0) first = std::max(first, dstStart + CeilMulDiv(-srcStart, dstLen, srcLen));
  if (srcStart + srcLen > srcLimit) {
    if (srcLimit <= srcStart) return false;
    last = std::min(last, dstStart + CeilMulDiv(srcLimit - srcStart, dstLen, srcLen));
  }
  return first < last;
}

// table[k] = srcStart + (offset + k) * srcLen div dstLen, stepped without a division per entry.
void FillScaledTable(std::vector<int32_t>& table, int64_t n, int64_t offset, int64_t srcStart, int64_t srcLen,
                     int64_t dstLen) {
  table.resize(static_cast<size_t>(n));
  __int128 start = static_cast<__int128>(offset) * srcLen;
  int64_t q = static_cast<int64_t>(start / dstLen), r = static_cast<int64_t>(start % dstLen);
  const int64_t stepQ = srcLen / dstLen, stepR = srcLen % dstLen;
  for (int64_t k = 0; k < n; ++k) {
    table[static_cast<size_t>(k)] = static_cast<int32_t>(srcStart + q);
    q += stepQ;
    r += stepR;
    if (r >= dstLen) {
      r -= dstLen;
      ++q;
    }
  }
}

}  // namespace

void ScreenBoard::Draw(int x, int y, const Rect& sourceRect, Sheet& sheet) {
  BlitColors colors;
  if (!PrepareBlit(Brightness, sheet, colors)) return;
  CopySpan cx, cy;
  if (!ClipCopyAxis(sourceRect.Left, x, RectWidth(sourceRect), sheet.Width(), width_, cx)) return;
  if (!ClipCopyAxis(sourceRect.Top, y, RectHeight(sourceRect), sheet.Height(), height_, cy)) return;
  for (int k = 0; k < cy.Len; ++k)
    WriteRow(ScanLine(cy.Dst + k) + cx.Dst, sheet.ScanLine(cy.Src + k) + cx.Src, cx.Len, colors);
}

void ScreenBoard::StretchDraw(const Rect& destRect, Sheet& sheet, const Rect& sourceRect) {
  const int64_t dw = RectWidth(destRect), dh = RectHeight(destRect);
  const int64_t sw = RectWidth(sourceRect), sh = RectHeight(sourceRect);
  if (dw == sw && dh == sh) {
    Draw(destRect.Left, destRect.Top, sourceRect, sheet);
    return;
  }
  BlitColors colors;
  if (!PrepareBlit(Brightness, sheet, colors)) return;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  int64_t x0, x1, y0, y1;
  if (!ScaledAxisRange(destRect.Left, dw, width_, sourceRect.Left, sw, sheet.Width(), x0, x1)) return;
  if (!ScaledAxisRange(destRect.Top, dh, height_, sourceRect.Top, sh, sheet.Height(), y0, y1)) return;
  // Both tables are measured from the unclipped rectangles, so a clipped draw shows exactly
  // the pixels the unclipped one would.
  FillScaledTable(columns_, x1 - x0, x0 - destRect.Left, sourceRect.Left, sw, dw);
  FillScaledTable(rows_, y1 - y0, y0 - destRect.Top, sourceRect.Top, sh, dh);
  const int width = static_cast<int>(x1 - x0);
  uint8_t gathered[kGatherChunk];
  for (int k = 0; k < static_cast<int>(y1 - y0); ++k) {
    const uint8_t* in = sheet.ScanLine(rows_[static_cast<size_t>(k)]);
    uint16_t* out = ScanLine(static_cast<int>(y0) + k) + x0;
    for (int start = 0; start < width; start += kGatherChunk) {
      int len = std::min(kGatherChunk, width - start);
      const int32_t* cols = columns_.data() + start;
      for (int i = 0; i < len; ++i) gathered[i] = in[cols[i]];
      WriteRow(out + start, gathered, len, colors);
    }
  }
}

void ScreenBoard::DrawZoomed(int x, int y, double zoom, int halfHeight, int halfWidth, const Rect& sourceRect,
                             Sheet& sheet) {
  if (zoom == 1.0) {
    auto corner = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    Draw(corner(int64_t{x} - halfWidth), corner(int64_t{y} - halfHeight), sourceRect, sheet);
    return;
  }
  auto at = [](double v) { return static_cast<int>(RoundCoord(v)); };
  Rect dest{at(x - zoom * halfWidth), at(y - zoom * halfHeight), at(x + zoom * halfWidth),
            at(y + zoom * halfHeight)};
  StretchDraw(dest, sheet, sourceRect);
}

}  // namespace veskan
