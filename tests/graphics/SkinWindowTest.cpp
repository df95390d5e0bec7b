// The window skin's pieces copied row by row give the pixels of copying them one by one through
// the clipped reads and writes, wherever the window lies: inside, across or beyond any edge.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/SystemGraphicWindow.h"

namespace veskan {
namespace {

// The plain meaning of each piece: read through At (index 0 outside), write through Set
// (dropped outside).
void PieceOneByOne(const IndexImage& target, int x, int y, const IndexImage& source, int sx, int sy, int w,
                   int h) {
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j)
      if (uint8_t v = source.At(sx + j, sy + i)) target.Set(x + j, y + i, v);
}

void BackgroundOneByOne(const IndexImage& target, int x, int y, int width, int height, const IndexImage& skin,
                        bool tiled) {
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j)
      target.Set(x + j, y + i, skin.At(tiled ? j % 32 : j * 32 / width, tiled ? i % 32 : i * 32 / height));
}

struct Image {
  std::vector<uint8_t> pixels;
  IndexImage view;
  Image(int w, int h, int seed) : pixels(static_cast<size_t>(w) * h) {
    // Index 0 is common in a skin (the see-through parts), so a fifth of the pixels hold it.
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<uint8_t>((i * 37 + seed) % 5 ? (i * 11 + seed) % 251 + 1 : 0);
    view = {pixels.data(), w, h, w};
  }
};

struct Place {
  int x, y, width, height;
};

// Inside, at each edge, wider and taller than the target, and wholly outside.
const Place kPlaces[] = {
    {0, 0, 320, 240},    {8, 160, 304, 72}, {-13, -7, 60, 40}, {290, 220, 50, 33}, {-40, 100, 400, 24},
    {100, -30, 16, 300}, {330, 10, 20, 20}, {5, 250, 20, 20},  {3, 4, 8, 8},       {7, 9, 9, 31},
    {0, 0, 1, 1},        {50, 60, 23, 23},  {50, 60, 24, 24},
};

TEST(SkinWindow, BackgroundTiledAndStretchedMatchesPixelByPixel) {
  const Image skin(160, 80, 3);
  for (bool tiled : {false, true})
    for (const Place& p : kPlaces) {
      SCOPED_TRACE(testing::Message()
                   << "tiled " << tiled << " at " << p.x << "," << p.y << " " << p.width << "x" << p.height);
      Image fast(320, 240, 1), slow(320, 240, 1);
      DrawSkinBackground(fast.view, p.x, p.y, p.width, p.height, skin.view, tiled);
      BackgroundOneByOne(slow.view, p.x, p.y, p.width, p.height, skin.view, tiled);
      EXPECT_TRUE(fast.pixels == slow.pixels);
    }
}

TEST(SkinWindow, PiecesSkipIndexZeroAndClipToBothImages) {
  const Image skin(160, 80, 5);
  // Source rectangles inside, across the skin's edges, and beyond it.
  const int sources[][2] = {{0, 0}, {152, 72}, {-4, -4}, {156, 10}, {10, 78}, {200, 0}};
  for (const Place& p : kPlaces)
    for (const auto& s : sources) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " from " << s[0] << "," << s[1]);
      Image fast(320, 240, 2), slow(320, 240, 2);
      const int w = p.width % 40 + 1, h = p.height % 40 + 1;
      CopyPiece(fast.view, p.x, p.y, skin.view, s[0], s[1], w, h);
      PieceOneByOne(slow.view, p.x, p.y, skin.view, s[0], s[1], w, h);
      EXPECT_TRUE(fast.pixels == slow.pixels);
    }
}

TEST(SkinWindow, FrameAndCursorNeverWritePastTheTargetWidth) {
  // A target whose rows are longer than its width (a view into a wider sheet): the columns past
  // the width are not the target's.
  const Image skin(160, 80, 7);
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " " << p.width << "x" << p.height);
    std::vector<uint8_t> wide(336 * 240, 9);
    IndexImage target{wide.data(), 320, 240, 336};
    DrawSkinFrame(target, p.x, p.y, p.width, p.height, skin.view);
    DrawSkinCursor(target, p.x, p.y, p.width, p.height, 1, skin.view);
    for (int y = 0; y < 240; ++y)
      for (int x = 320; x < 336; ++x)
        ASSERT_EQ(wide[static_cast<size_t>(y) * 336 + x], 9) << "wrote past the width";
  }
}

}  // namespace
}  // namespace veskan
