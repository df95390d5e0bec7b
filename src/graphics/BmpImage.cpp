/*
 * Decodes Windows bitmaps into DecodedImage and encodes them back. ReadBmp takes the header,
 * settles the colour masks, checks the format, allocates zeroed pixels and reads the palette, then
 * jumps to the pixel data and unpacks it through DecodeRle or row by row. Input bytes are fetched
 * through LeReader, which throws rather than run past the data, so a short file ends in an
 * exception unless run-length data stops between codes. The size checks must stay ahead of the
 * allocation, which takes its dimensions from the header.
 */
#include "graphics/BmpImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/Errors.h"
#include "graphics/ImageLoader.h"

namespace veskan {
namespace {

// A little-endian cursor over bytes it does not own: the data must outlive both the reader and the
// pointers Take hands out. pos_ never exceeds the size, which keeps the subtraction in Left from
// wrapping.
class LeReader {
 public:
  explicit LeReader(std::span<const uint8_t> data) : data_(data) {}
  void Seek(std::size_t pos) {
    if (pos > data_.size()) throw ReadError(kStreamReadError);
    pos_ = pos;
  }
  std::size_t Pos() const { return pos_; }
  std::size_t Left() const { return data_.size() - pos_; }
  const uint8_t* Take(std::size_t n) {
    // Comparing n with what is left, rather than adding it to pos_, cannot overflow for a huge n.
    if (n > Left()) throw ReadError(kStreamReadError);
    const uint8_t* p = data_.data() + pos_;
    pos_ += n;
    return p;
  }
  uint8_t U8() { return *Take(1); }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    return uint16_t(p[0] | p[1] << 8);
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    // The bytes are widened first, because shifting a promoted int left by 24 could reach its sign
    // bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }

 private:
  std::span<const uint8_t> data_;
  std::size_t pos_ = 0;
};

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

[[noreturn]] void Invalid() { throw GameError(kInvalidBitmapImage); }

// Scales a masked field to 8 bits.
uint8_t Field(uint32_t pixel, uint32_t mask) {
  // A zero mask would make max 0 and the division below invalid, so the channel is simply 0.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  uint64_t value = (pixel & mask) >> shift;
  uint64_t max = mask >> shift;
  // Adding max / 2 rounds to nearest: under a five-bit mask 31 gives 255, and 16 gives 4095 / 31 =
  // 132. The 64-bit operands keep the product exact even for a 32-bit mask.
  return uint8_t((value * 255 + max / 2) / max);
}

// Run-length rows, bottom row first; runs past the edge are clipped, never written outside.
void DecodeRle(LeReader& in, DecodedImage& bitmap, bool fourBit, bool topDown) {
  int64_t x = 0, y = 0;  // deltas and runs may carry them far past the edge
  // x and y start at 0 and only grow, so checking the upper limits is enough. x advances for
  // clipped pixels too.
  auto put = [&](uint8_t index) {
    if (x < bitmap.Width && y < bitmap.Height)
      bitmap.Row(static_cast<int>(topDown ? y : bitmap.Height - 1 - y))[x] = index;
    ++x;
  };
  // Data that stops with fewer than two bytes left ends the picture quietly and the unwritten
  // pixels stay 0, while a cut inside a literal run or a delta throws.
  while (in.Left() >= 2 && y < bitmap.Height) {
    uint8_t count = in.U8(), value = in.U8();
    if (count > 0) {
      // A count above 0 repeats value. In 4-bit data its halves alternate, high half first, so 5
      // and 0x12 give 1, 2, 1, 2, 1.
      for (int i = 0; i < count; ++i) put(fourBit ? ((i & 1) ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      // A delta skips pixels without writing them; they keep the 0 from the allocation in ReadBmp.
      x += in.U8();
      y += in.U8();
    } else {
      // Values from 3 up announce that many literal pixels, padded to an even number of bytes:
      // five 4-bit pixels take 3 bytes and 1 of padding.
      std::size_t bytes = fourBit ? (value + 1) / 2 : value;
      const uint8_t* run = in.Take(bytes);
      for (int i = 0; i < value; ++i) put(fourBit ? ((i & 1) ? run[i / 2] & 0x0F : run[i / 2] >> 4) : run[i]);
      if (bytes & 1) in.Take(1);
    }
  }
}

}  // namespace

// Header faults raise GameError through Invalid, and reads past the end raise ReadError. The
// bitmap is reset first, but a throw during the pixel data leaves it partly filled.
void BmpImage::ReadBmp(DecodedImage& bitmap, std::span<const uint8_t> data) {
  bitmap = DecodedImage{};
  LeReader in(data);
  if (in.Left() < 2 || std::memcmp(in.Take(2), "BM", 2) != 0) Invalid();
  in.U32();  // file size, often wrong in real files
  in.U32();
  uint32_t pixelOffset = in.U32();
  // The mask and palette positions below are measured from here, the start of the info header, not
  // from the start of the file.
  std::size_t infoStart = in.Pos();
  uint32_t infoSize = in.U32();
  int32_t width = 0, height = 0;
  int bitCount = 0;
  uint32_t compression = kRgb, coloursUsed = 0;
  bool core = infoSize == 12;
  if (core) {
    width = in.U16();
    height = static_cast<int16_t>(in.U16());
    in.U16();
    bitCount = in.U16();
  } else if (infoSize >= 40 && infoSize <= 256) {
    width = in.I32();
    height = in.I32();
    in.U16();
    bitCount = in.U16();
    compression = in.U32();
    in.U32();
    in.U32();
    in.U32();
    coloursUsed = in.U32();
  } else {
    Invalid();
  }
  bool topDown = height < 0;
  // Widened before negating, as the lowest 32-bit height has no positive counterpart in 32 bits.
  int64_t rows = topDown ? -int64_t(height) : height;
  if (width <= 0 || rows <= 0 || width > kMaxImageSide || rows > kMaxImageSide) Invalid();

  // Red, green and blue masks for files that bring none: five bits each for 16-bit pixels, a byte
  // each for 32-bit ones.
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bitCount == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  if (compression == kBitFields) {
    if (bitCount != 16 && bitCount != 32) Invalid();
    // The masks follow a 40-byte header; larger headers hold them inside.
    in.Seek(infoStart + 40);
    for (uint32_t& m : masks) m = in.U32();
  }
  bool indexed = bitCount == 1 || bitCount == 4 || bitCount == 8;
  bool valid = (compression == kRgb && (indexed || bitCount == 16 || bitCount == 24 || bitCount == 32)) ||
               (compression == kRle8 && bitCount == 8) || (compression == kRle4 && bitCount == 4) ||
               compression == kBitFields;
  if (!valid) Invalid();

  bitmap.Width = width;
  bitmap.Height = static_cast<int>(rows);
  bitmap.BitsPerPixel = indexed ? 8 : 24;
  bitmap.Pixels.assign(std::size_t(bitmap.RowBytes()) * bitmap.Height, 0);
  if (indexed) {
    // A count of 0 means the full palette for the depth, such as 16 entries for 4 bits. More than
    // 256 is refused before the loop can index past the palette.
    std::size_t entries = coloursUsed == 0 ? std::size_t(1) << bitCount : coloursUsed;
    if (entries > 256) Invalid();
    in.Seek(infoStart + infoSize + (compression == kBitFields ? 12 : 0));
    for (std::size_t i = 0; i < entries; ++i) {
      // The 12-byte header goes with 3-byte entries, the larger ones with 4-byte entries. Files
      // store blue first, so the order is turned round.
      const uint8_t* e = in.Take(core ? 3 : 4);
      bitmap.Palette[i] = PaletteEntry{e[2], e[1], e[0], 0};
    }
  }

  // The header's offset decides where the pixels begin, so a gap after the palette is skipped.
  in.Seek(pixelOffset);
  if (compression == kRle8 || compression == kRle4) {
    DecodeRle(in, bitmap, compression == kRle4, topDown);
    return;
  }
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits fill 15 bytes and take 16.
  std::size_t stride = ((std::size_t(width) * bitCount + 31) / 32) * 4;
  for (int y = 0; y < bitmap.Height; ++y) {
    const uint8_t* src = in.Take(stride);
    uint8_t* dst = bitmap.Row(topDown ? y : bitmap.Height - 1 - y);
    for (int x = 0; x < width; ++x) {
      switch (bitCount) {
        case 1:
          // The leftmost pixel sits in the highest bit of its byte.
          dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
          break;
        case 4:
          dst[x] = (x & 1) ? src[x / 2] & 0x0F : src[x / 2] >> 4;
          break;
        case 8:
          dst[x] = src[x];
          break;
        case 24:
          std::memcpy(dst + 3 * x, src + 3 * x, 3);
          break;
        default: {
          uint32_t p = bitCount == 16 ? uint32_t(src[2 * x] | src[2 * x + 1] << 8)
                                      : uint32_t(src[4 * x]) | uint32_t(src[4 * x + 1]) << 8 |
                                            uint32_t(src[4 * x + 2]) << 16 | uint32_t(src[4 * x + 3]) << 24;
          dst[3 * x] = Field(p, masks[2]);
          dst[3 * x + 1] = Field(p, masks[1]);
          dst[3 * x + 2] = Field(p, masks[0]);
        }
      }
    }
  }
}

// Rows are copied as they stand, so palette indices and BGR triples go out in the layout ReadBmp
// takes back in.
std::string BmpImage::WriteBmp(const DecodedImage& bitmap) {
  bool indexed = bitmap.BitsPerPixel == 8;
  std::size_t stride = ((std::size_t(bitmap.Width) * bitmap.BitsPerPixel + 31) / 32) * 4;
  uint32_t paletteBytes = indexed ? 1024 : 0;
  // The pixels start at byte 54 without a palette and at 1078 with one.
  uint32_t offset = 14 + 40 + paletteBytes;
  std::string out;
  auto u16 = [&](uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8 & 0xFF));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  out += "BM";
  u32(uint32_t(offset + stride * bitmap.Height));
  u32(0);
  u32(offset);
  u32(40);
  u32(uint32_t(bitmap.Width));
  u32(uint32_t(bitmap.Height));
  u16(1);
  u16(uint32_t(bitmap.BitsPerPixel));
  u32(kRgb);
  u32(uint32_t(stride * bitmap.Height));
  u32(2835);
  u32(2835);
  u32(indexed ? 256 : 0);
  u32(0);
  if (indexed)
    for (const PaletteEntry& e : bitmap.Palette) {
      out.push_back(char(e.Blue));
      out.push_back(char(e.Green));
      out.push_back(char(e.Red));
      out.push_back(0);
    }
  // The header carries a positive height, which tells readers that the bottom row comes first.
  for (int y = bitmap.Height - 1; y >= 0; --y) {
    // The zero fill supplies the padding after the copied bytes, so RowBytes must not exceed
    // stride.
    std::string row(stride, '\0');
    if (bitmap.RowBytes() > 0) std::memcpy(row.data(), bitmap.Row(y), std::size_t(bitmap.RowBytes()));
    out += row;
  }
  return out;
}

}  // namespace veskan
