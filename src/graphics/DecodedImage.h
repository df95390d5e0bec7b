#pragma once
// What an image decoder produces: an 8-bit palette image, or a 24-bit one (BGR order, as the
// decoders hand truecolour rows on), before it becomes a sheet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veskan {

struct PaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

struct DecodedImage {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 8;                    // 8 or 24
  std::array<PaletteEntry, 256> Palette{};  // used when BitsPerPixel is 8
  std::vector<uint8_t> Pixels;             // rows top first, Width * BitsPerPixel / 8 bytes each
  bool Empty() const { return Width <= 0 || Height <= 0; }
  int RowBytes() const { return Width * (BitsPerPixel / 8); }
  uint8_t* Row(int y) { return Pixels.data() + static_cast<size_t>(y) * RowBytes(); }
  const uint8_t* Row(int y) const { return Pixels.data() + static_cast<size_t>(y) * RowBytes(); }
};

}  // namespace veskan
