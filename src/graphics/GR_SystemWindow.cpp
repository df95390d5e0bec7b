/*
 * Builds windows and cursors of varying size from 8 x 8 skin pieces and a 32 x 32 background. The
 * background writes index 0 too, so it has to be drawn before the frame, whose pieces leave the
 * target untouched there. Frame and cursor lay their repeated pieces first and the corners last,
 * so the corners go over the overlap when a side is not a multiple of 8.
 */
#include "graphics/GR_SystemWindow.h"

namespace veskan {

void CopyPiece(const TIndexImage& target, int x, int y, const TIndexImage& source, int sx, int sy, int w,
               int h) {
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j)
      if (uint8_t v = source.At(sx + j, sy + i)) target.Set(x + j, y + i, v);
}

void DrawSkinBackground(const TIndexImage& target, int x, int y, int width, int height,
                        const TIndexImage& skin, bool tiled) {
  if (width <= 0 || height <= 0) return;
  for (int i = 0; i < height; ++i) {
    // Stretching spreads 32 skin rows over the full height: at height 80, row 40 takes skin row 16
    // and row 79 takes row 31.
    const int sy = tiled ? i % 32 : i * 32 / height;
    for (int j = 0; j < width; ++j) {
      const int sx = tiled ? j % 32 : j * 32 / width;
      target.Set(x + j, y + i, skin.At(sx, sy));
    }
  }
}

void DrawSkinFrame(const TIndexImage& target, int x, int y, int width, int height, const TIndexImage& skin) {
  if (width <= 7 || height <= 7) return;
  // The width is rounded up to whole pieces, less the two corners. Width 20 gives one piece at x +
  // 8, which the right corner at x + 12 partly covers.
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

void DrawSkinCursor(const TIndexImage& target, int x, int y, int width, int height, int frame,
                    const TIndexImage& skin) {
  if (width < 8 || height < 8) return;
  const int bx = 64 + 32 * (frame & 1);
  const int nw = (width + 7) / 8;
  const int nh = (height + 7) / 8;
  // A cursor one text row high (up to 23 pixels) is only its corners and top and bottom edges.
  const bool tall = height > 23;
  // True from width 17, just when the loops have a piece to place between the corners. Heights 17
  // to 23 would also give them one row, which only the tall test holds back.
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
