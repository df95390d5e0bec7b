#pragma once
// Truecolour to palette: game sheets are 8-bit, so truecolour pictures are reduced to at most
// 255 colours, index 0 staying the transparent colour.
#include <cstddef>  // before DecodedImage.h, which uses size_t without it
#include <cstdint>
#include <vector>

#include "graphics/DecodedImage.h"

namespace veskan {

struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // rows top first, 4 bytes a pixel: red, green, blue, alpha
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

// An opaque RGBA copy of a 24-bit (BGR) bitmap.
RgbaImage RgbaFromBitmap(const DecodedImage& bitmap);

// Pixels with alpha below 128 become index 0; the rest map to entries 1..255. An image of at most
// 255 opaque colours keeps them exactly; a larger one is split by variance (median cut choosing
// the cut that leaves the least squared error), the same input always giving the same palette.
DecodedImage QuantizeToPalette(const RgbaImage& image);

}  // namespace veskan
