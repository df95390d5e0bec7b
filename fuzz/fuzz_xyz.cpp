// XYZ files through the reader.
#include <span>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "graphics/ImageLoader.h"
#include "graphics/XyzImage.h"

std::vector<std::string> VeskanFuzzSeeds() {
  using namespace veskan;
  std::vector<std::string> seeds;
  // Squares of 1, 16 and 289 pixels. The last has more pixels than the palette has entries, and
  // since i * 7 wraps at 256 (i = 37 gives 3), it uses all 256 indices.
  for (int side : {1, 4, 17}) {
    DecodedImage bitmap;
    bitmap.Width = side;
    bitmap.Height = side;
    for (int i = 0; i < side * side; ++i) bitmap.Pixels.push_back(uint8_t(i * 7));
    for (int i = 0; i < 256; ++i) bitmap.Palette[i] = PaletteEntry{uint8_t(i), 3, uint8_t(i ^ 0x33), 0};
    seeds.push_back(XyzImage::WriteXyz(bitmap));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace veskan;
  try {
    DecodedImage bitmap;
    // A GameError is the accepted refusal; another exception type would end the run.
    DecodeImage(bitmap, std::span<const uint8_t>(data, size), "fuzz.xyz", true);
  } catch (const GameError&) {
  }
  return 0;
}
