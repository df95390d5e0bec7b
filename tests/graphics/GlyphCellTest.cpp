#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/TextSamples.h"
#include "graphics/SystemGraphicBuiltin.h"
#include "graphics/TextLayout.h"
#include "platform/FontRasterizer.h"

namespace veskan {
namespace {

struct Canvas {
  Canvas(int w, int h) : pixels(static_cast<size_t>(w) * h, 0), image{pixels.data(), w, h, w} {}
  std::vector<uint8_t> pixels;
  IndexImage image;
};

// A skin with one colour (index 7) and no shadow, so that every drawn pixel is a glyph's ink.
Canvas PlainSkin() {
  Canvas skin(160, 80);
  for (int y = 48; y < 80; ++y)
    for (int x = 0; x < 160; ++x) skin.image.Set(x, y, 7);
  return skin;
}

platform::FontRasterizer& Fonts() {
  static std::unique_ptr<platform::FontRasterizer> fonts = platform::FontRasterizer::Create();
  return *fonts;
}

// A line mixing the script with ASCII letters, digits and punctuation, in each page's bytes: each
// character drawn alone stays inside its cell (6 pixels a byte), the whole line draws exactly
// those pixels (no glyph reaches into a neighbour), and every non-blank character has ink.
TEST(GlyphCells, EveryGlyphOfEachScriptStaysInsideItsCell) {
  if (!Fonts().HasBitmapFaces()) GTEST_SKIP() << "the 12-pixel bitmap fonts are not installed";
  const Canvas skin = PlainSkin();
  for (const test::TextSample& sample : test::TextSamples()) {
    if (std::string(sample.CodePage) == "CP874") continue;  // no 12-pixel Thai face is packaged
    const std::string raw = test::Encoded(std::string("Ab1 ") + sample.Short + " (9)", sample.CodePage);
    TextRenderer renderer(&Fonts(), BuiltinExFont(), sample.CodePage);
    const int width = renderer.TextWidth(raw) + 16;
    Canvas line(width, 16);
    renderer.DrawText(line.image, 0, 0, raw, 0, skin.image);
    Canvas alone(width, 16);
    int x = 0;
    for (size_t pos = 0; pos < raw.size();) {
      const TextChar ch = renderer.NextChar(raw, pos);
      Canvas one(width, 16);
      renderer.DrawText(one.image, x, 0, std::string_view(raw).substr(pos, ch.Bytes), 0, skin.image);
      int ink = 0;
      for (int py = 0; py < 16; ++py)
        for (int px = 0; px < width; ++px) {
          if (!one.image.At(px, py)) continue;
          ++ink;
          EXPECT_TRUE(px >= x && px < x + ch.Advance && py >= 2 && py < 14)
              << sample.Language << ": U+" << std::hex << static_cast<unsigned>(ch.Code) << std::dec
              << " inks (" << px << ", " << py << ") outside its cell at x " << x << ".." << x + ch.Advance;
          alone.image.Set(px, py, 7);
        }
      if (ch.Code != U' ') {
        EXPECT_GT(ink, 0) << sample.Language << ": U+" << std::hex << unsigned(ch.Code) << " is blank";
        EXPECT_TRUE(Fonts().Glyph(ch.Code, platform::FontFace::Gothic, ch.Advance).Found)
            << sample.Language << ": no face has U+" << std::hex << unsigned(ch.Code);
      }
      x += ch.Advance;
      pos += ch.Bytes;
    }
    EXPECT_EQ(line.pixels, alone.pixels) << sample.Language << ": the line differs from its glyphs drawn alone";
  }
}

TEST(GlyphCells, ACharacterNoFaceHasIsABoxInsideItsCell) {
  Log::SetQuiet(true);
  // No faces at all: every character falls through the whole chain.
  auto none = platform::FontRasterizer::CreateFrom("", "", "", "", "", {});
  Log::SetQuiet(false);
  for (int cell : {6, 12}) {
    const platform::Glyph12& box = none->Glyph(U'\u0E01', platform::FontFace::Gothic, cell);
    EXPECT_FALSE(box.Found);
    int ink = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        ink += box.Ink[y][x];
        if (box.Ink[y][x]) {
          EXPECT_LT(x, cell);
        }
      }
    EXPECT_GT(ink, 8) << "a missing character must be visible";
    const platform::Glyph12& space = none->Glyph(U'\u3000', platform::FontFace::Gothic, cell);
    for (const auto& row : space.Ink)
      for (uint8_t p : row) EXPECT_EQ(p, 0) << "a blank is no box";
  }
}

}  // namespace
}  // namespace veskan
