#include "graphics/SystemGraphicWindow.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace veskan {

void CopyPiece(const IndexImage& target, int x, int y, const IndexImage& source, int sx, int sy, int w,
               int h) {
  // Only the part inside both images: reads outside the source are index 0, which is skipped.
  const int j0 = std::max({0, -sx, -x});
  const int j1 = std::min({w, source.Width - sx, target.Width - x});
  const int i0 = std::max({0, -sy, -y});
  const int i1 = std::min({h, source.Height - sy, target.Height - y});
  for (int i = i0; i < i1; ++i) {
    const uint8_t* from = source.Pixels + static_cast<size_t>(sy + i) * source.Stride + sx;
    uint8_t* to = target.Pixels + static_cast<size_t>(y + i) * target.Stride + x;
    // Without a branch per pixel, so that the compiler copies several at once.
    for (int j = j0; j < j1; ++j) to[j] = from[j] ? from[j] : to[j];
  }
}

void DrawSkinBackground(const IndexImage& target, int x, int y, int width, int height, const IndexImage& skin,
                        bool tiled) {
  if (width <= 0 || height <= 0) return;
  const int j0 = std::max(0, -x), j1 = std::min(width, target.Width - x);
  const int i0 = std::max(0, -y), i1 = std::min(height, target.Height - y);
  if (j0 >= j1 || i0 >= i1) return;
  // Stretched, source column k covers the target columns [runStart[k], runStart[k + 1]): the
  // first j with j * 32 / width >= k is k * width / 32 rounded up.
  std::array<int, 33> runStart;
  for (int k = 0; k <= 32; ++k) runStart[k] = static_cast<int>((int64_t{k} * width + 31) / 32);
  // Every row is one of the 32 rows of the background cell: each is made once and copied after.
  std::array<int, 32> madeAt;
  madeAt.fill(-1);
  for (int i = i0; i < i1; ++i) {
    const int sy = tiled ? i % 32 : static_cast<int>(int64_t{i} * 32 / height);
    uint8_t* to = target.Pixels + static_cast<size_t>(y + i) * target.Stride + x;
    if (madeAt[sy] >= 0) {
      std::memcpy(to + j0, target.Pixels + static_cast<size_t>(y + madeAt[sy]) * target.Stride + x + j0,
                  static_cast<size_t>(j1 - j0));
      continue;
    }
    madeAt[sy] = i;
    std::array<uint8_t, 32> cell;
    for (int k = 0; k < 32; ++k) cell[k] = skin.At(k, sy);
    if (tiled) {
      // The cell once, then the row copied onto itself in doubling steps (each a whole number
      // of cells from the row's start).
      int done = std::min(32, j1 - j0);
      for (int t = 0; t < done; ++t) to[j0 + t] = cell[(j0 + t) % 32];
      while (j0 + done < j1) {
        const int n = std::min(done, j1 - j0 - done);
        std::memcpy(to + j0 + done, to + j0, static_cast<size_t>(n));
        done += n;
      }
      continue;
    }
    for (int k = 0; k < 32; ++k) {
      const int from = std::max(runStart[k], j0), to1 = std::min(runStart[k + 1], j1);
      if (from < to1) std::memset(to + from, cell[k], static_cast<size_t>(to1 - from));
    }
  }
}

void DrawSkinFrame(const IndexImage& target, int x, int y, int width, int height, const IndexImage& skin) {
  if (width <= 7 || height <= 7) return;
  for (int j = 1; j <= (width + 7) / 8 - 2; ++j) {
    const int sx = j % 2 ? 48 : 40;
    CopyPiece(target, x + 8 * j, y, skin, sx, 0, 8, 8);
    CopyPiece(target, x + 8 * j, y + height - 8, skin, sx, 24, 8, 8);
  }
  for (int k = 1; k <= (height + 7) / 8 - 2; ++k) {
    const int sy = k % 2 ? 16 : 8;
    CopyPiece(target, x, y + 8 * k, skin, 32, sy, 8, 8);
    CopyPiece(target, x + width - 8, y + 8 * k, skin, 56, sy, 8, 8);
  }
  CopyPiece(target, x, y, skin, 32, 0, 8, 8);
  CopyPiece(target, x + width - 8, y, skin, 56, 0, 8, 8);
  CopyPiece(target, x, y + height - 8, skin, 32, 24, 8, 8);
  CopyPiece(target, x + width - 8, y + height - 8, skin, 56, 24, 8, 8);
}

void DrawSkinCursor(const IndexImage& target, int x, int y, int width, int height, int frame,
                    const IndexImage& skin) {
  if (width < 8 || height < 8) return;
  const int bx = 64 + 32 * (frame & 1);
  const int nw = (width + 7) / 8;
  const int nh = (height + 7) / 8;
  // A cursor one text row high (up to 23 pixels) is only its corners and top and bottom edges.
  const bool tall = height > 23;
  const bool wide = width + 7 > 23;
  if (tall)
    for (int i = 1; i <= nh - 2; ++i)
      for (int j = 1; j <= nw - 2; ++j)
        CopyPiece(target, x + 8 * j, y + 8 * i, skin, bx + (j % 2 ? 16 : 8), i % 2 ? 16 : 8, 8, 8);
  if (wide)
    for (int i = 1; i <= nw - 2; ++i) {
      const int sx = bx + (i % 2 ? 16 : 8);
      CopyPiece(target, x + 8 * i, y, skin, sx, 0, 8, 8);
      CopyPiece(target, x + 8 * i, y + height - 8, skin, sx, 24, 8, 8);
    }
  if (tall)
    for (int i = 1; i <= nh - 2; ++i) {
      const int sy = i % 2 ? 16 : 8;
      CopyPiece(target, x, y + 8 * i, skin, bx, sy, 8, 8);
      CopyPiece(target, x + width - 8, y + 8 * i, skin, bx + 24, sy, 8, 8);
    }
  CopyPiece(target, x, y, skin, bx, 0, 8, 8);
  CopyPiece(target, x + width - 8, y, skin, bx + 24, 0, 8, 8);
  CopyPiece(target, x, y + height - 8, skin, bx, 24, 8, 8);
  CopyPiece(target, x + width - 8, y + height - 8, skin, bx + 24, 24, 8, 8);
}

}  // namespace veskan
