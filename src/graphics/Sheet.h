#pragma once
// Palette sheets: an 8-bit indexed image whose colour effects (tone, saturation, flash and the
// board's brightness) are baked into a 256-entry table of screen colours, so that drawing costs
// one table lookup per pixel. Also the byte-angle sine and cosine tables.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Rect.h"
#include "graphics/DecodedImage.h"

namespace veskan {

// sin and cos of i * pi / 128: an angle is a byte, 256 steps per turn. Index with
// SinByte/CosByte (or mask with 255 yourself) so that any angle wraps.
extern const std::array<double, 256> Sin256;
extern const std::array<double, 256> Cos256;
inline double SinByte(int64_t angle) { return Sin256[static_cast<size_t>(angle & 255)]; }
inline double CosByte(int64_t angle) { return Cos256[static_cast<size_t>(angle & 255)]; }

// A screen colour word: red 5 bits, green 6 bits, blue 5 bits.
constexpr uint16_t PackRgb565(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

class Sheet;

// Tone (percent, 100 unchanged) and flash (5-bit colour, level 0..32) of one sheet. Every
// setter compares before it stores, so that the colour table is rebuilt only on a real change.
class ColorTone {
 public:
  explicit ColorTone(veskan::Sheet& sheet) : sheet_(&sheet) {}

  void Reset(bool update) { SetAll(100, 100, 100, 100, 0, 0, 0, 0, update); }
  void SetTone(int red, int green, int blue, int saturation, bool update);
  void SetFlash(int flashRed, int flashGreen, int flashBlue, int flashLevel, bool update);
  void SetAll(int red, int green, int blue, int saturation, int flashRed, int flashGreen, int flashBlue,
              int flashLevel, bool update);

  veskan::Sheet& Sheet() const { return *sheet_; }
  int Red() const { return red_; }
  int Green() const { return green_; }
  int Blue() const { return blue_; }
  int Saturation() const { return saturation_; }
  int FlashRed() const { return flashRed_; }
  int FlashGreen() const { return flashGreen_; }
  int FlashBlue() const { return flashBlue_; }
  int FlashLevel() const { return flashLevel_; }

 private:
  // Only a moving sheet copies its controls (and re-points them): a control copied onto
  // another sheet would go on rebuilding the first sheet's table.
  friend class Sheet;
  ColorTone(const ColorTone&) = default;
  ColorTone& operator=(const ColorTone&) = default;

  veskan::Sheet* sheet_;
  int red_ = 100, green_ = 100, blue_ = 100, saturation_ = 100;
  int flashRed_ = 0, flashGreen_ = 0, flashBlue_ = 0, flashLevel_ = 0;
};

class Sheet {
 public:
  Sheet() = default;
  Sheet(int width, int height) { SetSize(width, height); }
  // The colour controls point back at their sheet, so a move re-points them; copies would
  // silently share nothing useful and are not offered.
  Sheet(Sheet&& other) noexcept;
  Sheet& operator=(Sheet&& other) noexcept;
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect GetBounds() const { return {0, 0, width_, height_}; }
  uint8_t* ScanLine(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint8_t* ScanLine(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint8_t Pixel(int x, int y) const { return ScanLine(y)[x]; }

  // Same size: the pixels are kept. Another size: a new buffer of index 0.
  void SetSize(int width, int height);
  // Zero pixels, palette and colour table; the size stays.
  void Clear();
  void FreeImage();
  // The flags byte is left alone and the colour table is not rebuilt.
  void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
  void UpdateColorTable();
  // Rotates the hue of entries 1..255 by `degrees` and rebuilds the table (0: rebuild only).
  void ShiftHue(int degrees);

  // Copies an 8-bit bitmap from (originX, originY) into the sheet and takes its palette.
  // Throws GameError "Inavlid image format" for any other depth.
  void LoadFromBitmap(const DecodedImage& bitmap, int originX = 0, int originY = 0);
  // Takes the bitmap's size and palette but only its rows firstRow..endRow - 1; the other
  // rows are index 0.
  void LoadRowsFromBitmap(const DecodedImage& bitmap, int firstRow, int endRow);
  // Clear, then decode the file (or the embedded XYZ resource) and load it. Failures leave
  // the sheet cleared and are swallowed unless `raiseErrors`.
  void LoadFromFile(const std::string& path, bool raiseErrors);
  void LoadFromFile(const std::string& path, int originX, int originY, bool raiseErrors);
  void LoadFromXyzResource(std::string_view name, bool raiseErrors);

  // Reverses every row in place.
  void MirrorHorizontal();
  // Pixels outside the sheet read as index 0 in these three, as if the sheet were surrounded
  // by transparency, so a stray rectangle never reads past the buffer.
  bool SameArea(const Rect& a, const Rect& b) const;
  bool IsAreaClear(const Rect& rect) const;
  bool IsAreaSolid(const Rect& rect) const;
  // Clipped to the sheet.
  void FillArea(const Rect& rect, uint8_t index);
  // Copies indices (not colours) from the source's rectangle to (x, y), clipped to both
  // sheets; a transparent source leaves the destination unchanged where its index is 0.
  void CopyFrom(int x, int y, const Sheet& source, const Rect& sourceRect);

  std::array<PaletteEntry, 256> Palette{};
  std::array<uint16_t, 256> ColorTable{};  // Palette after the colour effects
  bool Transparent = false;                // index 0 is never drawn
  int Opacity = 255;                       // 255 opaque; 0..254 blends with the board
  bool AutoSize = false;                   // loading resizes the sheet to the image
  ColorTone ObjectColor{*this};            // the drawn thing's own tone and flash
  ColorTone ScreenColor{*this};            // the whole screen's tone and flash
  int Brightness = 100;                    // last brightness taken over from a board

 private:
  uint8_t IndexOrZero(int64_t x, int64_t y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace veskan
