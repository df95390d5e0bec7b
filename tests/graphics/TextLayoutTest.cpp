// Layout and drawing of game text: widths of mixed half- and full-width text, the special glyph
// codes, the right margin, the colour texture and the shadow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "graphics/SystemGraphicBuiltin.h"
#include "graphics/TextLayout.h"

namespace veskan {
namespace {

// Every character is a solid box: 6 wide for half-width code points, 12 for the rest.
class BoxFont final : public platform::FontRasterizer {
 public:
  const platform::Glyph12& Glyph(char32_t c, platform::FontFace, int) override {
    glyph_ = {};
    glyph_.Found = true;
    const int w = c < 0x100 || (c >= 0xFF61 && c <= 0xFF9F) ? 6 : 12;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < w; ++j) glyph_.Ink[i][j] = 1;
    seen.push_back(c);
    return glyph_;
  }
  bool HasBitmapFaces() const override { return true; }
  std::vector<char32_t> seen;

 private:
  platform::Glyph12 glyph_;
};

struct Canvas {
  Canvas(int w, int h) : pixels(static_cast<size_t>(w) * h, 0), image{pixels.data(), w, h, w} {}
  std::vector<uint8_t> pixels;
  IndexImage image;
  int Count(uint8_t v) const {
    int n = 0;
    for (uint8_t p : pixels) n += p == v;
    return n;
  }
};

// A 160 x 80 skin whose colour cells hold distinct indices: cell n is index 100 + n, except its
// pixel (row 4, column 2), the first one a glyph reads, which is 200 + n.
Canvas MakeSkin(uint8_t shadow) {
  Canvas skin(160, 80);
  for (int n = 0; n < 20; ++n)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) skin.image.Set(16 * (n % 10) + x, 48 + 16 * (n / 10) + y, 100 + n);
  for (int n = 0; n < 20; ++n) skin.image.Set(16 * (n % 10) + 2, 48 + 16 * (n / 10) + 4, 200 + n);
  skin.image.Set(16, 32, shadow);
  return skin;
}

struct LayoutCase {
  const char* name;
  std::string text;
  std::vector<int> advances;  // per character
  std::vector<int> exGlyphs;  // per character, -1 window font
};

TEST(TextLayout, CharactersAndWidthsOfMixedText) {
  const std::vector<LayoutCase> cases = {
      {"ascii", "Ab", {6, 6}, {-1, -1}},
      {"full-width hiragana", "\x82\xa0\x82\xa2", {12, 12}, {-1, -1}},
      {"mixed",
       "A\x82\xa0"
       "b",
       {6, 12, 6},
       {-1, -1, -1}},
      {"half-width kana is one byte", "\xb1\xb2", {6, 6}, {-1, -1}},
      {"trail byte 0x5C is not a backslash",
       "\x95\x5c"
       "A",
       {12, 6},
       {-1, -1}},
      {"special glyph A", "$A", {12}, {0}},
      {"special glyph z", "x$z", {6, 12}, {-1, 51}},
      {"dollar pair draws one dollar", "$$", {12}, {-1}},
      {"dollar at the end", "A$", {6, 6}, {-1, -1}},
      {"dollar before a digit", "$1", {6, 6}, {-1, -1}},
      {"spacer",
       "\x01"
       "A",
       {3, 6},
       {-1, -1}},
      {"lead byte cut off at the end", "A\x82", {6, 6}, {-1, -1}},
  };
  BoxFont font;
  TextRenderer text(&font, BuiltinExFont());
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> advances, ex;
    int total = 0;
    for (size_t pos = 0; pos < c.text.size();) {
      TextChar ch = text.NextChar(c.text, pos);
      advances.push_back(ch.Advance);
      ex.push_back(ch.ExGlyph);
      total += ch.Advance;
      pos += ch.Bytes;
    }
    EXPECT_EQ(advances, c.advances);
    EXPECT_EQ(ex, c.exGlyphs);
    EXPECT_EQ(text.TextWidth(c.text), total);
  }
}

TEST(TextLayout, DecodesThroughTheGamesCodePage) {
  BoxFont font;
  TextRenderer text(&font, BuiltinExFont());
  EXPECT_EQ(text.NextChar("\x82\xa0", 0).Code, U'\u3042');
  EXPECT_EQ(text.NextChar("\xb1", 0).Code, U'\uFF71');
  // A Western game: every byte is one character, 0x82 is no lead byte there.
  text.SetCodePage("CP1252");
  TextChar e = text.NextChar("\xe9", 0);
  EXPECT_EQ(e.Code, U'\u00e9');
  EXPECT_EQ(e.Bytes, 1);
  EXPECT_EQ(text.TextWidth("\x82\xa0"), 12);
  EXPECT_EQ(text.NextChar("\x82\xa0", 0).Bytes, 1);
}

TEST(TextLayout, GlyphIsTexturedWithItsColourCellAndShadowed) {
  BoxFont font;
  TextRenderer text(&font, BuiltinExFont());
  Canvas skin = MakeSkin(7);
  Canvas target(64, 24);
  int end = text.DrawText(target.image, 4, 1, "A", 13, skin.image);
  EXPECT_EQ(end, 10);
  // The glyph's top-left pixel reads the cell's (2, 4) and lands 2 pixels below the pen.
  EXPECT_EQ(target.image.At(4, 3), 213);
  EXPECT_EQ(target.image.At(9, 14), 113);
  // The shadow sits one pixel right and down, visible only beyond the glyph.
  EXPECT_EQ(target.image.At(10, 4), 7);
  EXPECT_EQ(target.image.At(5, 15), 7);
  EXPECT_EQ(target.image.At(4, 15), 0);
  EXPECT_EQ(target.Count(7), 12 + 5);
  EXPECT_EQ(target.Count(113) + target.Count(213), 72);
}

TEST(TextLayout, ShadowIndexZeroDrawsNoShadowAndColoursWrap) {
  BoxFont font;
  TextRenderer text(&font, BuiltinExFont());
  Canvas skin = MakeSkin(0);
  Canvas target(64, 24);
  text.DrawText(target.image, 0, 0, "A", 21, skin.image);  // colour 21 reads cell 1
  EXPECT_EQ(target.Count(0), 64 * 24 - 72);
  EXPECT_EQ(target.image.At(0, 2), 201);
  // A negative colour from hostile data still reads inside the skin.
  Canvas other(64, 24);
  text.DrawText(other.image, 0, 0, "A", -3, skin.image);
  EXPECT_EQ(other.Count(0), 64 * 24 - 72);
}

TEST(TextLayout, SpecialGlyphsComeFromTheBuiltInSet) {
  BoxFont font;
  TextRenderer text(&font, BuiltinExFont());
  Canvas skin = MakeSkin(0);
  Canvas target(64, 24);
  EXPECT_EQ(text.DrawText(target.image, 0, 0, "$A", 0, skin.image), 12);
  EXPECT_TRUE(font.seen.empty());  // the window font was not asked
  int ink = 0;
  for (const auto& row : BuiltinExFont()[0].Ink)
    for (uint8_t v : row) ink += v;
  EXPECT_EQ(target.Count(0), 64 * 24 - ink);
  text.DrawText(target.image, 0, 0, "$$", 0, skin.image);
  ASSERT_EQ(font.seen.size(), 1u);
  EXPECT_EQ(font.seen[0], U'$');
}

TEST(TextLayout, RightMarginDropsCharactersButLetsPunctuationHang) {
  struct Case {
    const char* name;
    std::string text;
    int x;
    bool drawn;
  };
  // Sheet width 64: a full-width character needs x < 46, a half-width one x < 52; the four small
  // punctuation marks may go up to 6 pixels further.
  const std::vector<Case> cases = {
      {"full-width inside", "\x82\xa0", 45, true},
      {"full-width touching the margin", "\x82\xa0", 46, false},
      {"half-width inside", "A", 51, true},
      {"half-width touching the margin", "A", 52, false},
      {"ideographic comma hangs", "\x81\x41", 52, true},
      {"ideographic full stop hangs", "\x81\x42", 46, true},
      {"full-width comma hangs", "\x81\x43", 50, true},
      {"full-width full stop hangs", "\x81\x44", 52, true},
      {"hanging stops at 6 pixels", "\x81\x42", 53, false},
      {"other punctuation does not hang", "\x81\x45", 46, false},
  };
  BoxFont font;
  TextRenderer text(&font, BuiltinExFont());
  Canvas skin = MakeSkin(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas target(64, 24);
    int end = text.DrawText(target.image, c.x, 0, c.text, 0, skin.image);
    EXPECT_EQ(end, c.x + 6 * static_cast<int>(c.text.size()));
    EXPECT_EQ(target.Count(0) != 64 * 24, c.drawn);
  }
}

TEST(TextLayout, DrawingNearTheEdgesStaysInsideTheTarget) {
  BoxFont font;
  TextRenderer text(&font, BuiltinExFont());
  Canvas skin = MakeSkin(5);
  Canvas target(20, 10);
  text.DrawText(target.image, -8, -6, "\x82\xa0\x82\xa0", 0, skin.image);
  text.DrawText(target.image, 2, 5, "AAAAAAAA", 0, skin.image);
  EXPECT_GT(target.Count(0), 0);
}

TEST(ExFont, ParsesEveryLetterAndRejectsBrokenArt) {
  const ExFont& font = BuiltinExFont();
  for (int i = 0; i < 52; ++i) {
    int ink = 0;
    for (const auto& row : font[i].Ink)
      for (uint8_t v : row) ink += v;
    EXPECT_GT(ink, 0) << "glyph " << i;
  }
  std::string one = "A\n";
  for (int i = 0; i < 12; ++i) one += "X...........\n";
  EXPECT_THROW(ParseExFont(one), GameError);        // 51 letters missing
  EXPECT_THROW(ParseExFont("A\nXX\n"), GameError);  // short row
  EXPECT_THROW(ParseExFont("AB\n"), GameError);     // not a letter line
  DecodedImage sheet = ExFontBitmap(font);
  EXPECT_EQ(sheet.Width, 156);
  EXPECT_EQ(sheet.Height, 48);
  // "N" is the first glyph of the second row.
  EXPECT_EQ(sheet.Row(12 + 5)[5], font[13].Ink[5][5]);
}

}  // namespace
}  // namespace veskan
