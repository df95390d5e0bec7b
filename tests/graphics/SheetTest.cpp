/*
 * Checks a Sheet's pixel, palette and area operations on tiny images whose indices are written as
 * digits. Tests build a source with SetRows or Bitmap8, run one operation, and compare all pixels,
 * row by row, with a digit string. Destinations are often filled with 9 first, so that untouched
 * pixels can be told from copied ones. Many cases lie partly or wholly outside the sheet, some at
 * the limits of 32-bit coordinates, to pin down the clipping.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GraphicsFixtures.h"
#include "base/Errors.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

// Reads each row through ScanLine and takes only Width pixels, so the result does not depend on
// how rows are laid out in memory.
std::vector<uint8_t> Pixels(const Sheet& s) {
  std::vector<uint8_t> v;
  for (int y = 0; y < s.Height(); ++y) v.insert(v.end(), s.ScanLine(y), s.ScanLine(y) + s.Width());
  return v;
}

// Rows given as strings of digits, one index per character.
void SetRows(Sheet& s, std::initializer_list<const char*> rows) {
  int y = 0;
  for (const char* row : rows) {
    // Asking for the same size again keeps the pixels, so only the first call may clear the sheet.
    // All strings must have the same length; a different one would resize the sheet and wipe the
    // rows already set.
    s.SetSize(static_cast<int>(std::strlen(row)), static_cast<int>(rows.size()));
    for (int x = 0; row[x]; ++x) s.ScanLine(y)[x] = static_cast<uint8_t>(row[x] - '0');
    ++y;
  }
}

std::vector<uint8_t> Digits(const char* text) {
  std::vector<uint8_t> v;
  for (; *text; ++text) v.push_back(static_cast<uint8_t>(*text - '0'));
  return v;
}

DecodedImage Bitmap8(int w, int h) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  // Counts from 1 so that no pixel of a small bitmap looks like an empty one. Up to 3 x 3 the
  // values also stay single digits, as the expected strings need.
  for (size_t i = 0; i < b.Pixels.size(); ++i) b.Pixels[i] = static_cast<uint8_t>(i + 1);
  b.Palette[3] = {248, 0, 248, 0};
  return b;
}

TEST(SheetSize, SameSizeKeepsPixelsOtherSizeClearsThem) {
  Sheet s(3, 2);
  EXPECT_EQ(Pixels(s), std::vector<uint8_t>(6, 0));
  s.ScanLine(1)[2] = 7;
  s.SetSize(3, 2);
  EXPECT_EQ(s.Pixel(2, 1), 7);
  s.SetSize(2, 3);
  EXPECT_EQ(Pixels(s), std::vector<uint8_t>(6, 0));
  // A negative width becomes 0, while the height is kept.
  s.SetSize(-4, 5);
  EXPECT_EQ(s.Width(), 0);
  EXPECT_EQ(s.GetBounds(), (Rect{0, 0, 0, 5}));
}

TEST(SheetSize, ClearKeepsSizeFreeImageDropsIt) {
  Sheet s(2, 2);
  s.ScanLine(0)[0] = 4;
  s.Palette[9] = {1, 2, 3, 4};
  s.ColorTable[9] = 99;
  // Clear wipes the palette and the colour table along with the pixels; only the size stays.
  s.Clear();
  EXPECT_EQ(s.GetBounds(), (Rect{0, 0, 2, 2}));
  EXPECT_EQ(Pixels(s), std::vector<uint8_t>(4, 0));
  EXPECT_EQ(s.Palette[9], PaletteEntry{});
  EXPECT_EQ(s.ColorTable[9], 0);
  s.FreeImage();
  EXPECT_EQ(s.GetBounds(), (Rect{0, 0, 0, 0}));
}

TEST(SheetPalette, SetPaletteEntryLeavesFlagsAndTable) {
  Sheet s;
  s.Palette[5].Flags = 3;
  // Only the three colours are written. The colour table keeps its old value, so code that draws
  // through it sees no change from this call alone.
  s.SetPaletteEntry(5, 10, 20, 30);
  EXPECT_EQ(s.Palette[5], (PaletteEntry{10, 20, 30, 3}));
  EXPECT_EQ(s.ColorTable[5], 0);
}

TEST(LoadFromBitmap, TruecolourIsRefusedWithTheStoredMessage) {
  Sheet s(2, 2);
  s.ScanLine(0)[0] = 6;
  DecodedImage b = Bitmap8(2, 2);
  b.BitsPerPixel = 24;
  try {
    s.LoadFromBitmap(b);
    FAIL() << "no exception";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Inavlid image format");
  }
  // The refusal comes before anything is changed, so the old pixel is still there.
  EXPECT_EQ(s.Pixel(0, 0), 6);
}

TEST(LoadFromBitmap, AutoSizeTakesImageSizeAndPalette) {
  Sheet s;
  s.AutoSize = true;
  s.LoadFromBitmap(Bitmap8(3, 2));
  EXPECT_EQ(s.GetBounds(), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(Pixels(s), Digits("123456"));
  EXPECT_EQ(s.Palette[3], (PaletteEntry{248, 0, 248, 0}));
  // The table holds 16-bit colours: 248 / 8 = 31 for red and blue, the full five bits.
  EXPECT_EQ(s.ColorTable[3], PackRgb565(31, 0, 31));
}

TEST(LoadFromBitmap, OriginCopiesTheOverlapAndKeepsTheRest) {
  struct Case {
    int sheetW, sheetH, originX, originY;
    const char* expected;
  } cases[] = {
      {2, 2, 1, 1, "5689"},  // bitmap 3x3 holds 1..9 row by row
      {4, 1, 2, 0, "3999"},  // only one bitmap column is left; the rest keeps its 9s
      {2, 2, 3, 0, "9999"},  // origin beyond the bitmap copies nothing
      {3, 1, -1, 0, "912"},  // a negative origin shifts the copy instead of reading before the row
      {2, 2, 0, -2, "9999"},
  };
  // The origin is the bitmap position that lands on the sheet's top left pixel. With origin (2, 0)
  // the first row starts at its third pixel, giving 3 and then nothing; with (-1, 0) pixel 1 lands
  // in column 1, giving "912".
  for (const auto& c : cases) {
    Sheet s(c.sheetW, c.sheetH);
    s.FillArea(s.GetBounds(), 9);
    s.LoadFromBitmap(Bitmap8(3, 3), c.originX, c.originY);
    EXPECT_EQ(Pixels(s), Digits(c.expected)) << c.originX << "," << c.originY;
  }
}

TEST(LoadFromBitmap, ShortPixelBufferCopiesOnlyTheRowsItHolds) {
  DecodedImage b = Bitmap8(2, 3);
  b.Pixels.resize(3);  // one whole row and half of the next
  Sheet s(2, 3);
  s.LoadFromBitmap(b);
  EXPECT_EQ(Pixels(s), Digits("120000"));
}

// Covers an odd width, where the middle pixel stays in place, and an even one, where every pixel
// moves.
TEST(MirrorHorizontal, ReversesEveryRow) {
  Sheet s;
  SetRows(s, {"123", "450"});
  s.MirrorHorizontal();
  EXPECT_EQ(Pixels(s), Digits("321054"));
  SetRows(s, {"1234"});
  s.MirrorHorizontal();
  EXPECT_EQ(Pixels(s), Digits("4321"));
}

// Clear means that no pixel differs from 0, and the outside counts as 0. Solid means that every
// pixel is nonzero, so one position outside the sheet is enough to fail it. An empty or reversed
// rectangle has no pixels and is both at once. The extreme rectangles are wider than an int can
// hold, so right minus left cannot be taken in 32 bits.
TEST(SheetAreas, ClearSolidAndSameTreatTheOutsideAsIndexZero) {
  Sheet s;
  SetRows(s, {"1100", "1100", "0012", "0012"});
  struct Case {
    Rect rect;
    bool clear, solid;
  } cases[] = {
      {{0, 0, 2, 2}, false, true},
      {{2, 0, 4, 2}, true, false},
      {{1, 0, 3, 2}, false, false},
      {{0, 0, 0, 0}, true, true},     // nothing to look at
      {{3, 3, 1, 1}, true, true},     // negative size
      {{-2, -2, 0, 0}, true, false},  // wholly outside: clear, and no pixel of it is solid
      {{2, 2, 5, 5}, false, false},   // solid inside, but it strays out
      {{4, 0, INT32_MAX, INT32_MAX}, true, false},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.IsAreaClear(c.rect), c.clear)
        << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
    EXPECT_EQ(s.IsAreaSolid(c.rect), c.solid)
        << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
  }
  struct Pair {
    Rect a, b;
    bool same;
  } pairs[] = {
      {{0, 0, 2, 2}, {0, 0, 2, 2}, true},
      {{0, 0, 1, 2}, {1, 0, 2, 2}, true},
      {{0, 0, 2, 2}, {2, 2, 4, 4}, false},
      {{0, 0, 2, 2}, {0, 0, 2, 3}, false},     // sizes differ
      {{2, 0, 4, 2}, {-3, -3, -1, -1}, true},  // a clear area and the outside
      {{3, 2, 5, 3}, {2, 2, 4, 3}, false},     // "2" then outside vs "12"
      {{0, 2, 2, 4}, {INT32_MAX - 2, 0, INT32_MAX, 2}, true},
  };
  // Areas are compared by size and then by pixel, with 0 for positions outside. {3, 2, 5, 3} reads
  // 2, 0 against 1, 2 and so differs, while a clear area equals one wholly outside.
  for (const auto& p : pairs)
    EXPECT_EQ(s.SameArea(p.a, p.b), p.same)
        << p.a.Left << "," << p.a.Top << " vs " << p.b.Left << "," << p.b.Top;
}

TEST(SheetAreas, FillAreaIsClipped) {
  Sheet s(3, 2);
  // Cut to the sheet, this leaves columns 0 and 1 of row 1, hence "000" and "440".
  s.FillArea({-5, 1, 2, 99}, 4);
  s.FillArea({INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MIN + 1}, 8);
  EXPECT_EQ(Pixels(s), Digits("000440"));
}

TEST(CopyFrom, CopiesIndicesClippedOnBothSheets) {
  Sheet src;
  SetRows(src, {"123", "456"});
  struct Case {
    int x, y;
    Rect rect;
    const char* expected;  // 4x2 destination filled with 9s first
  } cases[] = {
      {0, 0, {0, 0, 3, 2}, "12394569"},
      {-1, 0, {0, 0, 3, 2}, "23995699"},
      {2, 1, {0, 0, 3, 2}, "99999912"},
      {0, 0, {-1, -1, 2, 2}, "99999129"},  // source cut at its low end moves the destination
      {1, 0, {1, 0, 9, 9}, "92399569"},
      {4, 0, {0, 0, 3, 2}, "99999999"},
      {0, 0, {0, 0, 0, 2}, "99999999"},
      {INT32_MAX, INT32_MIN, {INT32_MIN, 0, INT32_MAX, 2}, "99999999"},
  };
  // A cut at the source's left or top moves the destination by the same amount. Rectangle {-1, -1,
  // 2, 2} at (0, 0) loses one column and one row, so pixels 1 and 2 land at (1, 1) and (2, 1). The
  // last case must not wrap round when its extreme coordinates are added.
  for (const auto& c : cases) {
    Sheet dst(4, 2);
    dst.FillArea(dst.GetBounds(), 9);
    dst.CopyFrom(c.x, c.y, src, c.rect);
    EXPECT_EQ(Pixels(dst), Digits(c.expected)) << c.x << "," << c.y;
  }
}

TEST(CopyFrom, TransparentSourceSkipsIndexZeroAndPalettesStay) {
  Sheet src;
  SetRows(src, {"102", "030"});
  src.Transparent = true;
  src.Palette[1] = {1, 1, 1, 1};
  Sheet dst(3, 2);
  dst.FillArea(dst.GetBounds(), 7);
  dst.CopyFrom(0, 0, src, src.GetBounds());
  // The zeros of "102" and "030" let the 7s show through, giving "172" and "737".
  EXPECT_EQ(Pixels(dst), Digits("172737"));
  EXPECT_EQ(dst.Palette[1], PaletteEntry{});
}

TEST(CopyFrom, OverlappingCopyWithinOneSheetReadsTheOriginal) {
  for (bool transparent : {false, true}) {
    Sheet s;
    SetRows(s, {"1234", "5678", "9123"});
    s.Transparent = transparent;
    // Copies down and to the right, so rows must not be written before they are read. Going from
    // the top in place, row 1 would already be "5123" when it is read for row 2, giving "9512"
    // instead of "9567".
    s.CopyFrom(1, 1, s, {0, 0, 3, 2});
    EXPECT_EQ(Pixels(s), Digits("123451239567")) << transparent;
    SetRows(s, {"1234", "5678", "9123"});
    // The opposite direction: here, working from the bottom up would spoil row 1 before row 0 has
    // read it. No index is 0, so the transparent copy must give the same pixels as the plain one.
    s.CopyFrom(0, 0, s, {1, 1, 4, 3});
    EXPECT_EQ(Pixels(s), Digits("678412389123")) << transparent;
  }
}

}  // namespace
}  // namespace veskan
