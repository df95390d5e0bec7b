#pragma once
// Clipping shared by the sheet and board copies. Everything is computed in 64 bits so that
// rectangles with coordinates near the 32-bit limits clip instead of overflowing.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Rect.h"

namespace veskan {

inline int64_t RectWidth(const Rect& r) { return int64_t{r.Right} - r.Left; }
inline int64_t RectHeight(const Rect& r) { return int64_t{r.Bottom} - r.Top; }

// One axis of an unscaled copy after clipping: `Len` pixels from source `Src` to `Dst`.
struct CopySpan {
  int Src = 0;
  int Dst = 0;
  int Len = 0;
};

// Clips the source interval to [0, srcLimit), then the destination interval to [0, dstLimit);
// a cut at one side's low end moves the other side's start by the same amount.
inline bool ClipCopyAxis(int64_t src, int64_t dst, int64_t len, int64_t srcLimit, int64_t dstLimit,
                         CopySpan& out) {
  if (src < 0) {
    len += src;
    dst -= src;
    src = 0;
  }
  if (src + len > srcLimit) len = srcLimit - src;
  if (dst < 0) {
    len += dst;
    src -= dst;
    dst = 0;
  }
  if (dst + len > dstLimit) len = dstLimit - dst;
  if (len <= 0) return false;
  out = {static_cast<int>(src), static_cast<int>(dst), static_cast<int>(len)};
  return true;
}

// a * b / c truncated toward zero, without overflow for any 64-bit operands (c != 0).
inline int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
  return static_cast<int64_t>(static_cast<__int128>(a) * b / c);
}

// ceil(a * b / c) for a, b >= 0 and c > 0, without overflow.
inline int64_t CeilMulDiv(int64_t a, int64_t b, int64_t c) {
  __int128 p = static_cast<__int128>(a) * b;
  return static_cast<int64_t>((p + c - 1) / c);
}

// A real coordinate to an integer, truncating or rounding (halves to even), saturated to the
// 32-bit range so that huge zooms give far-away coordinates instead of undefined casts.
inline int64_t TruncCoord(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int64_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}
inline int64_t RoundCoord(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int64_t>(std::nearbyint(std::clamp(v, -2147483648.0, 2147483647.0)));
}

}  // namespace veskan
