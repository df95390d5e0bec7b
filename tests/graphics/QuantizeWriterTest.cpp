/*
 * Turns RGBA pixels into an 8-bit indexed bitmap, and bitmaps or a 16-bit board into PNG bytes,
 * then checks what comes back. The quantizer tests compare palette colours looked up through each
 * pixel's index, since the order of the entries is not fixed; index 0 is kept for transparent
 * pixels. The writer tests need the project's own reader: whatever the encoder makes is decoded
 * again and compared with the source. Decoded truecolour rows are blue, green, red, while
 * RgbaImage is red first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ImageFixtures.h"
#include "graphics/ImageQuantize.h"
#include "graphics/PngImage.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenBoard.h"

namespace veskan {
namespace {

using namespace veskan::testing;

// Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. Only the top left
// pixel has alpha 0.
RgbaImage Gradient(int w, int h) {
  RgbaImage image;
  image.Width = w;
  image.Height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      image.Pixels.push_back(uint8_t(x * 255 / (w - 1)));
      image.Pixels.push_back(uint8_t(y * 255 / (h - 1)));
      image.Pixels.push_back(uint8_t((x * 7 + y * 3) & 0xFF));
      image.Pixels.push_back(x == 0 && y == 0 ? 0 : 255);
    }
  return image;
}

TEST(Quantize, ManyColoursFitIn255EntriesWithSmallError) {
  RgbaImage image = Gradient(96, 80);  // thousands of colours
  DecodedImage bitmap = QuantizeToPalette(image);
  ASSERT_EQ(bitmap.BitsPerPixel, 8);
  std::set<int> used;
  double error = 0;
  // Sums the absolute difference of three channels per pixel. The mean below divides by the pixel
  // count less one, since the transparent pixel is skipped, and then by 3.
  for (int i = 0; i < image.Width * image.Height; ++i) {
    int index = bitmap.Pixels[i];
    if (i == 0) {
      EXPECT_EQ(index, 0);  // the one transparent pixel
      continue;
    }
    ASSERT_NE(index, 0) << i;
    used.insert(index);
    const PaletteEntry& e = bitmap.Palette[index];
    error += std::abs(e.Red - image.Pixels[4 * i]) + std::abs(e.Green - image.Pixels[4 * i + 1]) +
             std::abs(e.Blue - image.Pixels[4 * i + 2]);
  }
  EXPECT_GT(used.size(), 200u);  // the palette is put to use, not collapsed
  EXPECT_LT(error / (image.Width * image.Height - 1) / 3, 6.0);
  // Deterministic: the same input gives the same palette and indices.
  DecodedImage again = QuantizeToPalette(image);
  EXPECT_EQ(again.Pixels, bitmap.Pixels);
  EXPECT_EQ(again.Palette, bitmap.Palette);
}

TEST(Quantize, FewColoursStayExactAndFullyTransparentImagesWork) {
  RgbaImage image;
  image.Width = 255;
  image.Height = 1;
  // 255 different colours are just as many as fit beside the reserved index 0, so each must come
  // back unchanged.
  for (int x = 0; x < 255; ++x)
    image.Pixels.insert(image.Pixels.end(), {uint8_t(x), 0, uint8_t(255 - x), 200});
  DecodedImage bitmap = QuantizeToPalette(image);
  for (int x = 0; x < 255; ++x) {
    const PaletteEntry& e = bitmap.Palette[bitmap.Pixels[x]];
    ASSERT_NE(bitmap.Pixels[x], 0);
    EXPECT_EQ(e.Red, x);
    EXPECT_EQ(e.Blue, 255 - x);
  }
  // Alpha 10 counts as transparent where 200 above did not, so every pixel must fall to index 0.
  for (int x = 0; x < 255; ++x) image.Pixels[4 * x + 3] = 10;
  bitmap = QuantizeToPalette(image);
  for (uint8_t p : bitmap.Pixels) EXPECT_EQ(p, 0);
}

TEST(PngWriter, PaletteAndTruecolourRoundTripAndLibpngAcceptsThem) {
  for (int bits : {8, 24}) {
    DecodedImage b;
    b.Width = 300;
    b.Height = 250;  // more than one 64 KiB IDAT chunk of truecolour
    b.BitsPerPixel = bits;
    std::srand(7);
    // RowBytes is asked only after the width and depth are set, as the buffer must match both.
    for (int i = 0; i < b.RowBytes() * b.Height; ++i) b.Pixels.push_back(uint8_t(std::rand()));
    for (int i = 0; i < 256; ++i) b.Palette[i] = PaletteEntry{uint8_t(i), 1, 2, 0};
    std::string png = EncodePng(b);
    DecodedImage got;
    PngImage::ReadPng(got, Bytes(png));
    EXPECT_EQ(got.BitsPerPixel, bits);
    EXPECT_EQ(got.Pixels, b.Pixels);
    if (bits == 8) {
      EXPECT_EQ(got.Palette, b.Palette);
    }
    DecodedImage palette;
    RgbaImage rgba;
    PngImage::ReadPngAnyKind(Bytes(png), palette, rgba);  // libpng checks the CRCs we wrote
    if (bits == 24) {
      ASSERT_EQ(rgba.Width, 300);
      EXPECT_EQ(rgba.Pixels[0], b.Pixels[2]);  // red first again
    } else {
      EXPECT_EQ(palette.Pixels, b.Pixels);
    }
  }
}

TEST(PngWriter, BoardBecomesAnRgbPngWithWidenedFields) {
  ScreenBoard board(320, 240);
  board.ScanLine(10)[20] = 0xF800;    // pure red
  board.ScanLine(10)[21] = 0x07E0;    // pure green
  // One step in each field, 1-1-1, widens to 8, 4 and 8, while a full field must reach 255. A bare
  // shift would leave a full five-bit field at 31 * 8 = 248.
  board.ScanLine(239)[319] = 0x0821;  // the lowest step of each field
  DecodedImage got;
  PngImage::ReadPng(got, Bytes(EncodeBoardPng(board)));
  ASSERT_EQ(got.Width, 320);
  ASSERT_EQ(got.Height, 240);
  ASSERT_EQ(got.BitsPerPixel, 24);
  const uint8_t* red = got.Row(10) + 3 * 20;
  EXPECT_EQ((std::vector<int>{red[0], red[1], red[2]}), (std::vector<int>{0, 0, 255}));
  const uint8_t* green = red + 3;
  EXPECT_EQ((std::vector<int>{green[0], green[1], green[2]}), (std::vector<int>{0, 255, 0}));
  const uint8_t* low = got.Row(239) + 3 * 319;
  EXPECT_EQ((std::vector<int>{low[0], low[1], low[2]}), (std::vector<int>{8, 4, 8}));
}

}  // namespace
}  // namespace veskan
