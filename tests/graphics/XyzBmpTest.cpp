/*
 * Builds small XYZ and BMP files in memory and checks the decoded pixels, palettes and error texts
 * of their readers. The helpers assemble a header and append the data untouched, so a test can
 * hand a reader a well-formed header with a short, overlong or meaningless body. Writer tests send
 * a picture out and back in. The last test goes through real files in a temporary folder, where
 * the loader's flag decides whether truecolour is kept or reduced to a palette.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ImageFixtures.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/BmpImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/XyzImage.h"

namespace veskan {
namespace {

using namespace veskan::testing;

// Width and height are two bytes each, low byte first: 8193 is 0x2001 and is written as 01 20. The
// stream is appended as given, so callers compress it themselves, or leave it broken on purpose.
std::string Xyz(int w, int h, const std::string& stream) {
  std::string file = "XYZ1";
  file += char(w & 0xFF);
  file += char(w >> 8);
  file += char(h & 0xFF);
  file += char(h >> 8);
  return file + stream;
}

TEST(XyzReader, OneByOneHoldsItsPixelAtByte768) {
  std::string raw(769, '\0');
  // The inflated data starts with 256 palette entries of three bytes, red first, so entry 9 begins
  // at byte 27 and the pixels follow at 768.
  raw[3 * 9] = char(0xAA);  // palette entry 9, red
  raw[768] = 9;
  DecodedImage bitmap;
  XyzImage::ReadXyz(bitmap, Bytes(Xyz(1, 1, Deflate(raw))));
  ASSERT_EQ(bitmap.Width, 1);
  EXPECT_EQ(bitmap.Row(0)[0], 9);
  EXPECT_EQ(bitmap.Palette[9].Red, 0xAA);
}

// A 2 x 2 image needs 768 + 4 bytes and the stream inflates to 770. A complete stream that holds
// too little is accepted, and the two pixels it lacks read as 0.
TEST(XyzReader, StreamEndingEarlyLeavesZeros) {
  std::string raw(768 + 2, '\0');
  raw[768] = 5;
  raw[769] = 6;
  DecodedImage bitmap;
  XyzImage::ReadXyz(bitmap, Bytes(Xyz(2, 2, Deflate(raw))));
  EXPECT_EQ(bitmap.Pixels, (std::vector<uint8_t>{5, 6, 0, 0}));
}

TEST(XyzReader, RoundTripsThroughTheWriter) {
  DecodedImage b;
  b.Width = 3;
  b.Height = 2;
  b.Pixels = {0, 1, 2, 253, 254, 255};
  // Red, green and blue differ in nearly every entry (entry 10 is 10, 5, 245), so a swapped
  // channel in either the writer or the reader shows up.
  for (int i = 0; i < 256; ++i) b.Palette[i] = PaletteEntry{uint8_t(i), uint8_t(i / 2), uint8_t(255 - i), 0};
  DecodedImage got;
  XyzImage::ReadXyz(got, Bytes(XyzImage::WriteXyz(b)));
  EXPECT_EQ(got.Pixels, b.Pixels);
  EXPECT_EQ(got.Palette, b.Palette);
}

TEST(XyzReader, ErrorsCarryTheReadersMessages) {
  // Inflates to 772 bytes, exactly a 2 x 2 image. For the 1 x 1 case that is three bytes too many,
  // which is an error. Cutting the compressed bytes in half is an error as well, unlike a complete
  // stream that merely holds too few pixels.
  std::string good = Deflate(std::string(768 + 4, '\1'));
  struct {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"signature", "XYZ2" + good, "Invalid XYZ Image"},
      {"too_wide", Xyz(8193, 1, good), "Invalid XYZ Image"},
      {"width_times_height_overflows", Xyz(0xFFFF, 0xFFFF, good), "Invalid XYZ Image"},
      {"not_zlib", Xyz(2, 2, "\x12\x34garbage"), "Zlib Error"},
      {"stream_longer_than_image", Xyz(1, 1, good), "Zlib Error"},
      {"truncated_stream", Xyz(2, 2, good.substr(0, good.size() / 2)), "Zlib Error"},
      {"short_header", "XYZ1\x02", "Stream read error"},
      {"shorter_than_signature", "XY", "Stream read error"},
  };
  for (const auto& c : cases) {
    DecodedImage bitmap;
    try {
      XyzImage::ReadXyz(bitmap, Bytes(c.file));
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

// A hand-made BMP: header fields then the given palette and pixel bytes.
std::string Bmp(int32_t w, int32_t h, int bits, uint32_t compression, const std::string& palette,
                const std::string& pixels, uint32_t coloursUsed = 0) {
  std::string out = "BM";
  auto u16 = [&](uint32_t v) { out += char(v & 0xFF), out += char(v >> 8 & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  // The file size field stays 0, so the reader has to accept a file whose size field is wrong.
  u32(0);
  u32(0);
  // Offset of the pixels: 14 bytes of file header, 40 of info header, then the palette. Two
  // colours give 54 + 8 = 62.
  u32(uint32_t(54 + palette.size()));
  u32(40);
  u32(uint32_t(w));
  // A negative height marks rows stored top-down; the cast keeps its two's complement bits, so -2
  // is written as 0xFFFFFFFE.
  u32(uint32_t(h));
  u16(1);
  u16(uint32_t(bits));
  u32(compression);
  u32(0);
  u32(0);
  u32(0);
  // Zero stands for the full table of the bit depth, which is why the 4-bit case can pass 16
  // entries and no count.
  u32(coloursUsed);
  u32(0);
  return out + palette + pixels;
}

// Palette entries are stored blue, green, red and a spare byte, the reverse of the argument order.
std::string Quad(uint8_t r, uint8_t g, uint8_t b) { return std::string{char(b), char(g), char(r), '\0'}; }

TEST(BmpReader, DecodesEachKindPixelByPixel) {
  std::string pal2 = Quad(1, 2, 3) + Quad(200, 100, 50);
  std::string pal16;
  for (int i = 0; i < 16; ++i) pal16 += Quad(uint8_t(i * 16), 0, 0);
  // Expected pixels are listed top row first and without padding. In the 1-bit case the file's
  // first row, 0xA0, gives 1 0 1 but is the bottom one, so 0x40 (0 1 0) comes out ahead of it. In
  // the 16-bit case the five-bit blue 16 widens to 0x84, which is 16 << 3 with its top bits
  // repeated below, so that 31 reaches 0xFF.
  struct {
    const char* name;
    std::string file;
    int bits;  // of the decoded bitmap
    std::vector<uint8_t> pixels;
  } cases[] = {
      // Rows are bottom-up and padded to four bytes.
      {"1bit", Bmp(3, 2, 1, 0, pal2, std::string("\xA0\0\0\0\x40\0\0\0", 8), 2), 8, {0, 1, 0, 1, 0, 1}},
      {"4bit", Bmp(3, 2, 4, 0, pal16, std::string("\x12\x30\0\0\x45\x60\0\0", 8)), 8, {4, 5, 6, 1, 2, 3}},
      {"8bit_top_down", Bmp(2, -2, 8, 0, pal2, std::string("\0\1\0\0\1\1\0\0", 8), 2), 8, {0, 1, 1, 1}},
      {"24bit", Bmp(1, 2, 24, 0, "", std::string("\1\2\3\0\4\5\6\0", 8)), 24, {4, 5, 6, 1, 2, 3}},
      {"32bit", Bmp(1, 1, 32, 0, "", std::string("\x10\x20\x30\xFF", 4)), 24, {0x10, 0x20, 0x30}},
      // 5-5-5: red 31, green 0, blue 16.
      {"16bit", Bmp(1, 1, 16, 0, "", std::string("\x10\x7C\0\0", 4)), 24, {0x84, 0x00, 0xFF}},
      // A run of 3, a literal run of 3 (padded, its last two past the edge), end of line, end.
      {"rle8",
       Bmp(4, 2, 8, 1, pal2, std::string("\x03\x01\x00\x03\x00\x01\x01\x00\x00\x00\x00\x01", 12), 2),
       8,
       {0, 0, 0, 0, 1, 1, 1, 0}},
      {"rle8_run_past_the_edge", Bmp(2, 1, 8, 1, pal2, std::string("\xFF\x01\x00\x01", 4), 2), 8, {1, 1}},
      {"rle4", Bmp(4, 1, 4, 2, pal16, std::string("\x04\x12\x00\x01", 4)), 8, {1, 2, 1, 2}},
  };
  for (const auto& c : cases) {
    DecodedImage bitmap;
    BmpImage::ReadBmp(bitmap, Bytes(c.file));
    EXPECT_EQ(bitmap.BitsPerPixel, c.bits) << c.name;
    EXPECT_EQ(bitmap.Pixels, c.pixels) << c.name;
  }
  DecodedImage bitmap;
  BmpImage::ReadBmp(bitmap, Bytes(cases[0].file));
  EXPECT_EQ(bitmap.Palette[1], (PaletteEntry{200, 100, 50, 0}));
}

TEST(BmpReader, RoundTripsThroughTheWriter) {
  // Three pixels make rows of 3 or 9 bytes, which the file pads to 4 or 12, so both depths
  // exercise the padding on the way out and back.
  for (int bits : {8, 24}) {
    DecodedImage b;
    b.Width = 3;
    b.Height = 2;
    b.BitsPerPixel = bits;
    for (int i = 0; i < b.RowBytes() * 2; ++i) b.Pixels.push_back(uint8_t(i * 7));
    b.Palette[7] = PaletteEntry{1, 2, 3, 0};
    DecodedImage got;
    BmpImage::ReadBmp(got, Bytes(BmpImage::WriteBmp(b)));
    EXPECT_EQ(got.Pixels, b.Pixels) << bits;
    // A 24-bit file is not expected to carry the palette, so it is compared for 8 bits only.
    if (bits == 8) {
      EXPECT_EQ(got.Palette, b.Palette);
    }
  }
}

TEST(BmpReader, BrokenFilesFail) {
  struct {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"not_a_bitmap", "hello world, not an image", "Invalid Bitmap Image."},
      {"empty", "", "Invalid Bitmap Image."},
      {"zero_width", Bmp(0, 2, 8, 0, "", ""), "Invalid Bitmap Image."},
      {"too_large", Bmp(100000, 100000, 24, 0, "", ""), "Invalid Bitmap Image."},
      {"unknown_compression", Bmp(1, 1, 8, 7, "", "\0\0\0\0"), "Invalid Bitmap Image."},
      {"too_many_colours", Bmp(1, 1, 8, 0, "", "\0\0\0\0", 300), "Invalid Bitmap Image."},
      {"odd_depth", Bmp(1, 1, 7, 0, "", "\0\0\0\0"), "Invalid Bitmap Image."},
      {"pixels_cut_short", Bmp(4, 4, 24, 0, "", "abc"), "Stream read error"},
      {"header_cut_short", "BM\0\0", "Stream read error"},
  };
  // These go through the general decoder, where data with no known signature also ends in the
  // bitmap error. The oversized image has no pixel bytes at all yet gets the header's message, so
  // the size has to be refused before the pixels are read.
  for (const auto& c : cases) {
    DecodedImage bitmap;
    try {
      DecodeImage(bitmap, Bytes(c.file), c.name, true);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

TEST(ImageLoader, DispatchesBySignatureAndReducesTruecolour) {
  Log::SetQuiet(true);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "veskan_loader_test";
  std::filesystem::create_directories(dir);
  DecodedImage truecolour;
  truecolour.Width = 2;
  truecolour.Height = 1;
  truecolour.BitsPerPixel = 24;
  truecolour.Pixels = {1, 2, 3, 4, 5, 6};
  std::string raw(768 + 1, '\0');
  raw[768] = 4;
  struct {
    const char* file;
    std::string bytes;
  } files[] = {{"a.bmp", BmpImage::WriteBmp(truecolour)}, {"b.xyz", Xyz(1, 1, Deflate(raw))}};
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // the loads below.
  for (const auto& f : files) std::ofstream(dir / f.file, std::ios::binary) << f.bytes;
  DecodedImage bitmap;
  LoadImageFile(bitmap, (dir / "a.bmp").string(), false);
  EXPECT_EQ(bitmap.BitsPerPixel, 8);
  // The index given to a colour is up to the reduction, so the check goes through the palette. The
  // second pixel's bytes 4, 5, 6 are blue, green, red.
  EXPECT_EQ(bitmap.Palette[bitmap.Row(0)[1]], (PaletteEntry{6, 5, 4, 0}));
  LoadImageFile(bitmap, (dir / "a.bmp").string(), true);
  EXPECT_EQ(bitmap.BitsPerPixel, 24);
  // The same bitmap is reused after a 24-bit load, so the loader must replace what was there.
  LoadImageFile(bitmap, (dir / "b.xyz").string(), true);
  EXPECT_EQ(bitmap.Row(0)[0], 4);
  EXPECT_THROW(LoadImageFile(bitmap, (dir / "missing.png").string(), false), ReadError);
  std::filesystem::remove_all(dir);
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace veskan
