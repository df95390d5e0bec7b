#pragma once
// A rectangle as the drawing code uses it: left and top inclusive, right and bottom exclusive.
namespace veskan {

struct Rect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect RectXYWH(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

}  // namespace veskan
