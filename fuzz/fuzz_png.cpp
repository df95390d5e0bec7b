// PNG files of every kind through the loader, the subset reader and the wide reader alike.
#include <span>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/ImageLoader.h"
#include "graphics/PngImage.h"
#include "graphics/PngWriter.h"

// Decodes the input three times: through DecodeImage, lenient and strict, and through
// ReadPngAnyKind. Each attempt has its own try block, so a GameError from one does not keep the
// next from running. The seeds come from EncodePng: a palette image, the same image with its data
// split, and a 24-bit one.
std::vector<std::string> VeskanFuzzSeeds() {
  using namespace veskan;
  std::vector<std::string> seeds;
  DecodedImage palette;
  palette.Width = 5;
  palette.Height = 4;
  for (int i = 0; i < 20; ++i) palette.Pixels.push_back(uint8_t(i * 13));
  for (int i = 0; i < 256; ++i)
    palette.Palette[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
  seeds.push_back(EncodePng(palette));
  seeds.push_back(EncodePng(palette, 7));  // image data split over many chunks
  DecodedImage rgb;
  rgb.Width = 3;
  rgb.Height = 3;
  rgb.BitsPerPixel = 24;
  // 3 by 3 pixels of three bytes need 27 values; i * 29 passes 255 from i = 9 on and wraps in the
  // cast.
  for (int i = 0; i < 27; ++i) rgb.Pixels.push_back(uint8_t(i * 29));
  seeds.push_back(EncodePng(rgb));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace veskan;
  Log::SetQuiet(true);
  std::span<const uint8_t> bytes(data, size);
  for (bool strict : {false, true}) {
    try {
      DecodedImage bitmap;
      DecodeImage(bitmap, bytes, "fuzz.png", strict);
    } catch (const GameError&) {
    }
  }
  try {
    DecodedImage palette;
    RgbaImage rgba;
    PngImage::ReadPngAnyKind(bytes, palette, rgba);
  } catch (const GameError&) {
  }
  return 0;
}
