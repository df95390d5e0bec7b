#pragma once
// A small pixel-art canvas over an 8-bit palette bitmap: the drawing primitives every demo
// graphic is made of. Drawing outside the canvas is clipped, so shapes may hang over edges.
#include <cstddef>  // DecodedImage.h uses size_t without including it
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "graphics/DecodedImage.h"

namespace veskan::art {

class ArtCanvas {
 public:
  ArtCanvas(int width, int height, uint8_t fill = 0);

  int Width() const { return bitmap_.Width; }
  int Height() const { return bitmap_.Height; }
  const DecodedImage& Bitmap() const { return bitmap_; }

  uint8_t At(int x, int y) const;
  void Set(int x, int y, uint8_t c);
  void Fill(int x, int y, int w, int h, uint8_t c);
  void Box(int x, int y, int w, int h, uint8_t c);  // one-pixel outline
  void HLine(int x, int y, int w, uint8_t c) { Fill(x, y, w, 1, c); }
  void VLine(int x, int y, int h, uint8_t c) { Fill(x, y, 1, h, c); }
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  // Filled ellipse inside the box (x, y, w, h).
  void Ellipse(int x, int y, int w, int h, uint8_t c);
  // A checkerboard of two colours: the classic dither between two shades.
  void Dither(int x, int y, int w, int h, uint8_t a, uint8_t b);
  // Vertical gradient over the given ramp of `steps` consecutive-looking colours, dithered at
  // each band boundary so that few colours read as a smooth sky.
  void Gradient(int x, int y, int w, int h, const uint8_t* ramp, int steps);
  // Every clear pixel of the area that touches a drawn pixel (4-neighbourhood) becomes `c`.
  void Outline(int x, int y, int w, int h, uint8_t c);
  // Replaces colour `from` by `to` inside the area.
  void Recolour(int x, int y, int w, int h, uint8_t from, uint8_t to);
  // Copies an area of another canvas; clear pixels are skipped when `skipClear`.
  void Paste(const ArtCanvas& src, int sx, int sy, int w, int h, int dx, int dy, bool skipClear = true,
             bool mirror = false);
  // A small hand-drawn picture: one string per row, each character a colour from `key`
  // (pairs of character and palette index); any other character leaves the pixel alone.
  void Stamp(int x, int y, std::initializer_list<std::string_view> rows,
             std::initializer_list<std::pair<char, uint8_t>> key);
  // Text in the demo's own 5 x 7 capitals font, each pixel drawn as a `scale` square.
  void Text(int x, int y, std::string_view text, uint8_t c, int scale = 1);
  static int TextWidth(std::string_view text, int scale = 1);

 private:
  DecodedImage bitmap_;
};

// How deep (x, y) lies inside a w x h rectangle whose corners are rounded with radius r: 0 on
// the outermost ring, growing inwards, negative outside. Borders and blobs are rings of this.
int RoundDepth(int x, int y, int w, int h, int r);

// A deterministic hash for scattering details (grass blades, stars) the same way every build.
uint32_t Scatter(int x, int y, int salt);

}  // namespace veskan::art
