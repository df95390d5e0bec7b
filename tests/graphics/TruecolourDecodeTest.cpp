// A truecolour PNG is decoded once when it marks no transparent colour: the palette picture is
// the one the general decoder's pixels give, and a marked colour still becomes index 0.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "base/Log.h"
#include "graphics/ImageLoader.h"
#include "graphics/ImageQuantize.h"
#include "graphics/PngImage.h"
#include "graphics/PngWriter.h"

namespace veskan {
namespace {

DecodedImage Rgb(int w, int h) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.BitsPerPixel = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.Pixels.insert(b.Pixels.end(), {uint8_t(x * 5), uint8_t(y * 3 + x), uint8_t(200 - y)});
  return b;
}

// The file with a tRNS chunk (the colour key red, green, blue) right after the header.
std::string WithColourKey(std::string png, uint8_t r, uint8_t g, uint8_t b) {
  const std::string chunk = std::string("\0\0\0\6tRNS", 8) +
                            std::string{'\0', char(r), '\0', char(g), '\0', char(b)} +
                            std::string(4, '\0');  // neither reader checks the CRC
  png.insert(8 + 25, chunk);                       // signature, then IHDR's 25 bytes
  return png;
}

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

DecodedImage ThroughLibpng(const std::string& file) {
  DecodedImage palette;
  RgbaImage rgba;
  PngImage::ReadPngAnyKind(Bytes(file), palette, rgba);
  return QuantizeToPalette(rgba);
}

TEST(TruecolourDecode, WithoutAColourKeyGivesTheGeneralDecodersPicture) {
  Log::SetQuiet(true);
  for (auto [w, h] : {std::pair{90, 70}, std::pair{300, 2}, std::pair{1, 1}}) {
    const std::string file = EncodePng(Rgb(w, h), 997);  // image data split over many chunks
    DecodedImage decoded;
    DecodeImage(decoded, Bytes(file), "rgb.png", false);
    const DecodedImage expected = ThroughLibpng(file);
    EXPECT_EQ(decoded.BitsPerPixel, 8);
    EXPECT_TRUE(decoded.Pixels == expected.Pixels) << w << "x" << h;
    EXPECT_TRUE(decoded.Palette == expected.Palette) << w << "x" << h;
  }
}

TEST(TruecolourDecode, AColourKeyStillBecomesIndexZero) {
  Log::SetQuiet(true);
  const DecodedImage image = Rgb(40, 30);
  // The pixel at (4, 2): red 198, green 10, blue 20 (the rows are blue, green, red).
  const std::string file = WithColourKey(EncodePng(image), 198, 10, 20);
  DecodedImage decoded;
  DecodeImage(decoded, Bytes(file), "keyed.png", false);
  const DecodedImage expected = ThroughLibpng(file);
  EXPECT_EQ(decoded.Row(2)[4], 0);
  EXPECT_NE(decoded.Row(2)[5], 0);
  EXPECT_TRUE(decoded.Pixels == expected.Pixels);
}

}  // namespace
}  // namespace veskan
