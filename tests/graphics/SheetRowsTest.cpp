// A sheet loading only some rows of a bitmap: the rows asked for, index 0 elsewhere, and the
// bitmap's size and palette whatever the sheet held before.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Sheet.h"

namespace veskan {
namespace {

// Pixels 1, 2, 3, ... row by row, and a palette entry to see it taken.
DecodedImage Numbered(int w, int h) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < b.Pixels.size(); ++i) b.Pixels[i] = static_cast<uint8_t>(i + 1);
  b.Palette[3] = {248, 0, 248, 0};
  return b;
}

std::vector<uint8_t> Pixels(const Sheet& s) {
  std::vector<uint8_t> v;
  for (int y = 0; y < s.Height(); ++y) v.insert(v.end(), s.ScanLine(y), s.ScanLine(y) + s.Width());
  return v;
}

TEST(LoadRowsFromBitmap, KeepsTheRowsAskedForAndClearsTheOthers) {
  struct Case {
    const char* what;
    int first, end;
    size_t bufferBytes;  // of the 2 x 3 bitmap's 6
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {"all rows", 0, 3, 6, {1, 2, 3, 4, 5, 6}},
      {"the top half", 0, 1, 6, {1, 2, 0, 0, 0, 0}},
      {"the bottom half", 1, 3, 6, {0, 0, 3, 4, 5, 6}},
      {"rows beyond the bitmap", 2, 9, 6, {0, 0, 0, 0, 5, 6}},
      {"a range turned round", 2, 1, 6, {0, 0, 0, 0, 0, 0}},
      {"a buffer shorter than the size", 0, 3, 3, {1, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    DecodedImage b = Numbered(2, 3);
    b.Pixels.resize(c.bufferBytes);
    Sheet s(5, 5);
    s.FillArea(s.GetBounds(), 9);
    s.LoadRowsFromBitmap(b, c.first, c.end);
    EXPECT_EQ(s.GetBounds(), (Rect{0, 0, 2, 3})) << c.what;
    EXPECT_EQ(Pixels(s), c.expected) << c.what;
    EXPECT_EQ(s.Palette[3], b.Palette[3]) << c.what;
    EXPECT_EQ(s.ColorTable[3], PackRgb565(31, 0, 31)) << c.what;
  }
}

TEST(LoadRowsFromBitmap, SameAsAutoSizedLoadForTheWholeBitmap) {
  const DecodedImage b = Numbered(4, 3);
  Sheet whole, rows(4, 3);
  whole.AutoSize = true;
  whole.LoadFromBitmap(b);
  rows.FillArea(rows.GetBounds(), 7);
  rows.LoadRowsFromBitmap(b, 0, b.Height);
  EXPECT_EQ(Pixels(rows), Pixels(whole));
  EXPECT_EQ(rows.ColorTable, whole.ColorTable);
}

}  // namespace
}  // namespace veskan
