#pragma once
// PNG reading. `ReadPng` is the player's own reader of the subset the construction kit writes
// (8-bit palette or RGB, not interlaced); `ReadPngAnyKind` decodes every other PNG through
// libpng, for game folders that carry images the kit never made.
#include <cstdint>
#include <span>

#include "graphics/DecodedImage.h"
#include "graphics/ImageQuantize.h"

namespace veskan {

class PngImage {
 public:
  // The subset reader: 8-bit palette images give 8-bit bitmaps, RGB images 24-bit (BGR) ones.
  // Transparency chunks are ignored: index 0 is the transparent colour of every sheet.
  static void ReadPng(DecodedImage& bitmap, std::span<const uint8_t> data);

  // Any valid PNG. Palette images of any bit depth come back as an 8-bit `palette` bitmap with
  // their own indices; everything else as 8-bit RGBA in `rgba`, transparency marked in alpha.
  // Exactly one of the two is filled. Raises "Invalid PNG Image" on a file libpng refuses.
  static void ReadPngAnyKind(std::span<const uint8_t> data, DecodedImage& palette, RgbaImage& rgba);
};

// PNG row unfiltering of one row (filter byte first) against the previous row's data.
void UnfilterPngRow(uint8_t* row, const uint8_t* previous, std::size_t dataBytes, int bytesPerPixel);

}  // namespace veskan
