/*
 * Draws shapes, text and copied areas as palette indices into an 8-bit bitmap. Pixel access goes
 * through a bounds check, or in the rectangle fill through clipped loop limits, so shapes may
 * cross the canvas edge. Index kClear stands for an undrawn pixel: reads outside the canvas return
 * it, copying can skip it, and outlining looks for it. Later drawing overwrites earlier drawing,
 * so callers paint from back to front and outline afterwards.
 */
#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ArtPalette.h"

namespace veskan::art {
namespace {

// 5 x 7 capitals: each row is 5 bits, the highest bit the leftmost pixel.
struct Glyph {
  char ch;
  uint8_t rows[7];
};
// In 'A' the first row is 14, binary 01110: the three middle pixels.
constexpr Glyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {30, 1, 1, 14, 1, 1, 30}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'-', {0, 0, 0, 14, 0, 0, 0}},       {':', {0, 12, 12, 0, 12, 12, 0}},
};

// Lower case is looked up as capitals. Characters missing from the table, such as the space, give
// nullptr, which Text turns into a gap.
const Glyph* FindGlyph(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  for (const Glyph& g : kFont)
    if (g.ch == ch) return &g;
  return nullptr;
}

}  // namespace

uint32_t Scatter(int x, int y, int salt) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(salt) * 2246822519u;
  // Unsigned arithmetic wraps, so negative coordinates are well defined. The shifts fold high bits
  // into the low ones, which matter because callers take small remainders.
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

int RoundDepth(int x, int y, int w, int h, int r) {
  if (x < 0 || y < 0 || x >= w || y >= h) return -1;
  int flat = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
  bool cornerX = x < r || x >= w - r, cornerY = y < r || y >= h - r;
  if (r <= 0 || !cornerX || !cornerY) return flat;
  // Distance from the corner circle's centre, rounded.
  int cx = x < r ? r - 1 - x : x - (w - r);
  int cy = y < r ? r - 1 - y : y - (h - r);
  int d = int(std::lround(std::sqrt(double(cx * cx + cy * cy))));
  // With w = h = 16 and r = 6, pixel (0, 0) has cx = cy = 5 and d = 7, giving -2, so the corner is
  // cut off. Pixel (5, 0) gives 0, which joins the straight edge without a step.
  return r - 1 - d;
}

ArtCanvas::ArtCanvas(int width, int height, uint8_t fill) {
  bitmap_.Width = width;
  bitmap_.Height = height;
  bitmap_.BitsPerPixel = 8;
  bitmap_.Palette = DemoPalette();
  // One byte per pixel. Sizes must not be negative, since the cast to size_t would make them huge.
  bitmap_.Pixels.assign(size_t(width) * size_t(height), fill);
}

uint8_t ArtCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kClear;
  return bitmap_.Row(y)[x];
}

void ArtCanvas::Set(int x, int y, uint8_t c) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  bitmap_.Row(y)[x] = c;
}

void ArtCanvas::Fill(int x, int y, int w, int h, uint8_t c) {
  for (int j = std::max(0, y); j < std::min(Height(), y + h); ++j)
    for (int i = std::max(0, x); i < std::min(Width(), x + w); ++i) bitmap_.Row(j)[i] = c;
}

void ArtCanvas::Box(int x, int y, int w, int h, uint8_t c) {
  HLine(x, y, w, c);
  HLine(x, y + h - 1, w, c);
  VLine(x, y, h, c);
  VLine(x + w - 1, y, h, c);
}

void ArtCanvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Taken once, so both tests see the same error and a step can move diagonally. From (0, 0) to
    // (2, 1) the pixels are (0, 0), (1, 1) and (2, 1).
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void ArtCanvas::Ellipse(int x, int y, int w, int h, uint8_t c) {
  if (w <= 0 || h <= 0) return;
  // Work in doubled coordinates so that even sizes stay symmetric.
  const long cx = 2L * x + w, cy = 2L * y + h;
  const long rx2 = long(w) * w, ry2 = long(h) * h;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      long px = 2L * i + 1 - cx, py = 2L * j + 1 - cy;
      // The ellipse equation multiplied out to stay in integers. In a 4 x 4 box the corner has px
      // = py = -3 and gives 288 > 256, so it stays empty, while its neighbour gives 160 and is
      // drawn.
      if (px * px * ry2 + py * py * rx2 <= rx2 * ry2) Set(i, j, c);
    }
}

void ArtCanvas::Dither(int x, int y, int w, int h, uint8_t a, uint8_t b) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, ((i + j) & 1) ? b : a);
}

void ArtCanvas::Gradient(int x, int y, int w, int h, const uint8_t* ramp, int steps) {
  if (h <= 0 || steps <= 0) return;
  for (int j = 0; j < h; ++j) {
    // Position in sixteenths of a band; the lower half of each band dithers into the next.
    int pos = j * steps * 16 / h;
    // As j < h, band stays below steps. With h = 32 and steps = 2, pos equals j: rows 12 to 15 mix
    // in the second colour, and the last band has no successor and stays plain.
    int band = pos / 16, frac = pos % 16;
    for (int i = 0; i < w; ++i) {
      uint8_t c = ramp[band];
      bool next = band + 1 < steps && frac >= 12 && ((i + j) & 1);
      Set(x + i, y + j, next ? ramp[band + 1] : c);
    }
  }
}

void ArtCanvas::Outline(int x, int y, int w, int h, uint8_t c) {
  std::vector<uint8_t> mark(size_t(w) * size_t(h), 0);
  auto drawn = [&](int i, int j) {
    // Pixels already in colour `c` do not count as drawn, so inked details get no second rim and
    // repeating the call adds nothing. Neighbours outside the area are ignored too.
    return i >= x && j >= y && i < x + w && j < y + h && At(i, j) != kClear && At(i, j) != c;
  };
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (At(i, j) == kClear && (drawn(i - 1, j) || drawn(i + 1, j) || drawn(i, j - 1) || drawn(i, j + 1)))
        mark[size_t(j - y) * size_t(w) + size_t(i - x)] = 1;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (mark[size_t(j) * size_t(w) + size_t(i)]) Set(x + i, y + j, c);
}

void ArtCanvas::Recolour(int x, int y, int w, int h, uint8_t from, uint8_t to) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (At(i, j) == from && i >= 0 && j >= 0 && i < Width() && j < Height()) Set(i, j, to);
}

void ArtCanvas::Paste(const ArtCanvas& src, int sx, int sy, int w, int h, int dx, int dy, bool skipClear,
                      bool mirror) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Mirroring flips within the copied area: with w = 24, target column 0 reads source column
      // 23.
      uint8_t c = src.At(sx + (mirror ? w - 1 - i : i), sy + j);
      if (skipClear && c == kClear) continue;
      Set(dx + i, dy + j, c);
    }
}

void ArtCanvas::Stamp(int x, int y, std::initializer_list<std::string_view> rows,
                      std::initializer_list<std::pair<char, uint8_t>> key) {
  int j = 0;
  for (std::string_view row : rows) {
    // Rows may differ in length. If `key` lists a character twice, the later colour wins.
    for (size_t i = 0; i < row.size(); ++i)
      for (const auto& [ch, colour] : key)
        if (row[i] == ch) Set(x + int(i), y + j, colour);
    ++j;
  }
}

void ArtCanvas::Text(int x, int y, std::string_view text, uint8_t c, int scale) {
  for (char ch : text) {
    if (const Glyph* g = FindGlyph(ch)) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[row] & (0x10 >> col)) Fill(x + col * scale, y + row * scale, scale, scale, c);
    }
    // Unknown characters advance as well: five columns plus one of spacing.
    x += 6 * scale;
  }
}

// Drops the spacing after the last character: three characters at scale 2 take 36 - 2 = 34 pixels.
int ArtCanvas::TextWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

}  // namespace veskan::art
