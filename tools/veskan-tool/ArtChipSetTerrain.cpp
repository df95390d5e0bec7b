// Water, animated tiles and the twelve auto-tile blocks of the demo tileset.
#include <cmath>

#include "ArtPalette.h"
#include "ArtTiles.h"

namespace veskan::art {
namespace {

// The remainder of a negative number is negative in C++, so 16 is added: -4 becomes 12.
// WaterColour needs this when it shifts u to the left of zero.
int Mod16(int v) { return ((v % 16) + 16) % 16; }

// Scatter over one 16 x 16 period, so textures tile seamlessly.
uint32_t Cell(int x, int y, int salt) { return Scatter(Mod16(x), Mod16(y), salt); }

Painter TallGrassPainter() {
  return [](int x, int y) -> uint8_t {
    int u = Mod16(x), v = Mod16(y);
    // Tufts: short vertical blades in a staggered pattern.
    int tx = (u + (v / 8) * 4) % 8, ty = v % 8;
    // In an 8 x 8 cell the middle blade covers rows 2 to 6 with a lighter tip, and shorter blades
    // stand on both sides from row 4. The lower half of the tile is shifted by 4 columns.
    if (tx == 3 && ty >= 2 && ty <= 6) return ty == 2 ? kGrass4 : kGrass3;
    if ((tx == 2 || tx == 4) && ty >= 4 && ty <= 6) return kGrass3;
    return (Cell(x, y, 7) % 9 == 0) ? kGrass2 : kGrass1;
  };
}

Painter ForestPainter() {
  return [](int x, int y) -> uint8_t {
    // Round crowns on an 8-pixel lattice, lit from the top left.
    int u = Mod16(x), v = Mod16(y);
    int cx = (u + (v / 8 % 2) * 4) % 8, cy = v % 8;
    int dx = cx - 3, dy = cy - 3;
    int d2 = dx * dx + dy * dy;
    // Squared distance from the crown's centre picks the shade: highlight, then a ring lit where
    // dx + dy is negative, then a dark rim, then the ground between crowns.
    if (d2 <= 2) return kGreen3;
    if (d2 <= 6) return dx + dy < 0 ? kGreen2 : kGrass1;
    if (d2 <= 10) return kGreen1;
    return kGrass1;
  };
}

Painter HillsPainter() {
  return [](int x, int y) -> uint8_t {
    int u = Mod16(x), v = Mod16(y);
    int ridge = std::abs(u - 8);
    // A triangle with its peak at (8, 3) that gains a column on both sides per row: at v = 8 it
    // spans columns 3 to 13. The left slope is lighter.
    if (v >= 3 && v - 3 >= ridge) return (u < 8) ? kDirt3 : kDirt2;
    // Reached after the triangle test fails, so it catches just the pixel beyond the slope,
    // columns 2 and 14 at v = 8, as a dark rim.
    if (v >= 3 && v - 2 >= ridge) return kDirt1;
    return (Cell(x, y, 11) % 5 == 0) ? kGrass3 : kGrass2;
  };
}

Painter CarpetPainter() {
  return [](int x, int y) -> uint8_t {
    int u = Mod16(x), v = Mod16(y);
    // Must come before the diagonal test: the four dots have u + v of 8, 16 or 24 and would
    // otherwise turn into stripe pixels.
    if ((u == 4 || u == 12) && (v == 4 || v == 12)) return kGold2;
    if ((u + v) % 8 == 0) return kRed1;
    return kRed2;
  };
}

Painter FlowerPainter() {
  return [](int x, int y) -> uint8_t {
    int u = Mod16(x), v = Mod16(y);
    // Centre and petal colour of each flower. Distances do not wrap around the tile, so a centre
    // needs a pixel of margin or its petals are cut off.
    static const int spots[][3] = {
        {3, 3, kRed3}, {11, 5, kGold3}, {6, 10, kPurple3}, {13, 13, kWhite}, {1, 12, kRed3}};
    for (const auto& s : spots) {
      int dx = u - s[0], dy = v - s[1];
      if (dx == 0 && dy == 0) return kGold2;
      if (std::abs(dx) + std::abs(dy) == 1) return uint8_t(s[2]);
    }
    return (Cell(x, y, 13) % 6 == 0) ? kGrass4 : kGrass3;
  };
}

Painter CloudPainter() {
  return [](int x, int y) -> uint8_t {
    int v = Mod16(y);
    if (Cell(x, y, 17) % 11 == 0) return kSky4;
    return v > 12 ? kSnow1 : kWhite;
  };
}

Painter SnowPainter() {
  return [](int x, int y) -> uint8_t { return (Cell(x, y, 19) % 7 == 0) ? kSnow1 : kSnow2; };
}

Painter Solid(uint8_t c) {
  // Captures the colour by value, so the painter does not depend on the argument's lifetime.
  return [c](int, int) { return c; };
}

// ---- water ----

enum class Shore { Island, Vertical, Horizontal, Inner, Open };

// Depth of a pixel of a 16 x 16 water piece below its shore line (0 is the land's edge).
int WaterDepth(Shore shore, int u, int v) {
  switch (shore) {
    case Shore::Island:
      return RoundDepth(u, v, 16, 16, 6);
    case Shore::Vertical:
      return std::min(u, 15 - u);
    case Shore::Horizontal:
      return std::min(v, 15 - v);
    case Shore::Inner: {
      int cu = std::min(u, 15 - u), cv = std::min(v, 15 - v);
      // Distance from the nearest corner, so land appears in the four corners and not along the
      // sides. The corner pixel gives 1 - 1 = 0, pixel (1, 1) gives 3 - 1 = 2.
      int d = int(std::lround(std::sqrt(double((cu + 1) * (cu + 1) + (cv + 1) * (cv + 1)))));
      return d - 1;
    }
    case Shore::Open:
      // Beyond the depths WaterPiece tests for land, edge and foam, so the whole piece is water.
      return 99;
  }
  return 99;
}

uint8_t WaterColour(int u, int v, int frame, bool deep) {
  // Wave marks drift two pixels per frame; the pattern repeats every 16 pixels.
  int wu = Mod16(u - 2 * frame), wv = v;
  // Dashes three pixels wide on rows 3 and 11 alternate with dashes two pixels wide on rows 7 and
  // 15, set off by four columns.
  bool mark =
      (wv % 8 == 3 && wu % 8 >= 1 && wu % 8 <= 3) || (wv % 8 == 7 && (wu + 4) % 8 >= 1 && (wu + 4) % 8 <= 2);
  // Both depths have their marks in the same places, so the waves run on through the blend pieces.
  if (deep) return mark ? kWater2 : kWater1;
  return mark ? kWater3 : kWater2;
}

void WaterPiece(ArtCanvas& c, int x, int y, Shore shore, int frame, bool sandy) {
  Painter land = sandy ? SandPainter() : GrassPainter();
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      int d = WaterDepth(shore, u, v);
      uint8_t colour;
      // Cut-off corners have negative depth and count as land too. In a vertical piece columns 0
      // and 1 are land, 2 the edge, 3 foam and 4 to 11 water. The foam pattern moves with the
      // frame and repeats after three.
      if (d < 2)
        colour = land(u, v);
      else if (d == 2)
        colour = sandy ? kSand1 : kDirt1;
      else if (d == 3)
        colour = ((u + v + frame) % 3 == 0) ? kWater3 : kWater4;  // foam
      else
        colour = WaterColour(u, v, frame, false);
      c.Set(x + u, y + v, colour);
    }
}

void BlendPiece(ArtCanvas& c, int x, int y, int frame, bool deeper) {
  // Where shallow meets deep water: a dither of both, leaning to one side.
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      bool a = ((u + v) & 1) != 0;
      uint8_t shallow = WaterColour(u, v, frame, false), deep = WaterColour(u, v, frame, true);
      // The plain dither makes half the pixels deep. With `deeper`, odd rows are deep throughout,
      // which raises the share to three quarters.
      c.Set(x + u, y + v, deeper ? (a || v % 2 ? deep : shallow) : (a ? deep : shallow));
    }
}

void DrawWater(ArtCanvas& c) {
  // Frames stand side by side, 16 pixels apart, and the kinds of piece go down the column.
  for (int f = 0; f < 3; ++f) {
    int x = 16 * f;
    WaterPiece(c, x, 0, Shore::Island, f, false);
    WaterPiece(c, x, 16, Shore::Vertical, f, false);
    WaterPiece(c, x, 32, Shore::Horizontal, f, false);
    WaterPiece(c, x, 48, Shore::Inner, f, false);
    WaterPiece(c, x, 64, Shore::Open, f, false);
    BlendPiece(c, x, 80, f, false);
    BlendPiece(c, x, 96, f, true);
    for (int v = 0; v < 16; ++v)
      for (int u = 0; u < 16; ++u) c.Set(x + u, 112 + v, WaterColour(u, v, f, true));
    // Water B: the sea, with sandy beaches.
    int bx = 48 + 16 * f;
    // The sandy pieces end at y = 63, because DrawAnimated uses the same columns from y = 64 on.
    WaterPiece(c, bx, 0, Shore::Island, f, true);
    WaterPiece(c, bx, 16, Shore::Vertical, f, true);
    WaterPiece(c, bx, 32, Shore::Horizontal, f, true);
    WaterPiece(c, bx, 48, Shore::Inner, f, true);
  }
}

// ---- animated tiles: four frames stacked in a 16 x 64 column ----

void DrawAnimated(ArtCanvas& c) {
  for (int f = 0; f < 4; ++f) {
    int y = 64 + 16 * f;
    // 1: a fountain basin whose jet rises and falls.
    c.Fill(48, y, 16, 16, kStone3);
    c.Ellipse(49, y + 5, 14, 10, kStone1);
    c.Ellipse(51, y + 7, 10, 6, kWater2);
    // The jet is 2, 4, 6, then 4 pixels high: frame 3 reuses the height of frame 1, so the loop
    // closes without a jump.
    int jet = 2 + (f == 3 ? 1 : f) * 2;
    c.Fill(55, y + 9 - jet, 2, jet, kWater4);
    c.Set(54 - (f % 2), y + 8 - jet, kWater3);
    c.Set(57 + (f % 2), y + 8 - jet, kWater3);
    // 2: flowers nodding in the wind.
    c.Fill(64, y, 16, 16, 0);
    Painter grass = GrassPainter();
    for (int v = 0; v < 16; ++v)
      for (int u = 0; u < 16; ++u) c.Set(64 + u, y + v, grass(u, v));
    // Heads move 0, 1, 0, -1 while the stems stay put. Even swayed, they keep to x = 65 to 79,
    // inside the tile.
    int sway = (f == 1) ? 1 : (f == 3) ? -1 : 0;
    for (int k = 0; k < 3; ++k) {
      int fx = 66 + 5 * k, fy = y + 4 + (k % 2) * 5;
      c.VLine(fx + 1, fy + 2, 4, kGreen1);
      c.Fill(fx + sway, fy, 3, 3, k == 1 ? kGold3 : kRed3);
      c.Set(fx + 1 + sway, fy + 1, kGold2);
    }
    // 3: a glowing rune stone that pulses.
    c.Fill(80, y, 16, 16, kStone2);
    c.Box(80, y, 16, 16, kStone1);
    static const uint8_t glow[4] = {kPurple1, kPurple2, kPurple3, kPurple2};
    c.Ellipse(83, y + 3, 10, 10, glow[f]);
    c.Ellipse(86, y + 6, 4, 4, f == 2 ? kWhite : kPurple3);
  }
}

// ---- auto-tiles ----

struct AutoStyle {
  Painter inside;
  Painter outside;  // nullptr: clear outside the shape
  uint8_t edge;     // the line between them
};

uint8_t AutoPixel(const AutoStyle& s, int depth, int x, int y) {
  // A style without an outside painter yields clear pixels here, so whatever lies below the tile
  // can show through.
  if (depth < 3) return s.outside ? s.outside(x, y) : uint8_t(kClear);
  if (depth == 3) return s.edge;
  return s.inside(x, y);
}

// Fills a 48 x 64 block: a 16-pixel strip with preview, plain tile and inner corners, and below it
// the 48 x 48 blob. Painters get coordinates counted from the part's own corner; as the parts sit
// on multiples of 16, the textures stay in step between them.
void DrawAutoBlock(ArtCanvas& c, int bx, int by, const AutoStyle& s) {
  // The 3 x 3 arrangement: one rounded blob over 48 x 48.
  for (int v = 0; v < 48; ++v)
    for (int u = 0; u < 48; ++u) c.Set(bx + u, by + 16 + v, AutoPixel(s, RoundDepth(u, v, 48, 48, 8), u, v));
  // Preview: a one-tile island.
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      // The added 1 thins the outside band from three pixels to two, which leaves more of the
      // small tile for the inside: columns 3 to 12 at mid height.
      c.Set(bx + u, by + v, AutoPixel(s, RoundDepth(u, v, 16, 16, 6) + 1, u, v));
      c.Set(bx + 16 + u, by + v, s.inside(u, v));  // no link to another kind
    }
  // Inner corners: the outside pokes in at each corner of the tile.
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      int cu = std::min(u, 15 - u), cv = std::min(v, 15 - v);
      // The corner pixel gets 1 + 1 = 2 and is outside, its two side neighbours 2 + 1 = 3 and form
      // the edge, and pixel (1, 1) gets 3 + 1 = 4, already inside.
      int d = int(std::lround(std::sqrt(double((cu + 1) * (cu + 1) + (cv + 1) * (cv + 1))))) + 1;
      c.Set(bx + 32 + u, by + v, AutoPixel(s, d, u, v));
    }
}

}  // namespace

Painter GrassPainter() {
  return [](int x, int y) -> uint8_t {
    uint32_t h = Cell(x, y, 1);
    // The tests run in order, so a hash divisible by both 13 and 17 gives the lighter speck.
    if (h % 13 == 0) return kGrass3;
    if (h % 17 == 0) return kGrass1;
    return kGrass2;
  };
}

Painter DirtPainter() {
  return [](int x, int y) -> uint8_t {
    uint32_t h = Cell(x, y, 3);
    return h % 11 == 0 ? kDirt1 : h % 7 == 0 ? kDirt3 : kDirt2;
  };
}

Painter SandPainter() {
  return [](int x, int y) -> uint8_t { return Cell(x, y, 5) % 9 == 0 ? kSand1 : kSand2; };
}

Painter StonePainter() {
  return [](int x, int y) -> uint8_t {
    int u = Mod16(x), v = Mod16(y);
    // Joints are tested before highlights, so where a joint column crosses a lit row, as at (7,
    // 0), the joint stays unbroken.
    if (u % 8 == 7 || v % 8 == 7) return kStone2;
    if (u % 8 == 0 || v % 8 == 0) return kStone4;
    return kStone3;
  };
}

Painter WoodFloorPainter() {
  return [](int x, int y) -> uint8_t {
    int u = Mod16(x), v = Mod16(y);
    int board = v / 4;
    if (v % 4 == 3) return kBrown1;
    // Shifts the joint between board ends by five columns per board: it falls at u = 0, 11, 6 and
    // 1, so neighbouring boards do not break in line.
    if ((u + board * 5) % 16 == 0) return kBrown1;
    return (Cell(x, y, 9) % 8 == 0) ? kBrown3 : kBrown2;
  };
}

Painter CobblePainter() {
  return [](int x, int y) -> uint8_t {
    int u = Mod16(x), v = Mod16(y);
    // Odd rows of stones move by 3, half of the 6-pixel stone width, so upright joints do not line
    // up.
    int row = v / 5, shift = (row % 2) * 3;
    int cu = (u + shift) % 6, cv = v % 5;
    if (cu == 5 || cv == 4) return kStone1;
    if (cu == 0 || cv == 0) return kStone4;
    return kStone3;
  };
}

void DrawWaterAndAutoTiles(ArtCanvas& sheet) {
  DrawWater(sheet);
  DrawAnimated(sheet);
  // Top-left corners of the 48 x 64 blocks, matched by index with `styles`; both lists must change
  // together. The first four lie below the water and animated tiles, which end at y = 127, and the
  // rest start at x = 96.
  static const int origins[12][2] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                                     {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
  // An outside painter repeats the ground the block is meant to lie on, so its rim runs into that
  // ground's own tiles: carpet on wooden floor, most others on grass.
  const AutoStyle styles[12] = {
      {GrassPainter(), DirtPainter(), kGrass1},       // grass
      {DirtPainter(), GrassPainter(), kDirt1},        // dirt path
      {SandPainter(), GrassPainter(), kSand1},        // sand
      {TallGrassPainter(), GrassPainter(), kGrass1},  // tall grass
      {ForestPainter(), GrassPainter(), kInk},        // forest
      {HillsPainter(), GrassPainter(), kDirt1},       // hills
      {CobblePainter(), GrassPainter(), kStone1},     // cobbles
      {WoodFloorPainter(), Solid(kInk), kBrown1},     // wooden floor
      {CarpetPainter(), WoodFloorPainter(), kGold1},  // carpet
      {FlowerPainter(), GrassPainter(), kGrass1},     // flower bed
      {CloudPainter(), nullptr, kSky4},               // cloud platform over the sky
      {SnowPainter(), GrassPainter(), kSnow1},        // snow
  };
  for (int k = 0; k < 12; ++k) DrawAutoBlock(sheet, origins[k][0], origins[k][1], styles[k]);
}

}  // namespace veskan::art
