#pragma once
// The construction kit's own compressed image format: "XYZ1", width and height (16-bit,
// little-endian), then one zlib stream of the 768-byte palette and the rows of indices.
#include <cstdint>
#include <span>
#include <string>

#include "graphics/DecodedImage.h"

namespace veskan {

class XyzImage {
 public:
  static void ReadXyz(DecodedImage& bitmap, std::span<const uint8_t> data);
  // Truecolour bitmaps are reduced to a palette first.
  static std::string WriteXyz(const DecodedImage& bitmap);
};

}  // namespace veskan
