/*
 * Draws paletted sheets onto 5-6-5 boards and compares the resulting words with expectations
 * worked out apart from the drawing code. A sheet pixel goes through the sheet's colour table,
 * which takes in the board's brightness at draw time, and then through transparency and opacity
 * before it meets the board word. Clipping is checked against ExpectedDraw, a per-pixel model, and
 * blending against Blend, a restatement of the weight rule. The table-driven tests build a fresh
 * sheet and board for each case, because a draw changes the board and also writes the board's
 * brightness into the sheet.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GraphicsFixtures.h"
#include "graphics/ScreenBoard.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

using testing::kBackground;
using testing::MakeNumberedSheet;
using testing::Numbered;
using testing::RgbWord;
using testing::Split;

// A 1x1 sheet of index 1 in colour (31, 63, 0) drawn over board colour (10, 20, 30).
struct BlendCase {
  // Values outside 0..255 are legal input: -7 must act like 0 and 400 like 255.
  int opacity;
  RgbWord expected;
};

// The source is weighted by opacity + 1 and the board by 256 - opacity. At opacity 0 the source
// still has weight 1, yet red stays put: (31*1 + 10*256) >> 8 = 10.
TEST(BoardBlend, OpacityWeightsMatchHandComputedPixels) {
  const BlendCase cases[] = {
      {0, {10, 20, 30}},                       // weights 1 and 256 leave the board as it was
      {-7, {10, 20, 30}},  {1, {10, 20, 29}},  // (31*2 + 10*255) >> 8, (63*2 + 20*255) >> 8, (30*255) >> 8
      {128, {20, 41, 15}},  // (31*129 + 10*128) >> 8, (63*129 + 20*128) >> 8, (30*128) >> 8
      {254, {30, 62, 0}},   // (31*255 + 10*2) >> 8, (63*255 + 20*2) >> 8, (30*2) >> 8
      {255, {31, 63, 0}},  {400, {31, 63, 0}},
  };
  for (const auto& c : cases) {
    Sheet sheet(1, 1);
    sheet.ScanLine(0)[0] = 1;
    // 248 >> 3 = 31 and 252 >> 2 = 63, so the entry hits the top of the red and green scales
    // exactly.
    sheet.SetPaletteEntry(1, 248, 252, 0);
    sheet.UpdateColorTable();
    sheet.Opacity = c.opacity;
    ScreenBoard board(1, 1);
    board.ScanLine(0)[0] = PackRgb565(10, 20, 30);
    board.Draw(0, 0, sheet.GetBounds(), sheet);
    EXPECT_EQ(Split(board.Pixel(0, 0)), c.expected)
        << "opacity " << c.opacity << " gave " << testing::ToString(Split(board.Pixel(0, 0)));
  }
}

// Brightness belongs to the board but acts through the sheet's colour table. Draw therefore has to
// store it in the sheet and bring the table up to date before it reads any colour.
TEST(BoardBrightness, IsHandedOverToEverySheetDrawnAndToFillRect) {
  struct Case {
    int brightness;
    RgbWord sheetColour;
    uint16_t fill;  // FillRect of 0x808080
  } cases[] = {
      {0, {0, 0, 0}, 0},
      {100, {25, 25, 6}, PackRgb565(16, 32, 16)},
      {200, {31, 63, 31}, 0xFFFF},
  };
  for (const auto& c : cases) {
    Sheet sheet(1, 1);
    sheet.ScanLine(0)[0] = 1;
    sheet.SetPaletteEntry(1, 200, 100, 50);
    // This table is built before the board's brightness is known, so the expected colours for 0
    // and 200 appear only if Draw rebuilds it.
    sheet.UpdateColorTable();
    ScreenBoard board(2, 1);
    board.Brightness = c.brightness;
    board.Draw(0, 0, sheet.GetBounds(), sheet);
    // Column 1 is kept for the fill and column 0 for the sheet, so the two results cannot cover
    // each other.
    board.FillRect({1, 0, 2, 1}, 0x808080);
    EXPECT_EQ(sheet.Brightness, c.brightness);
    EXPECT_EQ(Split(board.Pixel(0, 0)), c.sheetColour) << c.brightness;
    EXPECT_EQ(board.Pixel(1, 0), c.fill) << c.brightness;
  }
}

TEST(BoardBrightness, HandOverHappensEvenWhenNothingIsDrawn) {
  Sheet sheet(1, 1);
  sheet.SetPaletteEntry(0, 248, 248, 248);
  ScreenBoard board(4, 4);
  board.Brightness = 0;
  // The target (100, 100) lies wholly outside the 4x4 board, so the hand-over must not depend on
  // any pixel surviving the clipping.
  board.Draw(100, 100, sheet.GetBounds(), sheet);
  EXPECT_EQ(sheet.Brightness, 0);
  EXPECT_EQ(sheet.ColorTable[0], 0);
}

// The expected board of an unscaled Draw, pixel by pixel from its definition.
std::vector<uint16_t> ExpectedDraw(int boardW, int boardH, int x, int y, const Rect& r, int sheetW,
                                   int sheetH) {
  // The words are collected row by row, left to right, to match the order of the board snapshot
  // they are compared with.
  std::vector<uint16_t> words;
  for (int by = 0; by < boardH; ++by)
    for (int bx = 0; bx < boardW; ++bx) {
      // This inverts the placement: board column bx shows sheet column Left + bx - x. With Left 0
      // and x = -5, column 0 shows 5, column 10 shows 15, and column 11 asks for 16, which is off
      // the sheet. The sums are 64-bit because the INT32 extremes in the cases would overflow an
      // int.
      int64_t sx = int64_t{r.Left} + bx - x, sy = int64_t{r.Top} + by - y;
      // A pixel must lie in both the rectangle and the sheet. An empty or reversed rectangle needs
      // no special case, since no value can satisfy both bounds.
      bool inside = sx >= std::max(r.Left, 0) && sx < std::min(r.Right, sheetW) && sy >= std::max(r.Top, 0) &&
                    sy < std::min(r.Bottom, sheetH);
      words.push_back(inside ? Numbered(sheetW, static_cast<int>(sx), static_cast<int>(sy)) : kBackground);
    }
  return words;
}

TEST(BoardDraw, ClipsAtEveryEdgeAndToTheSheet) {
  // Extreme coordinates need not mean an empty result. With x, y, Left and Top all INT32_MIN the
  // offsets cancel, sx equals bx, and the whole 16x8 sheet appears at the board's top-left corner.
  // With x and y at 0 and the same rectangle, sx starts at INT32_MIN and nothing shows.
  struct Case {
    int x, y;
    Rect rect;
  } cases[] = {
      {2, 2, {0, 0, 16, 8}},
      {-5, 0, {0, 0, 16, 8}},    // columns 5..15 land on board columns 0..10
      {15, 1, {0, 0, 16, 8}},    // right edge
      {0, -3, {0, 0, 16, 8}},    // top edge
      {3, 9, {0, 0, 16, 8}},     // bottom edge
      {-14, -6, {0, 0, 16, 8}},  // top-left corner
      {18, 10, {0, 0, 16, 8}},   // bottom-right corner
      {20, 0, {0, 0, 16, 8}},    // wholly outside, each side
      {-16, 0, {0, 0, 16, 8}},
      {0, 12, {0, 0, 16, 8}},
      {0, -8, {0, 0, 16, 8}},
      {1, 1, {-2, -2, 10, 10}},  // rectangle beyond the sheet
      {1, 1, {4, 2, 9, 6}},      // inner rectangle
      {1, 1, {4, 2, 4, 6}},      // zero width
      {1, 1, {4, 2, 9, 2}},      // zero height
      {1, 1, {9, 6, 4, 2}},      // negative size
      {INT32_MAX, INT32_MAX, {0, 0, 16, 8}},
      {INT32_MIN, INT32_MIN, {0, 0, 16, 8}},
      {INT32_MIN, INT32_MIN, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
      {0, 0, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
      {3, 3, {INT32_MAX - 1, 0, INT32_MAX, 8}},
  };
  for (const auto& c : cases) {
    Sheet sheet;
    MakeNumberedSheet(sheet, 16, 8);
    ScreenBoard board(20, 12);
    testing::FillBoard(board, kBackground);
    board.Draw(c.x, c.y, c.rect, sheet);
    EXPECT_EQ(testing::Snapshot(board), ExpectedDraw(20, 12, c.x, c.y, c.rect, 16, 8))
        << c.x << "," << c.y << "\n"
        << testing::Dump(board);
  }
}

// States the left-edge case without the ExpectedDraw model, so a mistake shared by the model and
// Draw would still show up here.
TEST(BoardDraw, NegativeXDropsTheColumnsLeftOfTheBoard) {
  Sheet sheet;
  MakeNumberedSheet(sheet, 16, 1);
  ScreenBoard board(12, 1);
  testing::FillBoard(board, kBackground);
  board.Draw(-5, 0, {0, 0, 16, 1}, sheet);
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(board.Pixel(x, 0), Numbered(16, x + 5, 0)) << x;
  EXPECT_EQ(board.Pixel(11, 0), kBackground);
}

// The source rectangles are not empty, so only the sheet's own zero size can stop the four kinds
// of draw.
TEST(BoardDraw, EmptySheetDrawsNothing) {
  Sheet sheet;
  ScreenBoard board(4, 4);
  testing::FillBoard(board, kBackground);
  board.Draw(0, 0, {0, 0, 4, 4}, sheet);
  board.StretchDraw({0, 0, 8, 8}, sheet, {0, 0, 4, 4});
  board.DrawRotated(2, 2, 1.0, 30, 0, 0, {0, 0, 4, 4}, sheet);
  board.DrawWaver(2, 2, 1.0, 0, 8, 2, 2, 2, {0, 0, 4, 4}, sheet);
  EXPECT_EQ(testing::Snapshot(board), std::vector<uint16_t>(16, kBackground));
}

// The source words run 1..4 and 5..8. Placed at x = -1, its first column falls off the board, so
// 2, 3, 4 and 6, 7, 8 land in rows 1 and 2 while row 0 keeps its initial zeros.
TEST(BoardCopy, CopyBoardClipsAndIgnoresBrightness) {
  ScreenBoard source(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) source.ScanLine(y)[x] = static_cast<uint16_t>(1 + x + 4 * y);
  ScreenBoard board(3, 3);
  // Brightness 0 would turn the copied words black if the copy applied it.
  board.Brightness = 0;
  board.CopyBoard(-1, 1, source, {0, 0, 4, 2});
  EXPECT_EQ(testing::Snapshot(board), (std::vector<uint16_t>{0, 0, 0, 2, 3, 4, 6, 7, 8}));
  // The rectangle's width does not fit in an int and the target is far off the board, so the
  // earlier copy must stay intact.
  board.CopyBoard(INT32_MAX, INT32_MIN, source, {INT32_MIN, 0, INT32_MAX, 2});
  EXPECT_EQ(board.Pixel(1, 1), 3);
}

// Every draw mode, opacity and transparency: where the sheet holds index 0 a transparent
// sheet never changes the board.
using DrawFn = std::function<void(ScreenBoard&, Sheet&)>;

struct ModeCase {
  // Goes into the failure messages, as a lambda has no name to report.
  const char* name;
  DrawFn draw;
};

// One entry per drawing path, all sized for a 4x4 sheet on a 12x12 board. StretchDown squeezes
// four columns into three and so samples columns 0, 1 and 2, which still hold both checkerboard
// indices. A new entry must also show both, or the greater-than-zero checks below fail.
const ModeCase kModes[] = {
    {"Draw", [](ScreenBoard& b, Sheet& s) { b.Draw(2, 2, s.GetBounds(), s); }},
    {"StretchUp",
     [](ScreenBoard& b, Sheet& s) {
       b.StretchDraw({1, 1, 9, 9}, s, s.GetBounds());
     }},
    {"StretchDown",
     [](ScreenBoard& b, Sheet& s) {
       b.StretchDraw({2, 2, 5, 5}, s, s.GetBounds());
     }},
    {"ZoomedOne", [](ScreenBoard& b, Sheet& s) { b.DrawZoomed(6, 6, 1.0, 2, 2, s.GetBounds(), s); }},
    {"ZoomedOneAndAHalf", [](ScreenBoard& b, Sheet& s) { b.DrawZoomed(6, 6, 1.5, 2, 2, s.GetBounds(), s); }},
    {"RotatedZero", [](ScreenBoard& b, Sheet& s) { b.DrawRotated(6, 6, 1.0, 0, 2, 2, s.GetBounds(), s); }},
    {"RotatedQuarter",
     [](ScreenBoard& b, Sheet& s) { b.DrawRotated(6, 6, 1.0, 64, 2, 2, s.GetBounds(), s); }},
    {"RotatedOddZoomed",
     [](ScreenBoard& b, Sheet& s) { b.DrawRotated(6, 6, 2.0, 37, 2, 2, s.GetBounds(), s); }},
    {"Waver", [](ScreenBoard& b, Sheet& s) { b.DrawWaver(6, 6, 1.0, 0, 4, 2, 2, 2, s.GetBounds(), s); }},
    {"WaverZoomed",
     [](ScreenBoard& b, Sheet& s) { b.DrawWaver(6, 6, 2.0, 50, 3, 1, 2, 2, s.GetBounds(), s); }},
};

// The weights add up to 257, yet a channel cannot leave its range: (31*257) >> 8 = 31 and (63*257)
// >> 8 = 63. No result spills into the neighbouring channel.
uint16_t Blend(uint16_t src, uint16_t dst, int opacity) {
  // At 255 the formula would give the source as well, but from 256 on the board's weight is zero
  // or negative, so those opacities have to end here.
  if (opacity >= 255) return src;
  RgbWord s = Split(src), d = Split(dst);
  int a = opacity + 1, e = 256 - opacity;
  return PackRgb565((s.r * a + d.r * e) >> 8, (s.g * a + d.g * e) >> 8, (s.b * a + d.b * e) >> 8);
}

// Rows long enough for the wide-vector loops give, pixel for pixel, what the blend rule says;
// the rows of a tile take the other loops, checked above.
TEST(BoardBlend, LongRowsMatchTheRuleInEveryMode) {
  struct Case {
    int opacity;
    bool transparent;
  } cases[] = {{255, false}, {255, true}, {160, false}, {160, true}, {1, true}};
  for (const Case& c : cases) {
    Sheet sheet(300, 3);
    uint32_t seed = 5;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 300; ++x) {
        seed = seed * 1103515245u + 12345u;
        // The top three bits are zero for about one pixel in eight, which mixes index 0 into the
        // rows in irregular places. The other pixels get 32..255, since a nonzero top three bits
        // make seed >> 24 at least 32.
        sheet.ScanLine(y)[x] = (seed >> 29) == 0 ? 0 : static_cast<uint8_t>(seed >> 24);
      }
    for (int i = 0; i < 256; ++i) sheet.SetPaletteEntry(i, uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
    sheet.UpdateColorTable();
    sheet.Transparent = c.transparent;
    sheet.Opacity = c.opacity;
    ScreenBoard board(310, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 310; ++x) board.ScanLine(y)[x] = static_cast<uint16_t>(x * 211 + y * 977);
    // Starting at column 5 leaves five untouched columns on each side of the 300 drawn, which
    // exposes a loop that writes past either end of a row.
    board.Draw(5, 0, sheet.GetBounds(), sheet);
    int wrong = 0;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 310; ++x) {
        // Must repeat the fill expression above exactly, including the cut to 16 bits: the largest
        // value, 309*211 + 2*977 = 67153, wraps.
        const uint16_t before = static_cast<uint16_t>(x * 211 + y * 977);
        uint16_t expected = before;
        if (x >= 5 && x < 305) {
          const uint8_t index = sheet.ScanLine(y)[x - 5];
          if (!(c.transparent && index == 0)) {
            const uint16_t colour = sheet.ColorTable[index];
            expected = c.opacity >= 255 ? colour : Blend(colour, before, c.opacity);
          }
        }
        // Mismatches are counted so that a broken loop gives one failure per case instead of
        // hundreds.
        wrong += board.Pixel(x, y) != expected;
      }
    EXPECT_EQ(wrong, 0) << "opacity " << c.opacity << (c.transparent ? " transparent" : "");
  }
}

// The three colours are chosen so that a word on the board tells where it came from. At opacity
// 60, red over the background gives (7, 0, 15) and green gives (0, 15, 15).
TEST(BoardTransparency, IndexZeroNeverReachesTheBoardInAnyMode) {
  const uint16_t green = PackRgb565(0, 63, 0), red = PackRgb565(31, 0, 0), bg = PackRgb565(0, 0, 20);
  for (const auto& mode : kModes) {
    for (int opacity : {255, 128, 60, 0}) {
      for (bool transparent : {true, false}) {
        Sheet sheet(4, 4);
        // A checkerboard puts index 0 next to index 1 throughout, so transparency has to be
        // decided for each pixel and not for a run.
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) sheet.ScanLine(y)[x] = static_cast<uint8_t>((x + y) % 2);
        sheet.SetPaletteEntry(0, 0, 255, 0);
        sheet.SetPaletteEntry(1, 255, 0, 0);
        sheet.UpdateColorTable();
        sheet.Transparent = transparent;
        sheet.Opacity = opacity;
        ScreenBoard board(12, 12);
        testing::FillBoard(board, bg);
        mode.draw(board, sheet);
        int fromZero = 0, fromOne = 0;
        for (uint16_t w : testing::Snapshot(board)) {
          if (w == bg) continue;
          if (w == Blend(red, bg, opacity))
            ++fromOne;
          else if (w == Blend(green, bg, opacity))
            ++fromZero;
          else
            ADD_FAILURE() << mode.name << ": unexpected word " << std::hex << w;
        }
        SCOPED_TRACE(std::string(mode.name) + " opacity " + std::to_string(opacity) +
                     (transparent ? " transparent" : ""));
        // With source weight 1 both colours round away, (31*1) >> 8 = 0 and (63*1) >> 8 = 0, and
        // the background's blue stays 20, so no pixel may count as changed.
        if (opacity == 0) {
          EXPECT_EQ(fromZero + fromOne, 0);
        } else {
          EXPECT_GT(fromOne, 0);
          if (transparent)
            EXPECT_EQ(fromZero, 0);
          else
            EXPECT_GT(fromZero, 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace veskan
