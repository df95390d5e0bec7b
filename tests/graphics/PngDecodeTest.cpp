/*
 * Feeds PNG files built in memory to the decoders and checks pixels, palettes and error messages.
 * Valid files come from the project's own writer or from libpng recipes, and their pixels follow
 * fixed formulas, so the expected colour of a pixel can be computed from its position. DecodeImage
 * runs in two modes: the strict one keeps the answers of the subset reader, PngImage::ReadPng, and
 * the other also takes the wider PNG kinds and turns them into 8-bit palette sheets. Malformed
 * files are put together chunk by chunk, each with the message the reader must give.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ImageFixtures.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/ImageLoader.h"
#include "graphics/PngImage.h"
#include "graphics/PngWriter.h"

namespace veskan {
namespace {

using namespace veskan::testing;

struct ExpectedPixel {
  uint8_t r, g, b;
  bool transparent;
};

// One valid file with its expected result. The file is held as a function, so its bytes are built
// inside the test that uses them. The index function is null where keepsIndices is false and must
// not be called then.
struct ValidCase {
  // GoogleTest finds this by argument lookup and prints the case by its name instead of dumping
  // its bytes.
  friend void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<std::string()> file;
  int width, height;
  std::function<ExpectedPixel(int x, int y)> expect;
  bool keepsIndices;  // palette images keep their own indices
  std::function<int(int x, int y)> index;
};

// Red depends on the column alone and green on the row alone, so swapped axes or channels show up.
// The cast wraps: column 7 gives 290, stored as 34. Columns 0 to 8 still get nine different
// values.
uint8_t R(int x, int) { return uint8_t(x * 40 + 10); }
uint8_t G(int, int y) { return uint8_t(y * 50 + 20); }
uint8_t B(int x, int y) { return uint8_t((x + y) * 30 + 5); }
ExpectedPixel Opaque(int x, int y) { return {R(x, y), G(x, y), B(x, y), false}; }

PngRecipe Recipe(int w, int h, int type, int depth, bool interlaced = false) {
  PngRecipe s;
  s.width = w;
  s.height = h;
  s.colourType = type;
  s.bitDepth = depth;
  s.interlaced = interlaced;
  return s;
}

// Pixels count upwards in reading order, modulo the palette size, so a skipped or repeated pixel
// shifts the indices after it. Depth 2 has four entries, and pixel (4, 0) is back at index 0.
std::string PaletteFile(int w, int h, int depth, bool interlaced) {
  PngRecipe s = Recipe(w, h, PNG_COLOR_TYPE_PALETTE, depth, interlaced);
  for (int i = 0; i < (1 << depth); ++i)
    s.palette.push_back(png_color{uint8_t(i * 3), uint8_t(255 - i), uint8_t(i ^ 0x5A)});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.samples.push_back(uint16_t((x + y * w) % (1 << depth)));
  return WritePngWithLibpng(s);
}
// Must stay in step with the palettes built in PaletteFile and OurPaletteBitmap, which use the
// same three formulas.
ExpectedPixel PaletteColour(int i) { return {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i ^ 0x5A), i == 0}; }

// RGB(A) or grey(+alpha) at 8 or 16 bits from the colour pattern; `alpha(x, y)` when it has alpha.
std::string TrueColourFile(int w, int h, int type, int depth, bool interlaced,
                           std::function<int(int, int)> alpha, bool key = false) {
  PngRecipe s = Recipe(w, h, type, depth, interlaced);
  // Multiplying by 257 repeats the byte, 0x82 becoming 0x8282, so reducing 16 bits to 8 gives back
  // exactly the 8-bit colour.
  int scale = depth == 16 ? 257 : 1;
  bool grey = !(type & PNG_COLOR_MASK_COLOR);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (grey) {
        // Grey images carry only the red pattern, which is why their expected pixels have R in all
        // three channels.
        s.samples.push_back(uint16_t(R(x, y) * scale));
      } else {
        s.samples.push_back(uint16_t(R(x, y) * scale));
        s.samples.push_back(uint16_t(G(x, y) * scale));
        s.samples.push_back(uint16_t(B(x, y) * scale));
      }
      // alpha is called only for types with an alpha channel, so the other types may pass nullptr.
      if (type & PNG_COLOR_MASK_ALPHA) s.samples.push_back(uint16_t(alpha(x, y) * scale));
    }
  if (key) {
    s.hasKey = true;
    // The key is the colour of pixel (1, 0). No other pixel of the 4 x 3 image shares it, since
    // red differs in each column and green in each row. Gray is set along with red so that the key
    // fits either kind of image.
    s.key.red = s.key.gray = uint16_t(R(1, 0) * scale);
    s.key.green = uint16_t(G(1, 0) * scale);
    s.key.blue = uint16_t(B(1, 0) * scale);
  }
  return WritePngWithLibpng(s);
}

std::string LowBitGreyFile(int w, int h, int depth) {
  PngRecipe s = Recipe(w, h, PNG_COLOR_TYPE_GRAY, depth);
  // Samples run along diagonals and wrap at the largest value of the depth, so at depth 1 the
  // pixels form a checkerboard.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.samples.push_back(uint16_t((x + y) % (1 << depth)));
  return WritePngWithLibpng(s);
}

DecodedImage OurPaletteBitmap(int w, int h) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  // BitsPerPixel keeps its default here, unlike in OurRgbBitmap; one byte is reserved per pixel.
  b.Pixels.resize(std::size_t(w) * h);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = PaletteEntry{uint8_t(i * 3), uint8_t(255 - i), uint8_t(i ^ 0x5A), 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Pixels[std::size_t(y) * w + x] = uint8_t((x + y * w) % 256);
  return b;
}

DecodedImage OurRgbBitmap(int w, int h) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.BitsPerPixel = 24;
  b.Pixels.resize(std::size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.Row(y) + 3 * x;
      // 24-bit rows are stored blue, green, red, the reverse of the order in a PNG.
      p[0] = B(x, y), p[1] = G(x, y), p[2] = R(x, y);
    }
  return b;
}

// 127 and 128 sit on either side of the cut at 128 that the expectations use, so an off-by-one in
// the threshold fails.
int Alpha4(int x, int y) {
  static const int kAlpha[4] = {0, 127, 128, 255};
  return kAlpha[(x + y) % 4];
}

std::vector<ValidCase> ValidCases() {
  // The inner lambda captures the width by value because it is stored in the case and called long
  // after this function has returned.
  auto paletteExpect = [](int w) { return [w](int x, int y) { return PaletteColour((x + y * w) % 256); }; };
  auto lowPaletteExpect = [](int w, int depth) {
    return [w, depth](int x, int y) { return PaletteColour((x + y * w) % (1 << depth)); };
  };
  auto lowPaletteIndex = [](int w, int depth) {
    return [w, depth](int x, int y) { return (x + y * w) % (1 << depth); };
  };
  auto greyExpect = [](int x, int y) { return ExpectedPixel{R(x, y), R(x, y), R(x, y), false}; };
  auto alphaExpect = [](int x, int y) {
    ExpectedPixel p = Opaque(x, y);
    p.transparent = Alpha4(x, y) < 128;
    return p;
  };
  auto greyAlphaExpect = [](int x, int y) {
    return ExpectedPixel{R(x, y), R(x, y), R(x, y), Alpha4(x, y) < 128};
  };
  // Only the pixel whose colour was made the key may come out transparent.
  auto keyExpect = [](int x, int y) {
    ExpectedPixel p = Opaque(x, y);
    p.transparent = x == 1 && y == 0;
    return p;
  };
  auto lowGrey = [](int depth) {
    return [depth](int x, int y) {
      // Spreads the samples over 0 to 255: depth 2 gives 0, 85, 170 and 255, and depth 4 goes in
      // steps of 17.
      uint8_t v = uint8_t(((x + y) % (1 << depth)) * 255 / ((1 << depth) - 1));
      return ExpectedPixel{v, v, v, false};
    };
  };
  // Sizes are picked for their edges. Eleven pixels of 1 bit, or five of 4 bits, end a row in the
  // middle of a byte, and 9 x 9 reaches past one 8 x 8 interlace block. A name also decides the
  // strict-mode result in StrictModeKeepsTheSubsetReadersAnswer, so renaming a case can change
  // what is expected of it.
  std::vector<ValidCase> cases = {
      {"palette8_ours", [] { return EncodePng(OurPaletteBitmap(5, 3)); }, 5, 3, paletteExpect(5), true,
       [](int x, int y) { return x + y * 5; }},
      {"palette8_interlaced", [] { return PaletteFile(9, 9, 8, true); }, 9, 9, paletteExpect(9), true,
       [](int x, int y) { return x + y * 9; }},
      {"palette4", [] { return PaletteFile(5, 3, 4, false); }, 5, 3, lowPaletteExpect(5, 4), true,
       lowPaletteIndex(5, 4)},
      {"palette2", [] { return PaletteFile(5, 3, 2, false); }, 5, 3, lowPaletteExpect(5, 2), true,
       lowPaletteIndex(5, 2)},
      {"palette1", [] { return PaletteFile(11, 3, 1, false); }, 11, 3, lowPaletteExpect(11, 1), true,
       lowPaletteIndex(11, 1)},
      {"rgb8_ours", [] { return EncodePng(OurRgbBitmap(4, 3)); }, 4, 3, Opaque, false, nullptr},
      {"rgb8_key", [] { return TrueColourFile(4, 3, PNG_COLOR_TYPE_RGB, 8, false, nullptr, true); }, 4, 3,
       keyExpect, false, nullptr},
      {"rgb8_interlaced", [] { return TrueColourFile(9, 9, PNG_COLOR_TYPE_RGB, 8, true, nullptr); }, 9, 9,
       Opaque, false, nullptr},
      {"rgb16", [] { return TrueColourFile(4, 3, PNG_COLOR_TYPE_RGB, 16, false, nullptr); }, 4, 3, Opaque,
       false, nullptr},
      {"rgba8", [] { return TrueColourFile(4, 3, PNG_COLOR_TYPE_RGBA, 8, false, Alpha4); }, 4, 3, alphaExpect,
       false, nullptr},
      {"rgba16", [] { return TrueColourFile(4, 3, PNG_COLOR_TYPE_RGBA, 16, false, Alpha4); }, 4, 3,
       alphaExpect, false, nullptr},
      {"grey8", [] { return TrueColourFile(4, 3, PNG_COLOR_TYPE_GRAY, 8, false, nullptr); }, 4, 3, greyExpect,
       false, nullptr},
      {"grey4", [] { return LowBitGreyFile(5, 3, 4); }, 5, 3, lowGrey(4), false, nullptr},
      {"grey2", [] { return LowBitGreyFile(5, 3, 2); }, 5, 3, lowGrey(2), false, nullptr},
      {"grey1", [] { return LowBitGreyFile(9, 2, 1); }, 9, 2, lowGrey(1), false, nullptr},
      {"grey_alpha8", [] { return TrueColourFile(4, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, Alpha4); }, 4, 3,
       greyAlphaExpect, false, nullptr},
      {"grey_alpha16", [] { return TrueColourFile(4, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, Alpha4); }, 4,
       3, greyAlphaExpect, false, nullptr},
  };
  return cases;
}

// Silences the log around each case, since reducing a truecolour image writes a note; TearDown
// turns it on again for the tests that follow.
class PngValidTest : public ::testing::TestWithParam<ValidCase> {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
};

TEST_P(PngValidTest, DecodesEveryPixelToAPaletteSheet) {
  const ValidCase& c = GetParam();
  std::string file = c.file();
  ASSERT_FALSE(file.empty());
  DecodedImage bitmap;
  DecodeImage(bitmap, Bytes(file), c.name, /*strict=*/false);
  // Outside strict mode each kind ends as 8 bits per pixel, the 16-bit and truecolour ones
  // included.
  ASSERT_EQ(bitmap.BitsPerPixel, 8);
  ASSERT_EQ(bitmap.Width, c.width);
  ASSERT_EQ(bitmap.Height, c.height);
  ASSERT_EQ(bitmap.Pixels.size(), std::size_t(c.width) * c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
      int index = bitmap.Row(y)[x];
      ExpectedPixel want = c.expect(x, y);
      // A palette image must keep its indices as they were in the file. For the others the choice
      // of index is free, except that 0 stands for transparent pixels and for nothing else.
      if (c.keepsIndices) {
        EXPECT_EQ(index, c.index(x, y));
      } else {
        EXPECT_EQ(index == 0, want.transparent);
      }
      // A transparent pixel has lost its colour, so there is nothing to compare. In palette images
      // index 0 is an ordinary entry and its colour is checked.
      if (index == 0 && !c.keepsIndices) continue;
      // Colours must match exactly, with no rounding to a near one. The largest image has 81
      // pixels, so its colours fit in the palette.
      const PaletteEntry& e = bitmap.Palette[index];
      EXPECT_EQ(e.Red, want.r);
      EXPECT_EQ(e.Green, want.g);
      EXPECT_EQ(e.Blue, want.b);
    }
}

TEST_P(PngValidTest, StrictModeKeepsTheSubsetReadersAnswer) {
  const ValidCase& c = GetParam();
  std::string file = c.file();
  DecodedImage bitmap;
  std::string name = c.name;
  // In strict mode only three of the cases are accepted; low depths, 16 bits, grey, alpha and
  // interlacing are all refused with the same message.
  if (name == "palette8_ours") {
    DecodeImage(bitmap, Bytes(file), c.name, true);
    EXPECT_EQ(bitmap.BitsPerPixel, 8);
  } else if (name == "rgb8_ours" || name == "rgb8_key") {
    DecodeImage(bitmap, Bytes(file), c.name, true);
    ASSERT_EQ(bitmap.BitsPerPixel, 24);  // left for the sheet to refuse
    // Byte 2 of a pixel is red and byte 0 blue: pixel (2, 1) has red 2 x 40 + 10 = 90 and blue 3 x
    // 30 + 5 = 95.
    EXPECT_EQ(bitmap.Row(1)[3 * 2 + 2], R(2, 1));
    EXPECT_EQ(bitmap.Row(1)[3 * 2 + 0], B(2, 1));
  } else {
    try {
      DecodeImage(bitmap, Bytes(file), c.name, true);
      FAIL() << "accepted";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "Unsupported PNG Image");
    }
  }
}

// The case name becomes the end of the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PngValidTest, ::testing::ValuesIn(ValidCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngSubsetReader, ShortPaletteLeavesTheRestBlack) {
  std::string palette(16 * 3, '\x7F');
  // The length is given because the data starts with a zero byte, which would otherwise end the
  // literal. That byte is the row's filter type; the pixels are 5 and 15.
  std::string raw = std::string("\0\x05\x0F", 3);
  std::string file =
      PngSignature() + Ihdr(2, 1, 8, 3) + Chunk("PLTE", palette) + Chunk("IDAT", Deflate(raw)) + IendChunk();
  DecodedImage bitmap;
  PngImage::ReadPng(bitmap, Bytes(file));
  // Entry 15 is the last one the file supplies; from 16 on the palette must have its default
  // value.
  EXPECT_EQ(bitmap.Palette[15], (PaletteEntry{0x7F, 0x7F, 0x7F, 0}));
  for (int i = 16; i < 256; ++i) EXPECT_EQ(bitmap.Palette[i], PaletteEntry{}) << i;
  EXPECT_EQ(bitmap.Row(0)[1], 15);
}

// Every filter type on a 24-bit image, against the same pixels written unfiltered.
TEST(PngSubsetReader, UnfiltersEveryFilterType) {
  DecodedImage want = OurRgbBitmap(4, 5);
  std::string raw;
  // For the first row the filters take the row above as all zeros.
  std::vector<uint8_t> prev(12, 0);
  for (int y = 0; y < 5; ++y) {
    std::vector<uint8_t> cur(12);
    for (int x = 0; x < 4; ++x) cur[3 * x] = R(x, y), cur[3 * x + 1] = G(x, y), cur[3 * x + 2] = B(x, y);
    int type = y;  // rows 0..4 use filters None, Sub, Up, Average, Paeth
    raw += char(type);
    for (int i = 0; i < 12; ++i) {
      // a is the byte to the left, b the one above and c the one above left. Left means three
      // bytes back, the same channel of the previous pixel, and counts as 0 at the start of a row.
      int a = i >= 3 ? cur[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
      int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      // Ties go to a, then b, then c, as the PNG format demands; another order would encode some
      // bytes differently.
      int paeth = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      int predictor[5] = {0, a, b, (a + b) / 2, paeth};
      // The difference is kept modulo 256, and the reader undoes it with the same wrap-around.
      raw += char(uint8_t(cur[i] - predictor[type]));
    }
    // Prediction uses the plain pixels of the row above, not its filtered bytes.
    prev = cur;
  }
  std::string file = PngSignature() + Ihdr(4, 5, 8, 2) + Chunk("IDAT", Deflate(raw)) + IendChunk();
  DecodedImage got;
  PngImage::ReadPng(got, Bytes(file));
  EXPECT_EQ(got.Pixels, want.Pixels);
}

TEST(PngSubsetReader, ImageDataSplitAnywhereDecodesTheSame) {
  DecodedImage want = OurPaletteBitmap(7, 6);
  std::string whole = EncodePng(want);
  std::size_t streamSize = IdatStream(whole).size();
  // Keeps the fixed cuts below inside the stream and in rising order, and streamSize - 4 from
  // wrapping below zero.
  ASSERT_GT(streamSize, 8u);
  std::vector<std::vector<std::size_t>> splits = {
      {},                // one chunk
      {1, 2, 3, 5},      // inside the zlib header and first row
      {streamSize - 4},  // a last chunk holding only the checksum
      {streamSize - 1},  // ... or only its last byte
  };
  std::vector<std::size_t> everyByte;
  // Cuts after each byte, so each IDAT chunk holds a single byte and the reader has to carry its
  // state across all of them.
  for (std::size_t i = 1; i < streamSize; ++i) everyByte.push_back(i);
  splits.push_back(everyByte);
  for (const auto& cuts : splits) {
    DecodedImage got;
    PngImage::ReadPng(got, Bytes(ResplitIdat(whole, cuts)));
    EXPECT_EQ(got.Pixels, want.Pixels) << cuts.size() << " cuts";
    EXPECT_EQ(got.Palette, want.Palette);
  }
  // Our writer's own chunking, finer than a row.
  DecodedImage got;
  // A row here takes 8 bytes with its filter byte, so pieces of 3 end in the middle of rows.
  PngImage::ReadPng(got, Bytes(EncodePng(want, 3)));
  EXPECT_EQ(got.Pixels, want.Pixels);
}

TEST(PngSubsetReader, SkipsOtherChunksAndIgnoresCrcs) {
  std::string raw = std::string("\0\x01\x02", 3);
  std::string idat = Chunk("IDAT", Deflate(raw));
  // The last four bytes of a chunk are its CRC, so this leaves the image data intact.
  idat[idat.size() - 1] ^= 0xFF;  // broken CRC
  // An unknown chunk may even come before IHDR. There is no PLTE, and the pixel indices are still
  // read.
  std::string file = PngSignature() + Chunk("tEXt", "Title\0x") + Ihdr(2, 1, 8, 3) + Chunk("tRNS", "\x00") +
                     idat + Chunk("zzZz", "junk") + IendChunk();
  DecodedImage bitmap;
  PngImage::ReadPng(bitmap, Bytes(file));
  EXPECT_EQ(bitmap.Row(0)[1], 2);
}

struct ErrorCase {
  const char* name;
  std::string file;
  const char* message;
};

std::vector<ErrorCase> ErrorCases() {
  std::string sig = PngSignature();
  std::string ihdr = Ihdr(2, 2, 8, 3);
  // Two rows of a filter byte and two pixels each; the explicit lengths keep the zero bytes from
  // ending the literals.
  std::string twoRows = Deflate(std::string("\0\1\2\0\3\4", 6));
  std::string oneRow = Deflate(std::string("\0\1\2", 3));
  std::string idat = Chunk("IDAT", twoRows);
  std::string longIhdr = ihdr;
  longIhdr[3] = 14;
  // A chunk starts with four bytes of length and four of type, so its data begins at 8. Taking 12
  // of the 13 header bytes makes it one too short.
  std::string shortIhdr = Chunk("IHDR", ihdr.substr(8, 12));
  // Stored (level 0) so that the cut falls in the pixels: zlib and block headers, then the first
  // row and one byte of the second, then a chunk that is not IDAT.
  std::string half = Deflate(std::string("\0\1\2\0\3\4", 6), 0).substr(0, 2 + 5 + 4);
  std::string corrupt = twoRows;
  corrupt[0] = 0x12;  // not a zlib header
  // Each entry breaks one rule and is otherwise as plain as it can be. A palette of 771 bytes is
  // 257 entries, one more than 8 bits can address. The files that are too wide or too tall carry
  // no image data, so the size must be refused from the header. Without IEND the reader goes on to
  // look for another chunk and runs out of file, hence the stream error.
  return {
      {"signature", "\x89PNG\r\n\x1A\x0B" + ihdr.substr(0), "Invalid PNG Image"},
      {"ihdr_too_long", sig + Chunk("IHDR", ihdr.substr(8, 13) + "x") + idat + IendChunk(),
       "Invalid PNG Image"},
      {"ihdr_too_short", sig + shortIhdr + idat + IendChunk(), "Invalid PNG Image"},
      {"second_ihdr", sig + ihdr + Ihdr(4, 4, 8, 3) + idat + IendChunk(), "Invalid PNG Image"},
      {"idat_before_ihdr", sig + idat + ihdr + IendChunk(), "Invalid PNG Image"},
      {"plte_too_long", sig + ihdr + Chunk("PLTE", std::string(771, 'p')) + idat + IendChunk(),
       "Invalid PNG Image"},
      {"iend_with_data", sig + ihdr + idat + Chunk("IEND", "x"), "Invalid PNG Image"},
      {"row_continues_in_other_chunk", sig + ihdr + Chunk("IDAT", half) + Chunk("tEXt", "a") + IendChunk(),
       "Invalid PNG Image"},
      {"too_wide", sig + Ihdr(8193, 1, 8, 3) + IendChunk(), "Invalid PNG Image"},
      {"too_tall", sig + Ihdr(1, 0x7FFFFFFF, 8, 2) + IendChunk(), "Invalid PNG Image"},
      {"depth16", sig + Ihdr(2, 2, 16, 2) + idat + IendChunk(), "Unsupported PNG Image"},
      {"rgba", sig + Ihdr(2, 2, 8, 6) + idat + IendChunk(), "Unsupported PNG Image"},
      {"interlaced", sig + Ihdr(2, 2, 8, 3, 1) + idat + IendChunk(), "Unsupported PNG Image"},
      {"zlib_corrupt", sig + ihdr + Chunk("IDAT", corrupt) + IendChunk(), "Zlib Error"},
      // The stream ends after one row of two with data left: inflate cannot go on.
      {"stream_ends_with_input_left", sig + ihdr + Chunk("IDAT", oneRow + "garbage") + IendChunk(),
       "Zlib Error"},
      {"stream_ends_early_mid_row",
       sig + ihdr + Chunk("IDAT", Deflate(std::string("\0\1\2\0", 4))) + Chunk("IDAT", "more") + IendChunk(),
       "Zlib Error"},
      {"no_iend", sig + ihdr + idat, "Stream read error"},
      {"chunk_longer_than_file", sig + ihdr + idat.substr(0, 4) + "IDAT" + "x", "Stream read error"},
      {"empty", "", "Stream read error"},
  };
}

TEST(PngSubsetReader, ErrorsCarryTheReadersMessages) {
  for (const ErrorCase& c : ErrorCases()) {
    DecodedImage bitmap;
    try {
      PngImage::ReadPng(bitmap, Bytes(c.file));
      // Unlike FAIL, this does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

TEST(PngLoader, BrokenFilesFailTheSameWayOutsideStrictMode) {
  Log::SetQuiet(true);
  for (const ErrorCase& c : ErrorCases()) {
    std::string want = c.message;
    // These files are refused by the subset reader for their kind, so the comparison with it does
    // not apply here.
    if (want == "Unsupported PNG Image") continue;  // decoded by the wider reader instead
    if (c.file.size() < 4) continue;                // not told apart as PNG at all
    DecodedImage bitmap;
    // Only the exception type is checked, because the message may differ from the subset reader's.
    // EXPECT rather than ASSERT lets the loop reach the line that turns the log back on.
    EXPECT_THROW(DecodeImage(bitmap, Bytes(c.file), c.name, false), GameError) << c.name;
  }
  Log::SetQuiet(false);
}

TEST(PngLoader, UnsupportedAndBrokenStaysUnsupported) {
  // An interlaced header libpng cannot decode either: the subset reader's answer is kept.
  std::string file = PngSignature() + Ihdr(2, 2, 8, 3, 1) + Chunk("IDAT", "bad") + IendChunk();
  DecodedImage bitmap;
  try {
    DecodeImage(bitmap, Bytes(file), "x.png", false);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Unsupported PNG Image");
  }
}

TEST(PngLoader, ConversionIsNotedOncePerFile) {
  // Clears the memory of notes already given, so the result does not depend on which tests ran
  // before.
  Log::ResetOnce();
  std::string file = TrueColourFile(4, 3, PNG_COLOR_TYPE_RGBA, 8, false, Alpha4);
  ::testing::internal::CaptureStderr();
  DecodedImage bitmap;
  // The same bytes are decoded under two names, one of them twice, which shows that the note is
  // tied to the name and not to the content.
  for (const char* name : {"a.png", "a.png", "b.png"}) DecodeImage(bitmap, Bytes(file), name, false);
  std::string err = ::testing::internal::GetCapturedStderr();
  std::size_t first = err.find("a.png: truecolour image reduced");
  ASSERT_NE(first, std::string::npos) << err;
  // The search starts just past the first hit, so it finds only a second note for a.png.
  EXPECT_EQ(err.find("a.png:", first + 1), std::string::npos) << err;
  EXPECT_NE(err.find("b.png: truecolour image reduced"), std::string::npos) << err;
}

TEST(PngLoader, ZeroSizedImageIsAnInvalidBitmap) {
  std::string file = PngSignature() + Ihdr(0, 5, 8, 3) + IendChunk();
  DecodedImage bitmap;
  // A width of 0 gives the same bitmap error in both modes, and it differs from the message for a
  // malformed PNG.
  for (bool strict : {false, true}) {
    try {
      DecodeImage(bitmap, Bytes(file), "x.png", strict);
      FAIL();
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "Invalid Bitmap Image.");
    }
  }
}

}  // namespace
}  // namespace veskan
