#pragma once
// The window font: 12-pixel monochrome bitmap glyphs looked up by Unicode. The two faces the
// game asks for (gothic and mincho) come from the installed 12-pixel Japanese bitmap fonts;
// characters they lack come, glyph by glyph, from a chain of 12-pixel Unicode and Chinese bitmap
// faces, then from a CJK outline font rendered without anti-aliasing. Every glyph is fitted to
// its cell (6 or 12 pixels wide, baseline at row 10); a character no face has is a box.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace veskan::platform {

enum class FontFace : uint8_t { Gothic, Mincho };

// One glyph on the 12 x 12 text board: Ink[row][column] is 1 where the glyph is drawn.
struct Glyph12 {
  std::array<std::array<uint8_t, 12>, 12> Ink{};
  bool Found = false;  // some face had the character (a blank space is found too); else a box
};

class FontRasterizer {
 public:
  // Opens the faces found under the usual font folders; a face that is missing is skipped with a
  // warning, so that a machine without the fonts still runs (with blank text).
  static std::unique_ptr<FontRasterizer> Create();
  // For tests: explicit files (empty = none).
  // `unicodeFaces`: the 12-pixel bitmap faces tried, in order, for what the four lack.
  static std::unique_ptr<FontRasterizer> CreateFrom(const std::string& halfWidth, const std::string& halfKana,
                                                    const std::string& gothic, const std::string& mincho,
                                                    const std::string& fallback,
                                                    const std::vector<std::string>& unicodeFaces = {});
  virtual ~FontRasterizer() = default;

  // The glyph of `c` drawn at (0, 0) of a 12 x 12 board, baseline at row 10, its ink inside the
  // first `cellWidth` columns (6 for a one-byte character, 12 for a two-byte one). Cached.
  virtual const Glyph12& Glyph(char32_t c, FontFace face, int cellWidth = 12) = 0;
  // Whether the 12-pixel bitmap faces were found (the look of the game depends on them).
  virtual bool HasBitmapFaces() const = 0;
};

}  // namespace veskan::platform
