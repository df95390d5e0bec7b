#pragma once
// The window font: 12-pixel monochrome bitmap glyphs looked up by Unicode. The two faces the
// game asks for (gothic and mincho) come from the installed 12-pixel bitmap fonts; characters
// they lack come from a CJK outline font rendered without anti-aliasing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace veskan::platform {

enum class TFontFace : uint8_t { Gothic, Mincho };

// One glyph on the 12 x 12 text board: Ink[row][column] is 1 where the glyph is drawn.
struct TGlyph12 {
  std::array<std::array<uint8_t, 12>, 12> Ink{};
  bool Found = false;  // some face had the character (a blank space is found too)
};

class FontRasterizer {
 public:
  // Opens the faces found under the usual font folders; a face that is missing is skipped with a
  // warning, so that a machine without the fonts still runs (with blank text).
  static std::unique_ptr<FontRasterizer> Create();
  // For tests: explicit files (empty = none).
  static std::unique_ptr<FontRasterizer> CreateFrom(const std::string& halfWidth, const std::string& halfKana,
                                                    const std::string& gothic, const std::string& mincho,
                                                    const std::string& fallback);
  virtual ~FontRasterizer() = default;

  // The glyph of `c` drawn at (0, 0) of a 12 x 12 board, baseline at row 10. Results are cached.
  virtual const TGlyph12& Glyph(char32_t c, TFontFace face) = 0;
  // Whether the 12-pixel bitmap faces were found (the look of the game depends on them).
  virtual bool HasBitmapFaces() const = 0;
};

}  // namespace veskan::platform
