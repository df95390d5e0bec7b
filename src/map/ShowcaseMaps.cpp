#include "map/ShowcaseMaps.h"

#include <cstdlib>

#include "graphics/ChipSetGraphic.h"

namespace veskan {
namespace {

// The kind a lower id shapes with: water kinds 0..2 (all water counts as one), auto kinds 6..17,
// -1 for the rest.
int ShapeKind(int32_t id) {
  switch (KindOfTile(id)) {
    case tkWater:
      return 0;
    case tkAuto:
      return 6 + (id - 4000) / 50;
    default:
      return -1;
  }
}

int32_t KindBase(int32_t id) {
  return KindOfTile(id) == tkWater ? 1000 * (id / 1000) : 4000 + 50 * ((id - 4000) / 50);
}

void Fill(MapRecord& unit, uint16_t id) {
  unit.LowerLayer.assign(static_cast<size_t>(unit.Width) * unit.Height, id);
  unit.UpperLayer.assign(static_cast<size_t>(unit.Width) * unit.Height, 10000);
}

uint16_t& Lower(MapRecord& unit, int x, int y) {
  return unit.LowerLayer[static_cast<size_t>(y) * unit.Width + x];
}

// An ellipse of `id` centred on (cx, cy).
void Blob(MapRecord& unit, int cx, int cy, int rx, int ry, uint16_t id) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      // On a repeating map a blob crosses the seam.
      const int mx = unit.LoopsHorizontally() ? static_cast<int>(FloorMod(x, unit.Width)) : x;
      const int my = unit.LoopsVertically() ? static_cast<int>(FloorMod(y, unit.Height)) : y;
      if (mx < 0 || my < 0 || mx >= unit.Width || my >= unit.Height) continue;
      const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Lower(unit, mx, my) = id;
    }
}

std::unique_ptr<MapRecord> NewUnit(int w, int h, uint16_t ground) {
  auto unit = std::make_unique<MapRecord>();
  unit->Width = w;
  unit->Height = h;
  Fill(*unit, ground);
  return unit;
}

}  // namespace

void ShapeLowerLayer(MapRecord& unit) {
  const std::vector<uint16_t> before = unit.LowerLayer;
  auto at = [&](int64_t x, int64_t y) -> int32_t {
    if (unit.LoopsHorizontally()) x = FloorMod(x, unit.Width);
    if (unit.LoopsVertically()) y = FloorMod(y, unit.Height);
    if (x < 0 || y < 0 || x >= unit.Width || y >= unit.Height) return -1;
    return before[static_cast<size_t>(y * unit.Width + x)];
  };
  for (int y = 0; y < unit.Height; ++y)
    for (int x = 0; x < unit.Width; ++x) {
      const int32_t id = at(x, y);
      const int kind = ShapeKind(id);
      if (kind < 0) continue;
      // Outside the map counts as the same, so shores do not run along the map's edge.
      const int shape = ShapeFromNeighbours([&](int dx, int dy) {
        const int32_t n = at(int64_t{x} + dx, int64_t{y} + dy);
        return n >= 0 && ShapeKind(n) != kind;
      });
      int32_t shaped = KindBase(id) + shape;
      // Shallow water next to deep water marks the quarters that face it.
      if (kind == 0 && id / 1000 < 2) {
        auto deep = [&](int dx, int dy) {
          const int32_t n = at(int64_t{x} + dx, int64_t{y} + dy);
          return n >= 0 && n < 3000 && n / 1000 == 2;
        };
        const int flags = (deep(0, -1) && deep(-1, 0) ? 1 : 0) | (deep(0, -1) && deep(1, 0) ? 2 : 0) |
                          (deep(0, 1) && deep(-1, 0) ? 4 : 0) | (deep(0, 1) && deep(1, 0) ? 8 : 0);
        shaped += 50 * flags;
      }
      Lower(unit, x, y) = static_cast<uint16_t>(shaped);
    }
}

std::vector<ShowcaseMap> MakeShowcaseMaps(const ShowcaseTiles& tiles) {
  std::vector<ShowcaseMap> maps;

  auto lakesUnit = NewUnit(40, 30, tiles.Ground);
  MapRecord& lakes = *lakesUnit;
  Blob(lakes, 11, 10, 8, 6, 0);     // water A
  Blob(lakes, 11, 10, 4, 3, 2000);  // with deep water inside
  Blob(lakes, 29, 8, 6, 4, 1000);   // water B
  Blob(lakes, 8, 23, 5, 4, static_cast<uint16_t>(4000 + 50 * tiles.AutoKinds[0]));
  Blob(lakes, 22, 22, 6, 5, static_cast<uint16_t>(4000 + 50 * tiles.AutoKinds[1]));
  Blob(lakes, 34, 22, 4, 6, static_cast<uint16_t>(4000 + 50 * tiles.AutoKinds[2]));
  for (int x = 18; x < 23; ++x) Lower(lakes, x, 16) = static_cast<uint16_t>(4000 + 50 * tiles.AutoKinds[1]);
  for (int i = 0; i < 3; ++i) Lower(lakes, 24 + 2 * i, 14) = static_cast<uint16_t>(3000 + 50 * i);
  ShapeLowerLayer(lakes);
  maps.push_back({1, "Lakes", std::move(lakesUnit)});

  // Each shape alone in its own cell, with ground between, in rows of ten.
  auto galleryUnit = NewUnit(42, 34, tiles.Ground);
  MapRecord& gallery = *galleryUnit;
  for (int v = 0; v < 50; ++v) {
    const int gx = 1 + 2 * (v % 10), gy = 1 + 2 * (v / 10);
    Lower(gallery, gx, gy) = static_cast<uint16_t>(4000 + 50 * tiles.AutoKinds[0] + v);
    Lower(gallery, gx + 21, gy) = static_cast<uint16_t>(v);
    Lower(gallery, gx, gy + 11) = static_cast<uint16_t>(1000 + v);
    Lower(gallery, gx + 21, gy + 11) = static_cast<uint16_t>(2000 + v);
  }
  for (int f = 0; f < 16; ++f)
    Lower(gallery, 1 + 2 * (f % 8), 23 + 2 * (f / 8)) = static_cast<uint16_t>(50 * f);
  for (int i = 0; i < 3; ++i) Lower(gallery, 22 + 2 * i, 23) = static_cast<uint16_t>(3000 + 50 * i);
  maps.push_back({2, "Gallery", std::move(galleryUnit)});

  // Repeats both ways: the islands straddle the seams.
  auto ringUnit = NewUnit(30, 20, 0);
  MapRecord& ring = *ringUnit;
  ring.ScrollType = MapRecord::kLoopBoth;
  Blob(ring, 0, 0, 5, 4, tiles.Ground);
  Blob(ring, 15, 10, 6, 4, tiles.Ground);
  Blob(ring, 15, 10, 3, 2, tiles.Hole);
  Blob(ring, 29, 12, 4, 3, static_cast<uint16_t>(4000 + 50 * tiles.AutoKinds[2]));
  ShapeLowerLayer(ring);
  if (!tiles.Panorama.empty()) {
    ring.PanoramaEnabled = true;
    ring.PanoramaName = tiles.Panorama;
    ring.PanoramaScrollH = ring.PanoramaAutoH = true;
    ring.PanoramaSpeedH = -3;
    ring.PanoramaScrollV = true;
  }
  maps.push_back({3, "Ring", std::move(ringUnit)});
  return maps;
}

namespace {

// Palette: 1 border dark, 2..5 water frames, 6..9 auto kinds, 10+ ordinary tiles.
constexpr uint8_t kBorder = 1, kWater = 2, kDeep = 5, kFoam = 6, kAuto = 8;

void FillRect(DecodedImage& b, int x0, int y0, int w, int h, uint8_t c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (x >= 0 && y >= 0 && x < b.Width && y < b.Height) b.Pixels[static_cast<size_t>(y) * b.Width + x] = c;
}

// A 3 x 3 arrangement at (x0, y0) (48 x 48) whose outer ring has a border line, with the inner
// corner pieces above it and a preview, as the auto-tile blocks have them.
void AutoBlock(DecodedImage& b, int x0, int y0, uint8_t fill) {
  FillRect(b, x0, y0, 48, 64, fill);
  FillRect(b, x0, y0 + 16, 48, 1, kBorder);
  FillRect(b, x0, y0 + 63, 48, 1, kBorder);
  FillRect(b, x0, y0 + 16, 1, 48, kBorder);
  FillRect(b, x0 + 47, y0 + 16, 1, 48, kBorder);
  // Inner corners: a dot in the corner that faces the other kind.
  FillRect(b, x0 + 32, y0, 1, 1, kBorder);
  FillRect(b, x0 + 47, y0, 1, 1, kBorder);
  FillRect(b, x0 + 32, y0 + 15, 1, 1, kBorder);
  FillRect(b, x0 + 47, y0 + 15, 1, 1, kBorder);
  FillRect(b, x0 + 4, y0 + 4, 8, 8, kBorder);  // the preview's mark
}

}  // namespace

DecodedImage MakeShowcaseTileset() {
  DecodedImage b;
  b.Width = 480;
  b.Height = 256;
  b.Pixels.assign(480 * 256, 0);
  const uint8_t pal[][3] = {{0, 0, 0},      {24, 24, 40},   {40, 90, 200},   {60, 120, 220},
                            {80, 150, 235}, {20, 40, 120},  {230, 240, 255}, {0, 0, 0},
                            {90, 160, 60},  {150, 110, 60}, {200, 190, 120}, {120, 120, 130},
                            {60, 130, 60},  {170, 70, 70},  {190, 160, 60},  {100, 80, 160}};
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = pal[i % 16];
    b.Palette[i] = {c[0], c[1], c[2], 0};
  }
  // Water: three frames side by side, each 16 wide, in both water columns, with shore borders.
  for (int f = 0; f < 3; ++f) {
    for (int col : {0, 48}) {
      const int x = col + 16 * f;
      FillRect(b, x, 0, 16, 128, static_cast<uint8_t>(kWater + f));
      FillRect(b, x, 0, 16, 16, kFoam);  // outer corners
      FillRect(b, x + 2, 2, 12, 12, static_cast<uint8_t>(kWater + f));
      FillRect(b, x, 16, 2, 16, kFoam);  // vertical edges
      FillRect(b, x + 14, 16, 2, 16, kFoam);
      FillRect(b, x, 32, 16, 2, kFoam);  // horizontal edges
      FillRect(b, x, 46, 16, 2, kFoam);
      FillRect(b, x, 48, 1, 1, kFoam);  // inner corners
      FillRect(b, x + 15, 48, 1, 1, kFoam);
      FillRect(b, x, 63, 1, 1, kFoam);
      FillRect(b, x + 15, 63, 1, 1, kFoam);
      FillRect(b, x + 7, 64 + 7, 2, 2, static_cast<uint8_t>(kWater + (f + 1) % 3));  // interior ripple
      FillRect(b, x, 80, 16, 16, static_cast<uint8_t>(kDeep));                       // boundaries
      FillRect(b, x, 96, 16, 32, kDeep);                                             // deep water
      FillRect(b, x + 6, 112 + 6, 4, 4, static_cast<uint8_t>(kWater + f));
    }
  }
  // Animated tiles: four frames of a blinking light in each column.
  for (int t = 0; t < 3; ++t)
    for (int f = 0; f < 4; ++f) {
      FillRect(b, 48 + 16 * t, 64 + 16 * f, 16, 16, 11);
      FillRect(b, 48 + 16 * t + 4 + f, 64 + 16 * f + 4, 4, 8, static_cast<uint8_t>(13 + t));
    }
  const int blocks[12][2] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                             {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
  for (int k = 0; k < 12; ++k) AutoBlock(b, blocks[k][0], blocks[k][1], static_cast<uint8_t>(kAuto + k % 8));
  // Ordinary tiles: a hole at tile 0 (transparent centre), solid ground elsewhere.
  for (int n = 0; n < 144; ++n) {
    const int x = 192 + 96 * (n / 96) + 16 * (n % 6), y = 16 * ((n % 96) / 6);
    FillRect(b, x, y, 16, 16, static_cast<uint8_t>(10 + n % 2));
    FillRect(b, x + 7, y + 7, 2, 2, kBorder);
  }
  FillRect(b, 192 + 3, 3, 10, 10, 0);
  // Upper tiles: empty except a few trees.
  for (int n = 0; n < 144; ++n) {
    const int m = n + 48, x = 288 + 96 * (m / 96) + 16 * (n % 6), y = 16 * ((m % 96) / 6);
    FillRect(b, x, y, 16, 16, 0);
    if (n >= 1 && n <= 5) FillRect(b, x + 4, y + 2, 8, 12, 12);
  }
  return b;
}

DecodedImage MakeShowcasePanorama() {
  DecodedImage b;
  b.Width = 128;
  b.Height = 96;
  b.Pixels.resize(128 * 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x)
      b.Pixels[static_cast<size_t>(y) * 128 + x] =
          static_cast<uint8_t>(x % 32 == 0 || y % 32 == 0 ? 1 : 2 + (y / 12) % 4);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {static_cast<uint8_t>(40 + 30 * (i % 6)), static_cast<uint8_t>(60 + 25 * (i % 6)), 200, 0};
  b.Palette[1] = {255, 255, 255, 0};
  return b;
}

}  // namespace veskan
