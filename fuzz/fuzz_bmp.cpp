// Windows bitmaps through the reader.
#include <span>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/BmpImage.h"
#include "graphics/ImageLoader.h"

// Runs the input through DecodeImage twice, lenient and then strict, and accepts a GameError as a
// normal refusal; the seeds are an 8-bit, a 24-bit and a run-length coded bitmap.
std::vector<std::string> VeskanFuzzSeeds() {
  using namespace veskan;
  std::vector<std::string> seeds;
  for (int bits : {8, 24}) {
    DecodedImage bitmap;
    bitmap.Width = 5;
    bitmap.Height = 3;
    bitmap.BitsPerPixel = bits;
    for (int i = 0; i < bitmap.RowBytes() * bitmap.Height; ++i) bitmap.Pixels.push_back(uint8_t(i * 11));
    seeds.push_back(BmpImage::WriteBmp(bitmap));
  }
  // A run-length coded one: header of an 8-bit image with compression 1, then runs.
  std::string rle = BmpImage::WriteBmp(DecodedImage{4, 2, 8, {}, std::vector<uint8_t>(8, 1)});
  // Offset 30 is the low byte of the compression field: 14 bytes of file header plus 16 into the
  // info header.
  rle[30] = 1;
  rle.resize(14 + 40 + 1024);
  // Four pixels of value 2, end of line, three literal pixels 1, 2, 3 with a padding byte, then
  // end of bitmap.
  rle += std::string("\x04\x02\x00\x00\x00\x03\x01\x02\x03\x00\x00\x01", 12);
  seeds.push_back(rle);
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace veskan;
  Log::SetQuiet(true);
  for (bool strict : {false, true}) {
    try {
      DecodedImage bitmap;
      DecodeImage(bitmap, std::span<const uint8_t>(data, size), "fuzz.bmp", strict);
    } catch (const GameError&) {
    }
  }
  return 0;
}
