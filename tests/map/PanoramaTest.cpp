#include <gtest/gtest.h>

#include "MapFixtures.h"

namespace veskan::test {
namespace {

// A panorama over a map: name, size and flags as Configure takes them.
Panorama Make(int imageW, int imageH, int mapW, int mapH, bool scrollX = false, bool autoX = false,
              int speedX = 0, bool loopX = false, bool scrollY = false, bool autoY = false, int speedY = 0) {
  Panorama p;
  p.Configure("p", true, mapH, mapW, speedY, speedX, true, false, false, loopX, autoY, autoX, scrollY,
              scrollX);
  p.LoadBitmap(
      MakeBitmap(imageW, imageH, [](int x, int y) { return static_cast<uint8_t>(1 + (x + 7 * y) % 250); }));
  return p;
}

TEST(Panorama, FixedFollowsTheMapSoBothFarEdgesMeet) {
  Panorama p = Make(640, 240, 60, 15);
  struct Case {
    int32_t viewX, offset;
  } cases[] = {{0, 0}, {40 * 256, 10240}, {20 * 256, 5120}, {16, 16}};
  for (const Case& c : cases) {
    p.SetView(c.viewX, 0);
    p.PlaceFixed();
    EXPECT_EQ(p.OffsetX, c.offset) << c.viewX;
  }
}

TEST(Panorama, FixedOnAMapSmallerThanTheScreenStaysAtZero) {
  // A map narrower than the screen has a negative extent; its view is negative too.
  Panorama p = Make(640, 480, 12, 10);
  for (int32_t view : {-2048, -1, 0, 100}) {
    p.SetView(view, view);
    p.PlaceFixed();
    EXPECT_EQ(p.OffsetX, 0) << view;
    EXPECT_EQ(p.OffsetY, 0) << view;
  }
  // A wide map whose picture is narrower than the screen: nothing to spread either.
  Panorama narrow = Make(200, 100, 60, 40);
  narrow.SetView(40 * 256, 25 * 256);
  narrow.PlaceFixed();
  EXPECT_EQ(narrow.OffsetX, 0);
  EXPECT_EQ(narrow.OffsetY, 0);
}

TEST(Panorama, LoopingMapNeverShiftsAFixedPanorama) {
  Panorama p = Make(640, 240, 60, 15, false, false, 0, true);
  p.SetView(30 * 256, 0);
  p.ViewMovedRight(256);
  EXPECT_EQ(p.OffsetX, 0);
}

TEST(Panorama, AutoScrollPerFrameAndWrap) {
  struct Case {
    int speed, frames;
    int32_t offset;
  } cases[] = {
      {-3, 1, 8},
      {-3, 4, 32},
      {1, 1, 64 * 32 - 2},
      {8, 1, 64 * 32 - 256},
      {0, 3, 64 * 32 - 3},
      // 64 pixels wide: 2048 thirty-seconds, wrapped.
      {-8, 9, (9 * 256) % 2048},
      // Beyond any sensible speed the step is bounded, and the sum stays in range.
      {-1000, 2, (2 * (1 << 24)) % 2048},
      {2147483647, 1, static_cast<int32_t>(((-(int64_t{1} << 24)) % 2048 + 2048) % 2048)},
  };
  for (const Case& c : cases) {
    Panorama p = Make(64, 64, 20, 15, true, true, c.speed);
    for (int i = 0; i < c.frames; ++i) p.Update();
    EXPECT_EQ(p.OffsetX, c.offset) << "speed " << c.speed << " after " << c.frames;
    EXPECT_EQ(p.OffsetY, 0);
  }
  // Auto without scroll does nothing.
  Panorama still = Make(64, 64, 20, 15, false, true, -3);
  still.Update();
  EXPECT_EQ(still.OffsetX, 0);
  Panorama vertical = Make(64, 64, 20, 15, false, false, 0, false, true, true, -2);
  vertical.Update();
  EXPECT_EQ(vertical.OffsetY, 4);
}

TEST(Panorama, HalfSpeedFollowsViewMovesBothWays) {
  Panorama p = Make(64, 64, 40, 40, true, false, 0, false, true);
  p.ViewMovedRight(32 * 16);
  EXPECT_EQ(p.OffsetX, 512);
  p.ViewMovedLeft(32 * 16 + 32);
  EXPECT_EQ(p.OffsetX, 64 * 32 - 32) << "wrapped below zero";
  p.ViewMovedDown(100);
  p.ViewMovedUp(40);
  EXPECT_EQ(p.OffsetY, 60);
}

TEST(Panorama, DrawCellReadsTheWrappedPieceWithoutTheShake) {
  Panorama p = Make(64, 48, 40, 40, true);
  p.OffsetX = 10 * 32 + 5;  // 10 pixels and a bit
  p.OffsetY = 0;
  struct Case {
    int x, y, shakeX, sx, sy;
  } cases[] = {
      {0, 0, 0, 10, 0}, {-16, 0, 0, 58, 0}, {60, 40, 0, 6, 40}, {0, 0, 3, 7, 0}, {-8, -16, 0, 2, 32}};
  for (const Case& c : cases) {
    int sx = -1, sy = -1;
    ASSERT_TRUE(p.SourceOf(c.x, c.y, 0, c.shakeX, sx, sy));
    EXPECT_EQ(sx, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(sy, c.sy) << c.x << "," << c.y;
  }
  // An offset below zero rounds toward minus infinity on both axes, as a whole pixel left.
  p.OffsetX = -5;
  p.OffsetY = -5;
  int sx = -1, sy = -1;
  ASSERT_TRUE(p.SourceOf(0, 0, 0, 0, sx, sy));
  EXPECT_EQ(sx, 63);
  EXPECT_EQ(sy, 47);
  p.OffsetY = 0;
  // A piece that starts near the right edge reads on into the border copy of the left columns.
  ScreenBoard board(16, 16);
  p.OffsetX = 60 * 32;
  p.DrawCell(board, 0, 0, 0, 0);
  EXPECT_EQ(IndexAt(board, p.Sheet, 0, 0), 1 + 60);
  EXPECT_EQ(IndexAt(board, p.Sheet, 4, 0), 1 + 0) << "column 64 repeats column 0";
  EXPECT_EQ(IndexAt(board, p.Sheet, 4, 15), 1 + (0 + 7 * 15) % 250);
}

TEST(Panorama, SmallPictureAndDisabledAndMissing) {
  Panorama p = Make(8, 8, 20, 15);
  EXPECT_EQ(p.Sheet.Width(), 24);
  EXPECT_EQ(p.Sheet.Height(), 24);
  ScreenBoard board(16, 16);
  p.DrawCell(board, 0, 0, 0, 0);
  EXPECT_EQ(IndexAt(board, p.Sheet, 7, 7), 1 + (7 + 49) % 250);
  EXPECT_EQ(IndexAt(board, p.Sheet, 8, 0), 1) << "the border repeats the picture once";

  Panorama off;
  off.Configure("p", false, 15, 20, 0, 0, true, false, false, false, false, false, false, false);
  off.LoadImage();
  int sx, sy;
  EXPECT_FALSE(off.SourceOf(0, 0, 0, 0, sx, sy));

  Log::SetQuiet(true);
  GameFolder game("missing-panorama");
  ResourceLocator locator(game.Folder(), "");
  Panorama missing;
  missing.SetLocator(&locator);
  missing.Configure("not-there", true, 15, 20, 0, 0, true, false, false, false, false, false, false, false);
  EXPECT_NO_THROW(missing.LoadImage());
  EXPECT_FALSE(missing.SourceOf(0, 0, 0, 0, sx, sy)) << "a missing picture shows nothing";
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace veskan::test
