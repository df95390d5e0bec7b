#pragma once
// Game text drawn into 8-bit sheets: characters split by the game's code page, drawn 12 pixels
// high from the window font or the special glyphs, 6 pixels per byte wide, textured with one
// of the window skin's colour cells and shadowed with its shadow index.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/TextCodec.h"
#include "platform/FontRasterizer.h"

namespace veskan {

// Rows of 8-bit palette indices; reads outside the image give 0, writes outside are dropped.
struct IndexImage {
  uint8_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
  uint8_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height ? Pixels[static_cast<size_t>(y) * Stride + x] : 0;
  }
  void Set(int x, int y, uint8_t v) const {
    if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[static_cast<size_t>(y) * Stride + x] = v;
  }
};

// The 52 special glyphs, "A".."Z" then "a".."z".
using ExFont = std::array<platform::Glyph12, 52>;
// Index of an ASCII letter in the special glyphs, -1 for any other byte.
int ExFontIndex(unsigned char c);
// Reads the text pixel art of the special glyphs; throws GameError when a glyph is missing
// or malformed.
ExFont ParseExFont(std::string_view art);

// One character of game text.
struct TextChar {
  int Bytes = 1;         // bytes consumed
  int Advance = 6;       // pixels the pen moves
  bool Draws = true;     // false for the 3-pixel spacer 0x01
  int ExGlyph = -1;      // index into the special glyphs, -1 for the window font
  char32_t Code = U' ';  // the Unicode character drawn with the window font
};

class TextRenderer {
 public:
  // `fonts` may be null (no text is drawn, layout still works).
  TextRenderer(platform::FontRasterizer* fonts, const ExFont& exFont, std::string codePage = "CP932");

  void SetFace(platform::FontFace face) { face_ = face; }
  platform::FontFace Face() const { return face_; }
  void SetCodePage(const std::string& codePage);

  // The character starting at `pos` of raw game text.
  TextChar NextChar(std::string_view text, size_t pos);
  // Width in pixels of a whole text, as DrawText advances.
  int TextWidth(std::string_view text);

  // Draws `text` at (x, y) of `target` with colour cell `color` of `skin` (the System image) and
  // the skin's shadow index; returns the pen's final x.
  int DrawText(const IndexImage& target, int x, int y, std::string_view text, int color,
               const IndexImage& skin);

 private:
  bool IsLeadByte(unsigned char c) const;
  char32_t Decode(std::string_view bytes);
  const platform::Glyph12& GlyphOf(const TextChar& ch);
  static bool HangsInMargin(char32_t c);

  platform::FontRasterizer* fonts_;
  const ExFont& exFont_;
  TextCodec codec_;
  bool doubleByte_ = true;
  bool shiftJis_ = true;
  platform::FontFace face_ = platform::FontFace::Gothic;
  std::unordered_map<uint32_t, char32_t> decoded_;
  platform::Glyph12 blank_{};
};

}  // namespace veskan
