/*
 * Splits raw game text into characters, finds a glyph for each and paints it into an 8-bit image
 * with colours taken from the skin. NextChar alone decides how many bytes a character takes and
 * how far the pen moves, and both TextWidth and DrawText step through the text with it, so
 * measured and drawn widths agree. The code page set by SetCodePage governs lead bytes and
 * decoding, and decoded characters are cached until it changes. ParseExFont reads the special
 * glyphs from text art.
 */
#include "graphics/TextLayout.h"

#include <algorithm>
#include <cctype>

#include "base/Errors.h"

namespace veskan {
namespace {

// Names are compared without regard to case, but only these spellings count; any other name is
// handled as a single-byte page.
bool IsDoubleBytePage(const std::string& page) {
  std::string p = page;
  for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return p == "CP932" || p == "SHIFT_JIS" || p == "SJIS" || p == "CP936" || p == "GBK" || p == "CP949" ||
         p == "CP950" || p == "BIG5";
}

bool IsShiftJisPage(const std::string& page) {
  std::string p = page;
  for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return p == "CP932" || p == "SHIFT_JIS" || p == "SJIS";
}

// Unlike plain %, the result is never negative: Mod(-1, 10) is 9.
int Mod(int a, int n) { return ((a % n) + n) % n; }

}  // namespace

int ExFontIndex(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return 26 + c - 'a';
  return -1;
}

ExFont ParseExFont(std::string_view art) {
  ExFont font{};
  std::array<bool, 52> seen{};
  size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    if (pos >= art.size()) return false;
    size_t end = art.find('\n', pos);
    if (end == std::string_view::npos) end = art.size();
    line = art.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    return true;
  };
  std::string_view line;
  while (nextLine(line)) {
    // Blank lines and # lines are allowed only between glyphs. Inside one, every line counts as a
    // pixel row and must be 12 long.
    if (line.empty() || line[0] == '#') continue;
    int index = line.size() == 1 ? ExFontIndex(static_cast<unsigned char>(line[0])) : -1;
    if (index < 0) throw GameError("EXFONT: expected a glyph letter, found \"" + std::string(line) + "\"");
    // Kept for the error text, since reading the rows overwrites line.
    const char letter = line[0];
    platform::Glyph12& glyph = font[index];
    for (int row = 0; row < 12; ++row) {
      if (!nextLine(line) || line.size() != 12)
        throw GameError(std::string("EXFONT: glyph ") + letter + " needs 12 rows of 12 pixels");
      for (int col = 0; col < 12; ++col) glyph.Ink[row][col] = line[col] == 'X' ? 1 : 0;
    }
    glyph.Found = true;
    // A letter given twice is accepted, and the later drawing wins.
    seen[index] = true;
  }
  for (int i = 0; i < 52; ++i)
    if (!seen[i])
      throw GameError(std::string("EXFONT: glyph ") + static_cast<char>(i < 26 ? 'A' + i : 'a' + i - 26) +
                      " is missing");
  return font;
}

// Only a reference to exFont is kept, so it must outlive the renderer. SetCodePage also sets the
// lead byte flags to match the codec.
TextRenderer::TextRenderer(platform::FontRasterizer* fonts, const ExFont& exFont, std::string codePage)
    : fonts_(fonts), exFont_(exFont), codec_(codePage) {
  SetCodePage(codePage);
}

void TextRenderer::SetCodePage(const std::string& codePage) {
  codec_ = TextCodec(codePage);
  doubleByte_ = IsDoubleBytePage(codePage);
  shiftJis_ = IsShiftJisPage(codePage);
  // The cache is keyed by raw bytes, which mean other characters under another code page.
  decoded_.clear();
}

bool TextRenderer::IsLeadByte(unsigned char c) const {
  if (!doubleByte_) return false;
  return shiftJis_ ? IsSjisLeadByte(c) : c >= 0x81 && c <= 0xFE;
}

// The caller must keep pos below text.size(), as the first byte is read unchecked.
TextChar TextRenderer::NextChar(std::string_view text, size_t pos) {
  TextChar ch;
  unsigned char c = static_cast<unsigned char>(text[pos]);
  if (c == 0x01) {
    ch.Advance = 3;
    ch.Draws = false;
    return ch;
  }
  // "$A" is special glyph 0 and "$$" a dollar sign from the window font, both 12 pixels wide. In
  // "$1" the dollar falls through as an ordinary 6-pixel character.
  if (c == '$' && pos + 1 < text.size()) {
    unsigned char next = static_cast<unsigned char>(text[pos + 1]);
    if (ExFontIndex(next) >= 0 || next == '$') {
      ch.Bytes = 2;
      ch.Advance = 12;
      ch.ExGlyph = ExFontIndex(next);
      ch.Code = U'$';
      return ch;
    }
  }
  if (IsLeadByte(c)) {
    // A lead byte that the text cuts off has no character to make: it shows as a space.
    if (pos + 1 >= text.size() || text[pos + 1] == '\0') return ch;
    ch.Bytes = 2;
    ch.Advance = 12;
    ch.Code = Decode(text.substr(pos, 2));
    return ch;
  }
  ch.Code = c < 0x80 ? static_cast<char32_t>(c) : Decode(text.substr(pos, 1));
  return ch;
}

// The bytes 0x82 0xA0 make key 0x82A0. Lead bytes are never 0, so a pair cannot collide with a
// single byte. A failed conversion is cached as a space, and only the first code point of a result
// is used.
char32_t TextRenderer::Decode(std::string_view bytes) {
  uint32_t key = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() > 1) key = (key << 8) | static_cast<unsigned char>(bytes[1]);
  auto it = decoded_.find(key);
  if (it != decoded_.end()) return it->second;
  bool ok = true;
  std::string utf8 = codec_.ToUtf8(bytes, &ok);
  size_t at = 0;
  char32_t code = ok && !utf8.empty() ? NextUtf8(utf8, at) : U' ';
  decoded_.emplace(key, code);
  return code;
}

int TextRenderer::TextWidth(std::string_view text) {
  int width = 0;
  for (size_t pos = 0; pos < text.size();) {
    TextChar ch = NextChar(text, pos);
    width += ch.Advance;
    pos += ch.Bytes;
  }
  return width;
}

const platform::Glyph12& TextRenderer::GlyphOf(const TextChar& ch) {
  // Tested before fonts_, so special glyphs are drawn even without a rasterizer.
  if (ch.ExGlyph >= 0) return exFont_[ch.ExGlyph];
  if (!fonts_) return blank_;
  return fonts_->Glyph(ch.Code, face_, 6 * ch.Bytes);
}

bool TextRenderer::HangsInMargin(char32_t c) {
  return c == U'\u3001' || c == U'\u3002' || c == U'\uFF0C' || c == U'\uFF0E';
}

// Colours wrap over 10 columns and 2 rows: colour 13 reads from (50, 68), and 20 is the same as 0.
int TextRenderer::DrawText(const IndexImage& target, int x, int y, std::string_view text, int color,
                           const IndexImage& skin) {
  const uint8_t shadow = skin.At(16, 32);
  const int cellX = 16 * Mod(color, 10) + 2;
  const int cellY = 48 + 16 * Mod(color / 10, 2) + 4;
  for (size_t pos = 0; pos < text.size();) {
    TextChar ch = NextChar(text, pos);
    pos += ch.Bytes;
    if (!ch.Draws) {
      x += ch.Advance;
      continue;
    }
    // Keep a 6-pixel right margin; the small Japanese punctuation may hang into it.
    const int limit = target.Width - 6 * ch.Bytes - 6;
    // In a target 160 wide, a two-byte character has limit 142 and must start at 141 or less,
    // while hanging punctuation may start as late as 148 and end flush at 160.
    const bool fits = x < limit || (x <= limit + 6 && HangsInMargin(ch.Code));
    if (fits) {
      const platform::Glyph12& glyph = GlyphOf(ch);
      // A glyph wholly inside the target (and its colour cell inside the skin) is written
      // straight; one at an edge goes through the clipped writes.
      const bool inside = x >= 0 && y + 2 >= 0 && x + 13 <= target.Width && y + 15 <= target.Height &&
                          cellX >= 0 && cellY >= 0 && cellX + 12 <= skin.Width && cellY + 12 <= skin.Height;
      // Ink covers rows y + 2 to y + 13. The shadow lies one pixel right and down, hence the 13
      // and 15 in the bounds test.
      for (int i = 0; i < 12; ++i) {
        const uint8_t* ink = glyph.Ink[i].data();
        if (inside) {
          const uint8_t* colour = skin.Pixels + static_cast<size_t>(cellY + i) * skin.Stride + cellX;
          uint8_t* row = target.Pixels + static_cast<size_t>(y + i + 2) * target.Stride + x;
          uint8_t* below = target.Pixels + static_cast<size_t>(y + i + 3) * target.Stride + x + 1;
          for (int j = 0; j < 12; ++j) {
            if (!ink[j]) continue;
            // Rows go top to bottom, so ink in the next row covers any shadow cast on it. Drawing
            // upwards would put shadows over the ink.
            if (shadow != 0) below[j] = shadow;
            row[j] = colour[j];
          }
          continue;
        }
        for (int j = 0; j < 12; ++j) {
          if (!ink[j]) continue;
          if (shadow != 0) target.Set(x + j + 1, y + i + 3, shadow);
          target.Set(x + j, y + i + 2, skin.At(cellX + j, cellY + i));
        }
      }
    }
    // The pen moves on even when the character did not fit, so the returned x is always the start
    // plus TextWidth.
    x += 6 * ch.Bytes;
  }
  return x;
}

}  // namespace veskan
