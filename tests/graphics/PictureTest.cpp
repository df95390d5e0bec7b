/*
 * Drives a Pictures collection through its commands and checks the values and pixels that come
 * out. A picture is shown, then perhaps moved or scrolled; Update or UpdateAll advances it by one
 * frame, and DrawAll paints it on a ScreenBoard. Tests of drawing replace the named image with a
 * crafted one whose palette indices encode column and row, so a pixel read back from the board
 * tells which source pixel landed there. Expected numbers are worked out by hand from frame
 * counts, angles and half sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "graphics/Picture.h"
#include "graphics/ScreenBoard.h"
#include "graphics/ScreenEffects.h"
#include "map/MapFixtures.h"

namespace veskan::test {
namespace {

// Fields not set here keep the defaults of PictureValues, and some tests build on them, such as
// red starting at 100.
PictureValues At(double x, double y, int32_t magnification = 100) {
  PictureValues v;
  v.X = x;
  v.Y = y;
  v.Magnification = magnification;
  return v;
}

// A picture shown with a crafted image (no file): index 1 + column (+ 10 x row when `rows`).
Picture& ShowCrafted(Pictures& pictures, int32_t id, int w, int h, const PictureValues& v,
                     bool useTransparency = false) {
  // Show comes first because it sets up the entry that Item returns; the crafted bitmap is then
  // loaded into it. The returned reference belongs to the collection.
  pictures.Show(id, "crafted", v, false, useTransparency);
  Picture& p = *pictures.Item(id);
  // Indices start at 1, so an index of 0 in a sheet can only mean a blanked pixel. Column 1, row 1
  // gives 1 + 1 + 10 = 12.
  p.LoadBitmap(MakeBitmap(w, h, [](int x, int y) { return static_cast<uint8_t>(1 + x + 10 * y); }));
  return p;
}

TEST(Picture, MoveReachesItsTargetsInStraightSteps) {
  Pictures pictures;
  pictures.Show(3, "card", At(100, 50), false, false);
  PictureValues to = At(200, 10, 200);
  to.TopTransparency = 40;
  to.Red = 0;
  pictures.Move(3, to, 20);
  // Each of the 20 frames covers an equal share of the way: magnification (200 - 100) / 20 = 5, Y
  // (10 - 50) / 20 = -2, red (0 - 100) / 20 = -5.
  Picture& p = *pictures.Item(3);
  p.Update();
  EXPECT_DOUBLE_EQ(p.Magnification, 105);
  EXPECT_DOUBLE_EQ(p.X, 105);
  EXPECT_DOUBLE_EQ(p.Y, 48);
  EXPECT_DOUBLE_EQ(p.TopTransparency, 2);
  EXPECT_DOUBLE_EQ(p.Red, 95);
  // Starts at 1 because one of the 20 frames has already run.
  for (int i = 1; i < 20; ++i) p.Update();
  EXPECT_DOUBLE_EQ(p.Magnification, 200);
  EXPECT_DOUBLE_EQ(p.X, 200);
  EXPECT_EQ(p.Frames, 0);
}

TEST(Picture, OpacityRoundsToNearestWithHalvesToEven) {
  struct {
    double transparency;
    int32_t opacity;
  } const cases[] = {{0, 255}, {50, 128}, {10, 230}, {30, 178}, {99, 3}, {100, 0}, {150, 0}, {-20, 255}};
  // The exact value is 255 x (100 - transparency) / 100: 50 gives 127.5 and goes up to 128, 30
  // gives 178.5 and goes down to 178, both even. Setting the field directly gets round the limits
  // that Show applies, so 150 and -20 test the clamp in TopOpacity itself.
  for (const auto& c : cases) {
    Picture p;
    p.TopTransparency = c.transparency;
    EXPECT_EQ(p.TopOpacity(), c.opacity) << c.transparency;
  }
  // Commands keep transparency inside 0..100.
  Pictures pictures;
  PictureValues v = At(0, 0);
  v.TopTransparency = 300;
  v.BottomTransparency = -5;
  pictures.Show(1, "a", v, false, true);
  EXPECT_EQ(pictures.Item(1)->TopTransparency, 100);
  EXPECT_EQ(pictures.Item(1)->BottomTransparency, 0);
}

TEST(Picture, IdsBeyondFiftyAreMadeOnFirstUseAndOutsideTheRangeDoNothing) {
  Pictures pictures;
  EXPECT_EQ(pictures.Count(), 50u);
  for (int32_t id : {0, -3, 1001, INT32_MAX}) {
    pictures.Show(id, "x", At(1, 1), false, false);
    pictures.Move(id, At(2, 2), 5);
    pictures.Erase(id);
    EXPECT_EQ(pictures.Item(id), nullptr);
  }
  EXPECT_EQ(pictures.Count(), 50u);
  pictures.Erase(700);  // erasing one never shown makes nothing
  EXPECT_EQ(pictures.Count(), 50u);
  pictures.Show(854, "far", At(10, 20), false, false);
  pictures.Show(1000, "last", At(1, 2), false, false);
  // Two more than 50, not 1000: a high id adds an entry for itself and none for the ids below it.
  EXPECT_EQ(pictures.Count(), 52u);
  // A move of 0 frames still needs one update before X holds the target.
  pictures.Move(854, At(30, 20), 0);
  pictures.UpdateAll();
  EXPECT_DOUBLE_EQ(pictures.Find(854)->X, 30);
  pictures.Erase(854);
  // Erasing empties the name but keeps the entry, so Find still returns it; Reset is what brings
  // the count back to 50.
  EXPECT_TRUE(pictures.Find(854)->PictureName.empty());
  pictures.Reset();
  EXPECT_EQ(pictures.Count(), 50u);
}

TEST(Picture, BothHalvesHaveTheirOwnSheetWithTheTransparentColour) {
  Pictures pictures;
  Picture& p = ShowCrafted(pictures, 1, 3, 4, At(0, 0), true);
  EXPECT_TRUE(p.TopSheet.Transparent);
  EXPECT_EQ(p.TopSheet.Pixel(1, 1), 2 + 10);
  // Row 2 belongs to the lower half, so the top sheet has index 0 there. Each half keeps its rows
  // at their original height: the bottom sheet's row 3 is row 3 of the image.
  EXPECT_EQ(p.TopSheet.Pixel(1, 2), 0);
  EXPECT_EQ(p.BottomSheet.Pixel(1, 1), 0);
  EXPECT_EQ(p.BottomSheet.Pixel(1, 3), 2 + 30);
  Picture& q = ShowCrafted(pictures, 2, 3, 4, At(0, 0), false);
  EXPECT_FALSE(q.TopSheet.Transparent);
  // Without the transparent colour the top sheet holds the lower rows too.
  EXPECT_EQ(q.TopSheet.Pixel(1, 3), 2 + 30);
}

// The palette index drawn at (x, y), -1 for an untouched pixel.
int IndexOn(const ScreenBoard& board, const Picture& p, int x, int y) {
  // Relies on the board being 0 wherever nothing was drawn, so a board that is used twice must be
  // cleared in between.
  return board.Pixel(x, y) == 0 ? -1 : IndexAt(board, p.TopSheet, x, y);
}

TEST(Picture, DrawsCentredAndZoomed) {
  Pictures pictures;
  Picture& p = ShowCrafted(pictures, 1, 4, 2, At(10, 10));
  ScreenBoard board(24, 24);
  pictures.DrawAll(board);
  // Half sizes 2 and 1: the top-left corner lands on (8, 9).
  EXPECT_EQ(IndexOn(board, p, 8, 9), 1);
  EXPECT_EQ(IndexOn(board, p, 11, 10), 4 + 10);
  EXPECT_EQ(IndexOn(board, p, 7, 9), -1);
  EXPECT_EQ(IndexOn(board, p, 12, 9), -1);
  board.Clear();
  p.Magnification = 200;
  pictures.DrawAll(board);
  // (10 - 4, 10 - 2) .. (14, 12), each source pixel two wide.
  EXPECT_EQ(IndexOn(board, p, 6, 8), 1);
  EXPECT_EQ(IndexOn(board, p, 7, 8), 1);
  EXPECT_EQ(IndexOn(board, p, 8, 8), 2);
  EXPECT_EQ(IndexOn(board, p, 13, 11), 4 + 10);
  EXPECT_EQ(IndexOn(board, p, 14, 11), -1);
}

TEST(Picture, AQuarterTurnStandsAWidePictureUpright) {
  Pictures pictures;
  PictureValues v = At(12, 12);
  v.Effect = Picture::kRotation;
  v.Strength = 0;
  Picture& p = ShowCrafted(pictures, 1, 8, 2, v);
  // A full turn is 256 steps, so 64 is a quarter. The angle is set by hand and no update runs, so
  // it is still 64 when drawn.
  p.Angle = 64;
  ScreenBoard board(24, 24);
  pictures.DrawAll(board);
  // The bounds start inside out, so the first drawn pixel sets all four.
  int left = 24, right = -1, top = 24, bottom = -1;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (board.Pixel(x, y) != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_EQ(right - left + 1, 2);
  EXPECT_EQ(bottom - top + 1, 8);
  // The columns of the picture now run down the screen, in order.
  int previous = 0;
  for (int y = top; y <= bottom; ++y) {
    int column = 0;
    for (int x = left; x <= right; ++x)
      if (int i = IndexOn(board, p, x, y); i > 0) column = i % 10;
    EXPECT_GE(column, previous) << "row " << y;
    previous = column;
  }
  EXPECT_EQ(previous, 8);
}

TEST(Picture, WaverShiftsEachRowAlongTheSine) {
  // Amplitude = strength x 4; row q of four moves by trunc(amplitude x sin(q x 8 steps)).
  struct {
    int strength;
    int shifts[4];
  } const cases[] = {{1, {0, 0, 1, 2}}, {2, {0, 1, 3, 4}}};
  for (const auto& c : cases) {
    Pictures pictures;
    PictureValues v = At(10, 10);
    v.Effect = Picture::kWaver;
    v.Strength = c.strength;
    Picture& p = ShowCrafted(pictures, 1, 4, 4, v);
    ScreenBoard board(24, 24);
    pictures.DrawAll(board);
    for (int q = 0; q < 4; ++q) {
      // 8 is the centre 10 less half the size, 4 / 2. For strength 1 the amplitude is 4, and row 3
      // moves by trunc(4 x sin(24 / 256 of a turn)) = trunc(2.22) = 2.
      const int y = 8 + q, x = 8 + c.shifts[q];
      EXPECT_EQ(IndexOn(board, p, x, y), 1 + 10 * q) << "strength " << c.strength << " row " << q;
      // The pixel just left of the row must be untouched, which pins the shift exactly.
      EXPECT_EQ(IndexOn(board, p, x - 1, y), -1) << "strength " << c.strength << " row " << q;
    }
  }
}

TEST(Picture, ARotationSwitchedOffTurnsUntilItIsUpright) {
  struct {
    int32_t moveFrames;
    int framesToRest;
  } const cases[] = {
      // A long move: it turns on while the move lasts longer than a turn (32 frames at 8
      // steps), then completes the turn in progress.
      {600, 572},
      // A move shorter than a turn: it stops as soon as the angle reaches a whole turn.
      {6, 28},
  };
  for (const auto& c : cases) {
    Pictures pictures;
    PictureValues v = At(0, 0);
    v.Effect = Picture::kRotation;
    v.Strength = 8;
    pictures.Show(1, "spin", v, false, false);
    Picture& p = *pictures.Item(1);
    for (int i = 0; i < 4; ++i) p.Update();
    EXPECT_DOUBLE_EQ(p.Angle, 32);
    // These values carry no effect, which switches the rotation off. Effect changes at once while
    // Angle goes on turning.
    pictures.Move(1, At(0, 0), c.moveFrames);
    EXPECT_EQ(p.Effect, Picture::kNoEffect);
    // From angle 32 at 8 steps a frame, 28 frames reach 256, and 572 frames reach 4608 = 18 x 256.
    // In the long case Angle must not read 0 at the whole turns on the way, or the loop would end
    // at 28. The cap of 1000 turns a picture that never rests into a failure instead of a hang.
    int frames = 0;
    while (p.Angle != 0 && frames < 1000) p.Update(), ++frames;
    EXPECT_EQ(frames, c.framesToRest) << c.moveFrames;
  }
}

TEST(Picture, AnEndlessRotationStaysWithinOneTurn) {
  Pictures pictures;
  PictureValues v = At(0, 0);
  v.Effect = Picture::kRotation;
  v.Strength = -7;
  pictures.Show(1, "spin", v, false, false);
  Picture& p = *pictures.Item(1);
  for (int i = 0; i < 100000; ++i) p.Update();
  // -700000 + 699904 = -96: whole turns are taken off and the angle keeps the sign of the
  // strength.
  EXPECT_DOUBLE_EQ(p.Angle, -7.0 * 100000 + 256 * 2734);
}

TEST(Picture, MapFixedPicturesKeepToTheMap) {
  Pictures pictures;
  pictures.Show(1, "sign", At(100, 100), true, false);
  pictures.Show(2, "hud", At(100, 100), false, false);
  // Scrolling counts 16 units to a pixel: 256 moves the picture 16 pixels left, and 32 moves it 2
  // pixels up.
  pictures.ScrollRight(256);
  pictures.ScrollDown(32);
  EXPECT_DOUBLE_EQ(pictures.Item(1)->X, 84);
  EXPECT_DOUBLE_EQ(pictures.Item(1)->Y, 98);
  EXPECT_DOUBLE_EQ(pictures.Item(2)->X, 100);
  // A move of a map-fixed picture keeps the offset the map has scrolled by since it was placed.
  pictures.Item(1)->TargetX = 90;  // as if scrolled while a move was on its way
  pictures.Move(1, At(150, 100), 0);
  pictures.UpdateAll();
  // The target was 90 while X was 84; that difference of 6 is carried over to the new target, 150
  // + 6 = 156.
  EXPECT_DOUBLE_EQ(pictures.Item(1)->X, 156);
}

TEST(Picture, FlashOfTheScreenReachesPicturesButItsToneDoesNot) {
  ScreenEffects screen(1);
  screen.SetTone(0, 0, 0, 100, 0);
  screen.Flash(31, 0, 0, 16, 60, ScreenEffects::kFlashOnce);
  Pictures pictures;
  // The collection is handed a pointer. The screen is declared first, so it is destroyed after the
  // pictures.
  pictures.SetScreen(&screen);
  PictureValues v = At(5, 5);
  v.Green = 50;
  Picture& p = ShowCrafted(pictures, 1, 2, 2, v);
  ScreenBoard board(10, 10);
  pictures.DrawAll(board);
  // Drawing fills in ScreenColor, so these reads must follow DrawAll. Red stays at the picture's
  // own 100 although the screen tone has 0, while the flash values are the screen's.
  EXPECT_EQ(p.TopSheet.ScreenColor.Red(), 100);
  EXPECT_EQ(p.TopSheet.ScreenColor.Green(), 50);
  EXPECT_EQ(p.TopSheet.ScreenColor.FlashLevel(), 16);
  EXPECT_EQ(p.TopSheet.ScreenColor.FlashRed(), 31);
}

}  // namespace
}  // namespace veskan::test
