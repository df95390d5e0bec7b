/*
 * Checks the stretched, zoomed, rotated and wavering draws by building the expected board next to
 * the real one. Expected pixels are either set one by one from the source mapping or made with a
 * plain Draw where the scaled call should reduce to it. The fixture holds one sheet and two
 * boards, and Make must run before each comparison because it resizes and refills both. The later
 * tests turn to clipping, empty input and extreme arguments, where the result must stay within the
 * sheet and the board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GraphicsFixtures.h"
#include "graphics/ScreenBoard.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

using testing::kBackground;
using testing::MakeNumberedSheet;
using testing::Numbered;
using testing::Snapshot;

// The sheet and the boards are shared by the steps within a test. A step that skipped Make would
// inherit the pixels of the one before it.
class ScaledDraw : public ::testing::Test {
 protected:
  // A numbered sheet of w x h and a background-filled board of bw x bh.
  void Make(int w, int h, int bw = 16, int bh = 16) {
    MakeNumberedSheet(sheet, w, h);
    board.SetSize(bw, bh);
    testing::FillBoard(board, kBackground);
    expected.SetSize(bw, bh);
    testing::FillBoard(expected, kBackground);
  }
  // Writes straight into the row without a bounds check, so x and y must lie on the board.
  void Expect(int x, int y, uint16_t word) { expected.ScanLine(y)[x] = word; }
  void ExpectBoard(const std::string& what) {
    EXPECT_EQ(Snapshot(board), Snapshot(expected)) << what << "\ngot:\n"
                                                   << testing::Dump(board) << "expected:\n"
                                                   << testing::Dump(expected);
  }
  Sheet sheet;
  ScreenBoard board, expected;
};

// With equal sizes the mapping X * srcW div destW is just X, so a stretch must match a plain Draw,
// clipping included. In the last case the source starts at -1, which puts sheet pixel (0, 0) on
// board pixel (1, 1).
TEST_F(ScaledDraw, StretchOfEqualSizesIsDraw) {
  struct Case {
    Rect dest, src;
  } cases[] = {
      {RectXYWH(3, 4, 4, 2), {0, 0, 4, 2}},
      {RectXYWH(-2, -1, 4, 2), {0, 0, 4, 2}},
      {RectXYWH(14, 15, 3, 2), {1, 0, 4, 2}},
      {RectXYWH(0, 0, 6, 4), {-1, -1, 5, 3}},
  };
  for (const auto& c : cases) {
    Make(4, 2);
    board.StretchDraw(c.dest, sheet, c.src);
    expected.Draw(c.dest.Left, c.dest.Top, c.src, sheet);
    ExpectBoard("stretch at " + std::to_string(c.dest.Left) + "," + std::to_string(c.dest.Top));
  }
}

TEST_F(ScaledDraw, StretchMapsEveryDestinationPixelToItsSource) {
  // Source column for destination X is Left + X * srcW div destW, rows alike.
  Make(3, 2);
  board.StretchDraw({0, 0, 5, 4}, sheet, sheet.GetBounds());
  // Columns are X * 3 div 5 for X = 0..4, giving 0, 0, 1, 1, 2. Rows are Y * 2 div 4, giving 0, 0,
  // 1, 1.
  const int cols[] = {0, 0, 1, 1, 2}, rows[] = {0, 0, 1, 1};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) Expect(x, y, Numbered(3, cols[x], rows[y]));
  ExpectBoard("3x2 into 5x4");

  Make(4, 1);
  // Shrinking drops columns instead of averaging them: X * 4 div 2 picks source columns 0 and 2.
  board.StretchDraw({1, 1, 3, 2}, sheet, sheet.GetBounds());
  Expect(1, 1, Numbered(4, 0, 0));
  Expect(2, 1, Numbered(4, 2, 0));
  ExpectBoard("4x1 into 2x1");
}

TEST_F(ScaledDraw, StretchReadsOnlyTheSheetWhenTheRectangleStraysOffIt) {
  // Source Left -2, width 6 into 12 columns: X maps to -2 + X div 2.
  Make(4, 1, 16, 2);
  board.StretchDraw({0, 0, 12, 1}, sheet, {-2, 0, 4, 1});
  // X = 4 is the first column to reach the sheet, as -2 + 4 div 2 = 0. Columns 0..3 map to -2 and
  // -1 and keep the background.
  for (int x = 4; x < 12; ++x) Expect(x, 0, Numbered(4, x / 2 - 2, 0));
  ExpectBoard("off the left");

  Make(4, 1, 16, 2);
  // The source runs to column 8 and row 2 on a 4x1 sheet. Only X = 0..3 map to columns 2 and 3,
  // and the whole second row falls below the sheet.
  board.StretchDraw({0, 0, 12, 2}, sheet, {2, 0, 8, 2});
  for (int x = 0; x < 4; ++x) Expect(x, 0, Numbered(4, 2 + x / 2, 0));
  ExpectBoard("off the right and the bottom");
}

TEST_F(ScaledDraw, ClippingAtAnyEdgeShowsExactlyWhatAnUnclippedDrawShows) {
  // The same call on a 16x16 board and, shifted by 16, on a 48x48 board: the 16x16 window of
  // the large board must equal the small one.
  struct Case {
    const char* name;
    // A lambda adds the shift to its target position only, never to the source rectangle, half
    // sizes or pivot.
    std::function<void(ScreenBoard&, Sheet&, int)> draw;  // int: shift
  } cases[] = {
      {"StretchLeft", [](ScreenBoard& b, Sheet& s,
                         int d) { b.StretchDraw(RectXYWH(d - 7, d + 3, 17, 9), s, s.GetBounds()); }},
      {"StretchRight", [](ScreenBoard& b, Sheet& s,
                          int d) { b.StretchDraw(RectXYWH(d + 9, d + 2, 13, 7), s, s.GetBounds()); }},
      {"StretchTop", [](ScreenBoard& b, Sheet& s,
                        int d) { b.StretchDraw(RectXYWH(d + 2, d - 5, 11, 13), s, s.GetBounds()); }},
      {"StretchBottom", [](ScreenBoard& b, Sheet& s,
                           int d) { b.StretchDraw(RectXYWH(d + 1, d + 11, 9, 14), s, s.GetBounds()); }},
      {"StretchAround",
       [](ScreenBoard& b, Sheet& s, int d) {
         b.StretchDraw(RectXYWH(d - 9, d - 11, 35, 37), s, {1, 1, 5, 3});
       }},
      {"Zoomed", [](ScreenBoard& b, Sheet& s,
                    int d) { b.DrawZoomed(d + 1, d + 15, 3.7, 1, 2, s.GetBounds(), s); }},
      // Rotation steps in 16.16 from the first visible column, so only exact steps (quarter
      // turns, zoom a power of two) give the same pixels from another starting column.
      {"Rotated", [](ScreenBoard& b, Sheet& s,
                     int d) { b.DrawRotated(d + 1, d + 2, 2.0, 64, 1, 3, s.GetBounds(), s); }},
      {"RotatedBack", [](ScreenBoard& b, Sheet& s,
                         int d) { b.DrawRotated(d + 15, d + 14, 4.0, 128, 0, 0, s.GetBounds(), s); }},
      {"WaverLeft", [](ScreenBoard& b, Sheet& s,
                       int d) { b.DrawWaver(d + 1, 8, 2.0, 20, 2, 3, 1, 2, s.GetBounds(), s); }},
      {"WaverRight", [](ScreenBoard& b, Sheet& s,
                        int d) { b.DrawWaver(d + 14, 8, 3.0, 99, 5, 2, 1, 2, s.GetBounds(), s); }},
  };
  for (const auto& c : cases) {
    Sheet sheet;
    MakeNumberedSheet(sheet, 5, 3);
    ScreenBoard small(16, 16), large(48, 48);
    testing::FillBoard(small, kBackground);
    testing::FillBoard(large, kBackground);
    // Decided by the name prefix, so a new waver case must start with "Waver" to be compared on
    // the right rows.
    const bool waver = std::string(c.name).starts_with("Waver");
    c.draw(small, sheet, 0);
    // A shift of 16 leaves a margin of 16 pixels on every side of the window, so what the small
    // board cuts off is drawn in full here.
    c.draw(large, sheet, 16);
    int changed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Waver rows keep their board rows, only columns are shifted.
        uint16_t want = large.Pixel(x + 16, waver ? y : y + 16);
        EXPECT_EQ(small.Pixel(x, y), want) << c.name << " at " << x << "," << y;
        changed += small.Pixel(x, y) != kBackground;
      }
    // Without this a case that drew nothing on either board would pass.
    EXPECT_GT(changed, 0) << c.name;
  }
}

// The half height comes before the half width: 3 is taken from y and 1 from x, so (10, 6) becomes
// the corner (9, 3). At zoom 1.0 the rectangle keeps its own 4x2 size, although the half sizes
// describe a box 2 wide and 6 high.
TEST_F(ScaledDraw, ZoomedAtExactlyOneIsDrawAtTheRoundedCorner) {
  Make(4, 2);
  board.DrawZoomed(10, 6, 1.0, 3, 1, {0, 0, 4, 2}, sheet);  // half sizes need not match the rectangle
  expected.Draw(9, 3, {0, 0, 4, 2}, sheet);
  ExpectBoard("zoom 1.0");
}

TEST_F(ScaledDraw, ZoomedRoundsHalvesToEven) {
  // 8 -+ 2.5 gives 5.5 -> 6 and 10.5 -> 10: four wide, so a plain Draw at (6, 6).
  Make(4, 4);
  board.DrawZoomed(8, 8, 1.25, 2, 2, sheet.GetBounds(), sheet);
  expected.Draw(6, 6, sheet.GetBounds(), sheet);
  ExpectBoard("x 8");
  // 9 -+ 2.5 gives 6.5 -> 6 and 11.5 -> 12: six wide, stretched.
  Make(4, 4);
  board.DrawZoomed(9, 8, 1.25, 2, 2, sheet.GetBounds(), sheet);
  expected.StretchDraw({6, 6, 12, 10}, sheet, sheet.GetBounds());
  ExpectBoard("x 9");
}

// The half size 2 doubles to 4, so the box runs from 4 to 12 both ways and each source pixel
// covers a 2x2 block.
TEST_F(ScaledDraw, ZoomedByTwoDoublesEveryPixel) {
  Make(4, 4);
  board.DrawZoomed(8, 8, 2.0, 2, 2, sheet.GetBounds(), sheet);
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) Expect(x, y, Numbered(4, (x - 4) / 2, (y - 4) / 2));
  ExpectBoard("zoom 2");
}

// The pivot is also passed as y and then x. In the second call the pivot (1, 0) from the
// rectangle's corner is sheet column 2, and it lands on x = 5, which puts the rectangle's left
// edge at 4.
TEST_F(ScaledDraw, RotationByZeroPlacesThePivotOnTheTarget) {
  Make(4, 2);
  board.DrawRotated(5, 5, 1.0, 0, 1, 1, {0, 0, 4, 2}, sheet);
  expected.Draw(4, 4, {0, 0, 4, 2}, sheet);
  ExpectBoard("angle 0");
  Make(4, 2);
  board.DrawRotated(5, 5, 1.0, 0, 0, 1, {1, 0, 3, 2}, sheet);  // the pivot is measured from the rectangle
  expected.Draw(4, 5, {1, 0, 3, 2}, sheet);
  ExpectBoard("angle 0, inner rectangle");
}

// Angles count 256 to a full turn, so 64 is a quarter and 128 a half. Rows grow downwards, which
// makes a positive angle turn clockwise on the screen.
TEST_F(ScaledDraw, QuarterAndHalfTurnsMapPixelByPixel) {
  // A quarter turn about the top-left corner at (10, 10): the top row runs down column 10,
  // the second row down column 9.
  Make(4, 2);
  board.DrawRotated(10, 10, 1.0, 64, 0, 0, sheet.GetBounds(), sheet);
  for (int k = 0; k < 4; ++k) {
    Expect(10, 10 + k, Numbered(4, k, 0));
    Expect(9, 10 + k, Numbered(4, k, 1));
  }
  ExpectBoard("angle 64");
  // A half turn: the rectangle runs left and up from (10, 10).
  Make(4, 2);
  board.DrawRotated(10, 10, 1.0, 128, 0, 0, sheet.GetBounds(), sheet);
  for (int k = 0; k < 4; ++k) {
    Expect(10 - k, 10, Numbered(4, k, 0));
    Expect(10 - k, 9, Numbered(4, k, 1));
  }
  ExpectBoard("angle 128");
}

TEST_F(ScaledDraw, RotationZoomScalesAndNonPositiveZoomDrawsNothing) {
  Make(2, 2);
  board.DrawRotated(0, 0, 2.0, 0, 0, 0, sheet.GetBounds(), sheet);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) Expect(x, y, Numbered(2, x / 2, y / 2));
  ExpectBoard("zoom 2");
  // NaN fails every ordered comparison, so a guard written as zoom <= 0 would let it through. It
  // has to be turned away like zero and negative zoom.
  for (double zoom : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    Make(2, 2);
    board.DrawRotated(4, 4, zoom, 0, 0, 0, sheet.GetBounds(), sheet);
    ExpectBoard("zoom " + std::to_string(zoom));
  }
}

TEST_F(ScaledDraw, RotationReadsOnlyTheSheetInsideTheRectangle) {
  Make(2, 2);
  // The 4x4 rectangle starts at (3, 3), but its first row and column lie off the sheet, so sheet
  // pixel (0, 0) appears at (4, 4) and the border around it stays background.
  board.DrawRotated(3, 3, 1.0, 0, 0, 0, {-1, -1, 3, 3}, sheet);  // rectangle around the sheet
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) Expect(4 + x, 4 + y, Numbered(2, x, y));
  ExpectBoard("rectangle beyond the sheet");
}

// The arguments after the phase are period, amplitude, half height and half width. Half height 1
// and half width 2 turn (8, 6) into the corner (6, 5).
TEST_F(ScaledDraw, WaverWithoutAmplitudeIsDrawAtTheBoxCorner) {
  Make(4, 2);
  board.DrawWaver(8, 6, 1.0, 0, 1, 0, 1, 2, sheet.GetBounds(), sheet);
  expected.Draw(6, 5, sheet.GetBounds(), sheet);
  ExpectBoard("amplitude 0");
  Make(2, 2);
  // The half sizes are scaled too: 1 * 2.0 on each side of 4 gives columns and rows 2..5.
  board.DrawWaver(4, 4, 2.0, 0, 1, 5, 1, 1, sheet.GetBounds(), sheet);  // phases 0 and 128: no shift
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) Expect(x, y, Numbered(2, (x - 2) / 2, (y - 2) / 2));
  ExpectBoard("zoom 2");
}

// The box corner is (5 - 1, 4 - 2) = (4, 2), and each row then moves by amplitude times the sine
// of its phase. Period 4 gives phases 0, 64, 128, 192 and so shifts 0, 2, 0, -2. A period of a
// million keeps all four rows at the starting phase.
TEST_F(ScaledDraw, WaverShiftsRowsAlongTheSine) {
  struct Case {
    int phase, period;
    int shift[4];  // per row of a 2x4 sheet at box left 4
  } cases[] = {
      {0, 4, {0, 2, 0, -2}},  // phase steps 64 per row
      {64, 1000000, {2, 2, 2, 2}},   {192, 1000000, {-2, -2, -2, -2}},
      {-192, 1000000, {2, 2, 2, 2}},  // any phase wraps to a byte
      {64, 8, {2, 1, 0, -1}},         // steps 32: sin 1, 0.707, 0, -0.707 of amplitude 2, truncated
  };
  for (const auto& c : cases) {
    Make(2, 4);
    board.DrawWaver(5, 4, 1.0, c.phase, c.period, 2, 2, 1, sheet.GetBounds(), sheet);
    for (int q = 0; q < 4; ++q)
      for (int i = 0; i < 2; ++i) Expect(4 + c.shift[q] + i, 2 + q, Numbered(2, i, q));
    ExpectBoard("phase " + std::to_string(c.phase) + " period " + std::to_string(c.period));
  }
  // A zero period would divide by zero when the phase step is worked out, and neither it nor a
  // negative one may draw anything.
  for (int period : {0, -3}) {
    Make(2, 4);
    board.DrawWaver(5, 4, 1.0, 0, period, 2, 2, 1, sheet.GetBounds(), sheet);
    ExpectBoard("period " + std::to_string(period));
  }
}

// Pixels of neighbouring rows may follow each other in memory, so a column past the edge could
// turn up in the next or previous row. The three-row board leaves background rows where such a
// spill would show.
TEST_F(ScaledDraw, WaverSkipsColumnsOffTheBoardWithoutWrapping) {
  Make(4, 1, 8, 3);
  // The box starts at 6 - 2 = 4 and the sine at phase 64 adds 2, so the sheet begins at column 6
  // and only its first two columns fit. One source row fills one board row, since the half height
  // sets the top and not the number of rows.
  board.DrawWaver(6, 1, 1.0, 64, 1000, 2, 1, 2, sheet.GetBounds(), sheet);  // columns 6..9
  Expect(6, 0, Numbered(4, 0, 0));
  Expect(7, 0, Numbered(4, 1, 0));
  ExpectBoard("right edge");
  Make(4, 1, 8, 3);
  // The left edge is 1 - 2 - 2 = -3, so only sheet column 3 reaches the board, at column 0.
  board.DrawWaver(1, 2, 1.0, 192, 1000, 2, 1, 2, sheet.GetBounds(), sheet);  // columns -3..0
  Expect(0, 1, Numbered(4, 3, 0));
  ExpectBoard("left edge");
  // A rectangle wider than the sheet on both sides, 4 columns into a box of 2: destination
  // columns 0..3 take source columns -1, 1, 3, 3, and only column 1 exists.
  Make(2, 1, 8, 3);
  board.DrawWaver(1, 1, 1.0, 0, 1, 0, 1, 1, {-1, 0, 3, 1}, sheet);
  Expect(1, 0, Numbered(2, 1, 0));
  ExpectBoard("source beyond the sheet");
}

// Covers empty and reversed rectangles as well as boxes turned inside out. A zoom of -2.0 with
// half size 2 would run from 8 back to 0, as would zoom 2.0 with half size -2. The expected board
// is left as Make filled it.
TEST_F(ScaledDraw, EmptyOrNegativeSizesDrawNothing) {
  const std::function<void(ScreenBoard&, Sheet&)> calls[] = {
      [](auto& b, auto& s) { b.StretchDraw({5, 5, 5, 9}, s, s.GetBounds()); },
      [](auto& b, auto& s) { b.StretchDraw({5, 5, 2, 9}, s, s.GetBounds()); },
      [](auto& b, auto& s) { b.StretchDraw({0, 0, 8, 8}, s, {2, 2, 2, 3}); },
      [](auto& b, auto& s) { b.StretchDraw({0, 0, 8, 8}, s, {3, 3, 1, 1}); },
      [](auto& b, auto& s) { b.DrawZoomed(4, 4, 0.0, 2, 2, s.GetBounds(), s); },
      [](auto& b, auto& s) { b.DrawZoomed(4, 4, -2.0, 2, 2, s.GetBounds(), s); },
      [](auto& b, auto& s) { b.DrawZoomed(4, 4, 2.0, -2, -2, s.GetBounds(), s); },
      [](auto& b, auto& s) { b.DrawRotated(4, 4, 1.0, 10, 0, 0, {2, 2, 2, 3}, s); },
      [](auto& b, auto& s) { b.DrawRotated(4, 4, 1.0, 10, 0, 0, {3, 3, 1, 1}, s); },
      [](auto& b, auto& s) { b.DrawWaver(4, 4, 1.0, 0, 4, 2, 2, 2, {2, 2, 2, 3}, s); },
      [](auto& b, auto& s) { b.DrawWaver(4, 4, 1.0, 0, 4, 2, 0, 2, s.GetBounds(), s); },  // no box height
      [](auto& b, auto& s) { b.DrawWaver(4, 4, 1.0, 0, 4, 2, 2, 0, s.GetBounds(), s); },  // no box width
      [](auto& b, auto& s) { b.DrawWaver(4, 4, 0.2, 0, 4, 2, 2, 2, s.GetBounds(), s); },  // 0.2 x 3 is 0
      [](auto& b, auto& s) { b.DrawWaver(4, 4, -1.0, 0, 4, 2, 2, 2, s.GetBounds(), s); },
  };
  int index = 0;
  for (const auto& call : calls) {
    Make(3, 3, 8, 8);
    call(board, sheet);
    // The index is the call's position in the list, which is the only way to tell which lambda
    // failed.
    ExpectBoard("call " + std::to_string(index++));
  }
}

// Wild arguments: nothing may be read or written outside the sheet and the board (the
// sanitizers watch), and every word on the board is the background or a sheet colour.
TEST_F(ScaledDraw, ExtremeArgumentsStayInsideSheetAndBoard) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  constexpr double kInf = std::numeric_limits<double>::infinity(),
                   kNaN = std::numeric_limits<double>::quiet_NaN();
  // Its width, 4294967295, does not fit in 32 bits. Stretched over this rectangle, board column 0
  // is X = 2147483648, and X * 3 div 4294967295 gives sheet column 1, so the board is filled from
  // the middle of the sheet rather than left empty.
  const Rect huge{kMin, kMin, kMax, kMax};
  const std::function<void(ScreenBoard&, Sheet&)> calls[] = {
      [&](auto& b, auto& s) { b.StretchDraw(huge, s, s.GetBounds()); },
      [&](auto& b, auto& s) {
        b.StretchDraw({0, 0, kMax, kMax}, s, s.GetBounds());
      },
      [&](auto& b, auto& s) {
        // The eight columns step through the whole int range. Column 4 lands on source column -1
        // and column 5 far beyond the right edge, so the sheet is passed over entirely.
        b.StretchDraw({0, 0, 8, 8}, s, huge);
      },
      [&](auto& b, auto& s) {
        b.StretchDraw({kMin, 0, kMin + 3, 8}, s, {0, 0, 3, 3});
      },
      [&](auto& b, auto& s) {
        b.StretchDraw({kMax - 1, kMax - 1, kMax, kMax}, s, {0, 0, 3, 3});
      },
      [&](auto& b, auto& s) { b.DrawZoomed(4, 4, 1e300, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawZoomed(4, 4, kInf, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawZoomed(4, 4, -kInf, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawZoomed(4, 4, kNaN, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawZoomed(4, 4, 1e-300, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawZoomed(kMax, kMin, 1.0, kMin, kMax, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawZoomed(kMax, kMin, 2.0, kMin, kMax, huge, s); },
      [&](auto& b, auto& s) { b.DrawRotated(4, 4, 1e300, 17, 1, 1, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawRotated(4, 4, 1e-300, 17, 1, 1, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawRotated(4, 4, kInf, 17, 1, 1, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawRotated(kMin, kMax, 1.0, 99, kMax, kMin, huge, s); },
      [&](auto& b, auto& s) { b.DrawRotated(4, 4, 3.0, 200, kMin, kMax, huge, s); },
      [&](auto& b, auto& s) {
        // The rectangle reaches 70000, while a signed 32-bit 16.16 number holds whole parts only
        // up to 32767.
        b.DrawRotated(4, 4, 1e6, 1, 0, 0, {-70000, -70000, 70000, 70000}, s);
      },
      [&](auto& b, auto& s) { b.DrawWaver(4, 4, 1e300, 0, 1, 3, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawWaver(4, 4, 1.0, kMin, 1, kMax, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawWaver(4, 4, 2.0, kMax, 1, kMin, kMax, kMax, huge, s); },
      [&](auto& b, auto& s) { b.DrawWaver(kMin, kMax, 2.0, 0, kMax, 2, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) { b.DrawWaver(4, 4, kNaN, 0, 3, 2, 2, 2, s.GetBounds(), s); },
      [&](auto& b, auto& s) {
        b.DrawWaver(4, 4, 1.0, 0, 3, 2, 2, 2, {-5, -5, 9, 9}, s);
      },
  };
  int index = 0;
  for (const auto& call : calls) {
    // Runs each call once with plain stores and once with blending.
    for (int opacity : {255, 100}) {
      Make(3, 3, 8, 8);
      sheet.Opacity = opacity;
      call(board, sheet);
      for (uint16_t w : Snapshot(board)) {
        // The nine colours of the 3x3 sheet are the words 1..9. At opacity 100 a blend may give
        // other words, so that pass accepts any value and leaves the judging to the sanitizers.
        bool known = w == kBackground || (opacity == 255 && w >= 1 && w <= 9) || opacity != 255;
        EXPECT_TRUE(known) << "call " << index << " wrote " << std::hex << w;
      }
    }
    ++index;
  }
}

}  // namespace
}  // namespace veskan
