#pragma once
// The 16-bit 5-6-5 board every scene draws into, and the drawing of sheets onto it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Rect.h"

namespace veskan {

class Sheet;

class ScreenBoard {
 public:
  ScreenBoard() = default;
  ScreenBoard(int width, int height) { SetSize(width, height); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Same size: only cleared. Another size: reallocated and cleared.
  void SetSize(int width, int height);
  void Clear();
  uint16_t* ScanLine(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint16_t* ScanLine(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  // Words between two rows.
  int RowStride() const { return width_; }
  uint16_t Pixel(int x, int y) const { return ScanLine(y)[x]; }

  // 24-bit colour 0xRRGGBB, after the board's brightness, clipped to the board.
  void FillRect(const Rect& rect, uint32_t rgb);
  // Unscaled copy of another board's rectangle to (x, y), clipped to both boards; ignores
  // brightness.
  void CopyBoard(int x, int y, const ScreenBoard& source, const Rect& sourceRect);
  // Nearest-pixel scaled copy of a board's rectangle over destRect (used by zoom transitions).
  void StretchBoard(const Rect& destRect, const ScreenBoard& source, const Rect& sourceRect);

  // Sheet drawing. Each first hands the board's brightness to the sheet, then writes the
  // sheet's colour table with its transparency and opacity; everything is clipped to the
  // board and to the sheet.
  // The sheet's rectangle with its top-left corner at (x, y).
  void Draw(int x, int y, const Rect& sourceRect, Sheet& sheet);
  // The sheet's rectangle scaled into destRect (nearest pixel).
  void StretchDraw(const Rect& destRect, Sheet& sheet, const Rect& sourceRect);
  // Centred on (x, y), scaled by zoom (1.0 unscaled).
  void DrawZoomed(int x, int y, double zoom, int halfHeight, int halfWidth, const Rect& sourceRect,
                  Sheet& sheet);
  // Turned by angle (256 per turn) about (pivotX, pivotY) of the rectangle, which lands on
  // (x, y), scaled by zoom.
  void DrawRotated(int x, int y, double zoom, uint8_t angle, int pivotY, int pivotX, const Rect& sourceRect,
                   Sheet& sheet);
  // Centred on (x, y), scaled by zoom, every row shifted sideways along a sine wave.
  void DrawWaver(int x, int y, double zoom, int phase, int period, int amplitude, int halfHeight,
                 int halfWidth, const Rect& sourceRect, Sheet& sheet);

  int Brightness = 100;  // 0 black, 100 unchanged, 200 white

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> pixels_;
  // Column and row tables of StretchDraw, kept between calls so that drawing does not
  // allocate once they have grown to the board's size.
  std::vector<int32_t> columns_;
  std::vector<int32_t> rows_;
};

// Applies a brightness (0..200) to one 8-bit component, as FillRect does.
uint8_t ApplyBrightness8(uint8_t c, int brightness);

}  // namespace veskan
