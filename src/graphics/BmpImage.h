#pragma once
// Windows bitmaps: 1-, 4- and 8-bit palette images (plain or run-length coded) give 8-bit
// bitmaps with their palette; 16-, 24- and 32-bit ones give 24-bit (BGR) bitmaps.
#include <cstdint>
#include <span>
#include <string>

#include "graphics/DecodedImage.h"

namespace veskan {

class BmpImage {
 public:
  // Raises "Invalid Bitmap Image." on a header it cannot use.
  static void ReadBmp(DecodedImage& bitmap, std::span<const uint8_t> data);
  // An uncompressed bottom-up bitmap of the same bit depth.
  static std::string WriteBmp(const DecodedImage& bitmap);
};

}  // namespace veskan
