/*
 * Fills one map layer at random and keeps its tiles' border shapes in step with their neighbours.
 * GenerateLayer sets up a Plan, a grid the size of the map, and picks the anchor points that the
 * layout is built around. For the lower layer, LayFloor carves floor into the plan according to
 * the mode and PaintLower turns the plan into tiles; the upper layer gets scattered two-by-two
 * blocks in mode 3. PlaceTile reads layer.PendingTile, so that must be set before it is called.
 * The random draws share one Random, so adding, dropping or moving a draw changes what is
 * generated after it.
 */
#include "graphics/MapGenerator.h"

#include <algorithm>

#include "base/Random.h"
#include "graphics/ChipSetGraphic.h"

namespace veskan {
namespace {

// The inverse of ShapeOfNeighbourBits for shapes 0 to 46, with the corners beside a set edge
// filled in: shape 16 gives 25 = 16 + 8 + 1, the left edge and both its corners. Shapes 47 to 49
// carry no bits.
constexpr uint8_t kBitsOfShape[50] = {0,   1,   2,   3,   4,   5,   6,   7,   8,  9,  10,  11,  12,
                                      13,  14,  15,  25,  27,  29,  31,  35,  39, 43, 47,  70,  78,
                                      71,  79,  140, 141, 142, 143, 95,  175, 59, 63, 103, 111, 206,
                                      207, 157, 159, 127, 191, 223, 239, 255, 0,  0,  0};

// Neighbour offsets by bit: corners TL, TR, BR, BL, then edges left, top, right, bottom.
constexpr int kNeighbourDx[8] = {-1, 1, 1, -1, -1, 0, 1, 0};
constexpr int kNeighbourDy[8] = {-1, -1, 1, 1, 0, -1, 0, 1};

constexpr int32_t kUnmarked = 0x7FFF;

// The working data of one call. Marks are 32-bit: tunnel marks grow by one per anchor.
struct Plan {
  int32_t W, H;
  // For the lower layer 0 is wall and 3 to 5 are floor, the value being an index into the
  // generator tiles. For the upper layer nonzero means occupied.
  std::vector<uint16_t> Plan;
  std::vector<int32_t> Marks;
  std::vector<GridPoint> Anchors;
  // Where the next passage starts: the end of the last one, or a cell picked along its row.
  GridPoint Branch;
  bool In(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < W && y < H; }
  // Unchecked, as is Mark: the caller must stay inside the map. Get and Floor accept cells outside
  // it.
  uint16_t& At(int64_t x, int64_t y) { return Plan[static_cast<size_t>(y * W + x)]; }
  uint16_t Get(int64_t x, int64_t y) const { return In(x, y) ? Plan[static_cast<size_t>(y * W + x)] : 0; }
  void Floor(int64_t x, int64_t y, uint16_t tile) {
    if (In(x, y)) At(x, y) = tile;
  }
  int32_t& Mark(int64_t x, int64_t y) { return Marks[static_cast<size_t>(y * W + x)]; }
};

bool CornerBit(uint8_t bits, int bit) { return (bits >> bit) & 1; }

}  // namespace

// Ids below 3000 come in blocks of 1000 per kind, those from 3000 and 4000 in blocks of 50, and
// from 5000 each id is its own kind. So 4075 is kind 6 + 75 / 50 = 7, and 5000 is kind 18. A
// negative id gives -1, which UpdateAutoTile never counts as a border.
int32_t GeneratorTileKind(int32_t id) {
  if (id < 0) return -1;
  if (id < 3000) return id / 1000;
  if (id < 4000) return 3 + (id - 3000) / 50;
  if (id < 5000) return 6 + (id - 4000) / 50;
  return id - 4982;
}

// The first id of a kind, to which the shape is added: kind 7 starts at 4050.
int32_t GeneratorKindBase(int32_t kind) {
  if (kind < 3) return 1000 * kind;
  if (kind <= 5) return 3000 + 50 * (kind - 3);
  if (kind <= 17) return 4000 + 50 * (kind - 6);
  return kind + 4982;
}

// Packs the 256 neighbour patterns into 47 shapes. A set edge hides the two corners it touches, so
// a corner counts just where neither of its edges is set: 27 has the left edge and the top right
// corner, giving 16 + 1 = 17, while 16 and 25 both give 16.
int32_t ShapeOfNeighbourBits(uint8_t bits) {
  const int tl = CornerBit(bits, 0), tr = CornerBit(bits, 1), br = CornerBit(bits, 2),
            bl = CornerBit(bits, 3);
  switch (bits >> 4) {
    case 0:
      return bits & 15;
    case 1:
      return 16 + tr + 2 * br;  // left
    case 2:
      return 20 + br + 2 * bl;  // top
    case 3:
      return 34 + br;  // left, top
    case 4:
      return 24 + bl + 2 * tl;  // right
    case 5:
      return 32;  // left, right
    case 6:
      return 36 + bl;  // top, right
    case 7:
      return 42;  // left, top, right
    case 8:
      return 28 + tl + 2 * tr;  // bottom
    case 9:
      return 40 + tr;  // left, bottom
    case 10:
      return 33;  // top, bottom
    case 11:
      return 43;  // left, top, bottom
    case 12:
      return 38 + tl;  // right, bottom
    case 13:
      return 44;  // left, right, bottom
    case 14:
      return 45;  // top, right, bottom
    default:
      return 46;
  }
}

uint8_t NeighbourBitsOfShape(int32_t shape) { return shape >= 0 && shape < 50 ? kBitsOfShape[shape] : 0; }

// Writes the kind of `id` at a cell with the shape its neighbours call for. Bits inside `mask` are
// worked out from the neighbours and the others are kept from the shape `id` already has, so a
// refresh can be confined to the side that changed. A cell still outside the map after wrapping is
// ignored.
void UpdateAutoTile(MapLayer& layer, const ChipSetGraphic* links, int64_t x, int64_t y, uint8_t mask,
                    int32_t id) {
  if (layer.Width <= 0 || layer.Height <= 0) return;
  if (layer.WrapX) x = FloorMod(x, layer.Width);
  if (layer.WrapY) y = FloorMod(y, layer.Height);
  if (x < 0 || y < 0 || x >= layer.Width || y >= layer.Height) return;
  if (id < 5000 && id % 50 == 49) id -= 49;
  const int32_t kind = GeneratorTileKind(id);
  // The remainder finds the shape under kinds 0 to 2 as well, because their corner flags are added
  // in steps of 50.
  const uint8_t old = id < 5000 ? NeighbourBitsOfShape(id % 50) : 0;
  int32_t kinds[8];
  uint8_t computed = 0;
  for (int b = 0; b < 8; ++b) {
    const int32_t n = GeneratorTileKind(layer.TileAt(x + kNeighbourDx[b], y + kNeighbourDy[b]));
    kinds[b] = n;
    const int linked = links ? links->LinkedKind(n) : -1;
    // A neighbour makes a border when its kind differs, unless it has no kind, is linked to this
    // kind by the chipset, or both kinds are below 6.
    if (n != -1 && n != kind && linked != kind && !(kind < 6 && n < 6)) computed |= uint8_t(1u << b);
  }
  const uint8_t bits = uint8_t((computed & mask) | (old & ~mask));
  int32_t result = GeneratorKindBase(kind);
  if (result < 5000) result += ShapeOfNeighbourBits(bits);
  // Kinds 0 to 2 also carry four corner flags. A flag needs both edges at that corner and the
  // corner itself to qualify.
  if (kind >= 0 && kind < 3) {
    bool side[8];
    for (int b = 0; b < 8; ++b) {
      // For kind 2 a missing neighbour (-1) qualifies too. For kinds 0 and 1 an edge qualifies
      // when it is kind 2, and a corner when no border bit was set there.
      if (kind == 2)
        side[b] = kinds[b] < 2;
      else if (b >= 4)
        side[b] = kinds[b] == 2;
      else
        side[b] = !CornerBit(bits, b);
    }
    const bool left = side[4], up = side[5], right = side[6], down = side[7];
    int flags = 0;
    if (side[0] && up && left) flags += 1;
    if (side[1] && up && right) flags += 2;
    if (side[3] && down && left) flags += 4;
    if (side[2] && down && right) flags += 8;
    // Kind 1 with shape 0 and the top left flag becomes 1000 + 50 = 1050. The largest sum, 50 * 15
    // + 46 = 796, stays inside the kind's block of 1000.
    result += 50 * flags;
  }
  if (result != layer.TileAt(x, y)) layer.SetTileAt(x, y, static_cast<uint16_t>(result));
}

// Places layer.PendingTile and then refreshes the eight cells around it. The centre goes first
// because the neighbours read its new kind.
void PlaceTile(MapLayer& layer, const ChipSetGraphic* links, int64_t x, int64_t y) {
  UpdateAutoTile(layer, links, x, y, 255, layer.PendingTile);
  struct Neighbour {
    int dx, dy;
    uint8_t mask;
  };
  // Each mask holds the bits by which that neighbour sees the centre. The cell above sees it as
  // its bottom edge with both bottom corners, 128 + 8 + 4 = 140; the cell at the top left sees
  // just its bottom right corner, 4.
  static constexpr Neighbour kOrder[8] = {{-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                                          {1, 0, 25},  {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};
  for (const Neighbour& n : kOrder) {
    const int32_t id = layer.TileAt(x + n.dx, y + n.dy);
    if (id >= 0) UpdateAutoTile(layer, links, x + n.dx, y + n.dy, n.mask, id);
  }
}

namespace {

// An L-shaped passage with its row carved from left to right: it leaves `s` along the row when `e`
// lies to the right, otherwise along the column. Each cell of the row has one chance in 16 of
// becoming the next starting point, and the last one hit wins.
void CarvePathA(Plan& p, GridPoint s, GridPoint e, Random& random) {
  p.Branch = e;
  auto column = [&](int32_t x, int32_t from, int32_t to) {
    // Both ends are carved, in either direction; equal ends give one cell.
    for (int32_t y = from;; y += from <= to ? 1 : -1) {
      p.Floor(x, y, 3);
      if (y == to) break;
    }
  };
  if (s.X < e.X) {
    for (int32_t x = s.X; x <= e.X; ++x) {
      p.Floor(x, s.Y, 3);
      if (random.Next(16) == 15) p.Branch = {x, s.Y};
    }
    column(e.X, s.Y, e.Y);
  } else {
    for (int32_t x = e.X; x <= s.X; ++x) {
      p.Floor(x, e.Y, 3);
      if (random.Next(16) == 15) p.Branch = {x, e.Y};
    }
    column(s.X, s.Y, e.Y);
  }
}

// The same two ends joined round the opposite corner, without random draws, so the next passage
// starts from `e`.
void CarvePathB(Plan& p, GridPoint s, GridPoint e) {
  p.Branch = e;
  auto column = [&](int32_t x, int32_t from, int32_t to) {
    for (int32_t y = from;; y += from <= to ? 1 : -1) {
      p.Floor(x, y, 3);
      if (y == to) break;
    }
  };
  if (s.X < e.X) {
    for (int32_t x = e.X; x >= s.X; --x) p.Floor(x, e.Y, 3);
    column(s.X, s.Y, e.Y);
  } else {
    for (int32_t x = s.X; x >= e.X; --x) p.Floor(x, s.Y, 3);
    column(e.X, s.Y, e.Y);
  }
}

// Chains the anchors in their shuffled order, each passage starting from the Branch left by the
// one before. Ends in one row or column have a single straight route, so no draw is spent on
// choosing a corner.
void CarvePassages(Plan& p, Random& random) {
  for (size_t j = 0; j + 1 < p.Anchors.size(); ++j) {
    const GridPoint s = j == 0 ? p.Anchors[0] : p.Branch, e = p.Anchors[j + 1];
    if (s.X == e.X || s.Y == e.Y)
      CarvePathA(p, s, e, random);
    else if (random.Next(2) == 1)
      CarvePathB(p, s, e);
    else
      CarvePathA(p, s, e, random);
  }
}

// Marks a rectangle around `c`, cut off at the map's edges. Each side is half the size, rounded
// down, plus 0 or 1: a RoomWidth of 5 gives 5 to 7 columns.
void CarveRoom(Plan& p, GridPoint c, int32_t mark, const MapGeneratorSettings& s, Random& random) {
  const int32_t r1 = random.Next(2), r2 = random.Next(2), r3 = random.Next(2), r4 = random.Next(2);
  const int64_t left = std::max<int64_t>(0, int64_t{c.X} - (r1 + s.RoomWidth / 2));
  const int64_t top = std::max<int64_t>(0, int64_t{c.Y} - (r2 + s.RoomHeight / 2));
  const int64_t right = std::min<int64_t>(p.W - 1, int64_t{c.X} + r3 + s.RoomWidth / 2);
  const int64_t bottom = std::min<int64_t>(p.H - 1, int64_t{c.Y} + r4 + s.RoomHeight / 2);
  for (int64_t y = top; y <= bottom; ++y)
    for (int64_t x = left; x <= right; ++x) p.Mark(x, y) = mark;
}

// Marks a row and then a column from `s` towards `e`. The cell `e` itself is not visited; the room
// LayFloor puts on it afterwards covers it.
void CarveTunnel(Plan& p, GridPoint s, GridPoint e, int32_t mark, const MapGeneratorSettings& settings,
                 Random& random) {
  auto visit = [&](int32_t x, int32_t y) {
    if (!p.In(x, y)) return;
    const int32_t m = p.Mark(x, y);
    // Meeting another tunnel's mark opens a room at the crossing. The room takes this tunnel's
    // mark, so the next cells inside it do not open further rooms.
    if (m != kUnmarked && m != mark) CarveRoom(p, {x, y}, mark, settings, random);
    p.Mark(x, y) = mark;
  };
  const int stepX = s.X <= e.X ? 1 : -1;
  for (int32_t x = s.X; x != e.X; x += stepX) visit(x, s.Y);
  const int stepY = s.Y <= e.Y ? 1 : -1;
  for (int32_t y = s.Y; y != e.Y; y += stepY) visit(e.X, y);
}

// Carves a random walk in steps of `hs` columns or `vs` rows; directions 0 to 3 are up, right,
// down and left. Draws of 4 to 7 mean the original heading, which keeps the walk drifting that
// way.
void WalkMaze(Plan& p, int32_t x, int32_t y, int heading, int32_t hs, int32_t vs, Random& random) {
  static constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
  int back = (heading + 2) % 4;
  // Every walk ends at floor: the ring laid before the walkers, or its own earlier cells.
  for (bool first = true;; first = false) {
    int d = random.Next(8);
    if (d > 3) d = heading;
    if (d == back) d = (d + 1) % 4;
    // A walker whose first draw is not its heading gives up, so 5 of the 8 draws let it start.
    if (first && d != heading) return;
    back = (d + 2) % 4;
    const int32_t length = d % 2 == 0 ? vs : hs;
    // The step includes its first cell but not its last point, which the next step carves.
    // Otherwise the walker would find its own floor there and stop.
    for (int32_t i = 0; i < length; ++i) {
      const int64_t cx = int64_t{x} + kDx[d] * i, cy = int64_t{y} + kDy[d] * i;
      if (!p.In(cx, cy) || p.Get(cx, cy) != 0) return;
      p.At(cx, cy) = 3;
    }
    x += kDx[d] * length;
    y += kDy[d] * length;
  }
}

// Slots below `e` hold the events, slot `e` the party, the next three the vehicles, and the rest
// stay random. The map must be at least 3 by 4, or the ranges drawn from would be empty.
void PlaceAnchors(Plan& p, const std::vector<GridPoint>& events, const std::vector<GridPoint>& vehicles,
                  GridPoint party, Random& random) {
  const size_t e = events.size();
  p.Anchors.assign(GeneratorAnchorCount(p.W, p.H, e), {});
  auto inside = [&](GridPoint a) {
    return GridPoint{std::clamp(a.X, 0, p.W - 1), std::clamp(a.Y, 0, p.H - 1)};
  };
  for (size_t i = 0; i < e; ++i) {
    // Events on the border are moved one cell inwards; the party and vehicles are merely clamped
    // to the map.
    GridPoint a = events[i];
    if (a.X == 0) a.X = 1;
    if (a.X == p.W - 1) a.X = p.W - 2;
    if (a.Y == 0) a.Y = 1;
    if (a.Y == p.H - 1) a.Y = p.H - 2;
    p.Anchors[i] = inside(a);
  }
  // Slots that the party or vehicles overwrite are drawn as well, so the number of draws does not
  // depend on them.
  for (size_t i = e; i < p.Anchors.size(); ++i)
    p.Anchors[i] = {1 + random.Next(p.W - 2), 2 + random.Next(p.H - 3)};
  for (size_t j = 0; j < vehicles.size() && j < 3; ++j)
    if (e + 1 + j < p.Anchors.size()) p.Anchors[e + 1 + j] = inside(vehicles[j]);
  // A negative X means there is no party position, and the random anchor stays.
  if (party.X >= 0) p.Anchors[e] = inside(party);
  const int32_t n = static_cast<int32_t>(p.Anchors.size());
  for (int32_t j = 0; j < n; ++j)
    std::swap(p.Anchors[static_cast<size_t>(j)], p.Anchors[static_cast<size_t>(random.Next(n))]);
}

void GenerateUpper(MapLayer& layer, Plan& p, const MapGeneratorSettings& s, const GeneratorTiles& tiles,
                   Random& random) {
  if (s.Mode != 3) return;
  // Anchors count as occupied, so no block has its top left cell on one.
  for (GridPoint a : p.Anchors) p.At(a.X, a.Y) = 1;
  struct Attempt {
    int first;
    bool enabled;
    int32_t odds;
  };
  // `first` is where a block's four tiles begin, in the order top left, top right, bottom left,
  // bottom right. A disabled attempt draws nothing.
  const Attempt attempts[3] = {{6, true, 32}, {10, s.UseObjectB, 64}, {14, s.UseObjectC, 128}};
  const int32_t top = s.TallWalls ? 2 : 1;
  bool armed = false;
  // These limits keep a whole block off the last row and column.
  for (int32_t y = top; y <= p.H - 3; ++y) {
    for (int32_t x = 1; x <= p.W - 3; ++x) {
      for (const Attempt& a : attempts) {
        if (a.enabled && random.Next(a.odds) == 0) armed = true;
        if (p.Get(x, y) != 0) armed = false;
        const GridPoint tested[3] = {{x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
        for (int i = 0; i < 3; ++i)
          if (tiles[static_cast<size_t>(a.first + i)] != layer.DefaultTile &&
              p.Get(tested[i].X, tested[i].Y) != 0)
            armed = false;
        if (!armed) continue;
        const GridPoint cells[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
        for (int i = 0; i < 4; ++i) {
          const uint16_t tile = tiles[static_cast<size_t>(a.first + i)];
          layer.SetTileAt(cells[i].X, cells[i].Y, tile);
          // A nonzero tile id marks the cell as taken for the blocks tried later.
          p.At(cells[i].X, cells[i].Y) = tile;
        }
      }
    }
  }
}

// Carves the floor for the mode: 0 passages, 1 rooms and tunnels, 2 a maze, 3 an open field.
// Another mode leaves the plan empty, and PaintLower then opens just the anchors and their
// surroundings.
void LayFloor(Plan& p, const MapGeneratorSettings& s, Random& random) {
  switch (s.Mode) {
    case 0:
      CarvePassages(p, random);
      break;
    case 1: {
      const int32_t n = static_cast<int32_t>(p.Anchors.size());
      for (int32_t j = 0; j + 1 < n; ++j)
        CarveTunnel(p, p.Anchors[static_cast<size_t>(j)], p.Anchors[static_cast<size_t>(j + 1)], 30000 + j, s,
                    random);
      // The rooms come after the tunnels; laid first, their marks would make the tunnels open
      // extra rooms on reaching them.
      for (int32_t j = 0; j < n; ++j) CarveRoom(p, p.Anchors[static_cast<size_t>(j)], 30000 + j, s, random);
      for (size_t i = 0; i < p.Plan.size(); ++i)
        if (p.Marks[i] != kUnmarked) p.Plan[i] = 3;
      break;
    }
    case 2: {
      auto ring = [&](uint16_t v) {
        for (int32_t x = 0; x < p.W; ++x) p.At(x, 0) = p.At(x, p.H - 1) = v;
        for (int32_t y = 0; y < p.H; ++y) p.At(0, y) = p.At(p.W - 1, y) = v;
      };
      // The ring is a temporary floor that stops the walkers at the edge; it is turned back into
      // wall once the passages are carved.
      ring(3);
      const int32_t hs = 4;
      const int32_t vs = s.TallWalls ? (s.PassageWidth > 0 ? 6 : 8) : (s.PassageWidth > 0 ? 5 : 6);
      for (int32_t y = 1; y < p.H - 1; y += vs) {
        WalkMaze(p, 1, y, 1, hs, vs, random);
        // The last column on a grid of 4 that starts at 1: a width of 20 gives 18 / 4 * 4 + 1 =
        // 17.
        WalkMaze(p, (p.W - 2) / 4 * 4 + 1, y, 3, hs, vs, random);
      }
      for (int32_t x = 1; x < p.W - 1; x += 4) {
        WalkMaze(p, x, 1, 2, hs, vs, random);
        WalkMaze(p, x, (p.H - 2) / 4 * 4 + 1, 0, hs, vs, random);
      }
      // The walks may leave areas apart, so passages are run through the anchors as well.
      CarvePassages(p, random);
      ring(0);
      break;
    }
    case 3:
      for (int32_t y = s.TallWalls ? 2 : 1; y < p.H; ++y)
        for (int32_t x = 1; x < p.W; ++x) p.At(x, y) = 3;
      break;
    default:
      break;
  }
}

// Covers the layer with the base tile, adjusts the plan, then paints the floor and lastly the wall
// faces above it.
void PaintLower(MapLayer& layer, const ChipSetGraphic* links, Plan& p, const MapGeneratorSettings& s,
                const GeneratorTiles& tiles, Random& random) {
  layer.PendingTile = tiles[0];
  for (int32_t y = 0; y < p.H; ++y)
    for (int32_t x = 0; x < p.W; ++x) PlaceTile(layer, links, x, y);
  // Widens the floor by one cell to the left and then upwards, whatever the positive width.
  // Scanning towards the source cell matters: 0 0 3 0 becomes 0 3 3 0, while the reverse order
  // would smear the floor along the whole row.
  if (s.PassageWidth > 0) {
    for (int32_t y = 1; y < p.H; ++y)
      for (int32_t x = 1; x <= p.W - 2; ++x)
        if (p.Get(x + 1, y) != 0) p.At(x, y) = p.Get(x + 1, y);
    for (int32_t y = 1; y <= p.H - 2; ++y)
      for (int32_t x = 1; x < p.W; ++x)
        if (p.Get(x, y + 1) != 0) p.At(x, y) = p.Get(x, y + 1);
  }
  for (GridPoint a : p.Anchors)
    for (int b = 0; b < 8; ++b) p.Floor(int64_t{a.X} + kNeighbourDx[b], int64_t{a.Y} + kNeighbourDy[b], 3);
  if (s.WallBorder) {
    for (int32_t x = 0; x < p.W; ++x) p.At(x, 0) = p.At(x, p.H - 1) = 0;
    for (int32_t y = 0; y < p.H; ++y) p.At(0, y) = p.At(p.W - 1, y) = 0;
  }
  // Comes after the border is walled up, so an anchor on the edge is still floor.
  for (GridPoint a : p.Anchors) p.At(a.X, a.Y) = 3;
  // The plan holds generator entries until the tiles are placed.
  for (uint16_t& c : p.Plan) {
    if (c != 3) continue;
    // One draw for each floor cell, whatever the settings: 3 in 16 select the second floor tile
    // and 1 in 16 the third.
    const int32_t r = random.Next(16);
    if (r >= 1 && r <= 3 && s.UseFloorB)
      c = 4;
    else if (r == 4 && s.UseFloorC)
      c = 5;
  }
  for (int32_t y = 0; y < p.H; ++y)
    for (int32_t x = 0; x < p.W; ++x)
      if (const uint16_t c = p.Get(x, y); c != 0) {
        layer.PendingTile = tiles[c];
        PlaceTile(layer, links, x, y);
      }
  for (int32_t y = 1; y < p.H; ++y) {
    for (int32_t x = 0; x < p.W; ++x) {
      if (p.Get(x, y) == 0) continue;
      uint16_t face = 0, top = 0;
      // A wall one cell thick has no room for a face, so it is painted as floor. The plan is not
      // changed, so later cells still judge by the original walls.
      if (p.Get(x, y - 1) == 0) face = y >= 2 && p.Get(x, y - 2) != 0 ? tiles[3] : tiles[1];
      if (s.TallWalls && y >= 2 && p.Get(x, y - 1) == 0 && p.Get(x, y - 2) == 0) {
        top = tiles[2];
        // A tall face takes two rows and needs a third above it. With floor in rows 2 and 5, rows
        // 3 and 4 both become floor.
        if (y >= 3 && p.Get(x, y - 3) != 0) face = top = tiles[3];
      }
      // Zero stands for nothing to paint, so a generator tile with id 0 is skipped here.
      if (face != 0) {
        layer.PendingTile = face;
        PlaceTile(layer, links, x, y - 1);
      }
      if (top != 0) {
        layer.PendingTile = top;
        PlaceTile(layer, links, x, y - 2);
      }
    }
  }
}

}  // namespace

// Leaves at least five slots beyond the events, enough for the party and three vehicles. A 100 by
// 100 map with 3 events has 3 + 2 + 5 = 10.
size_t GeneratorAnchorCount(int32_t width, int32_t height, size_t events) {
  return events + static_cast<size_t>((int64_t{width} + height) / 100) + 5;
}

void GenerateLayer(MapLayer& layer, const ChipSetGraphic* links, bool isUpper,
                   const MapGeneratorSettings& settings, const GeneratorTiles& tiles,
                   const std::vector<GridPoint>& events, const std::vector<GridPoint>& vehicles,
                   GridPoint party, Random& random) {
  // Anchors need a column inside the border and two rows below the top: smaller maps keep
  // their stored layers.
  if (layer.Width < 3 || layer.Height < 4) return;
  Plan p{layer.Width, layer.Height, {}, {}, {}, {}};
  p.Plan.assign(static_cast<size_t>(p.W) * static_cast<size_t>(p.H), 0);
  p.Marks.assign(p.Plan.size(), kUnmarked);
  // Drawn before the two kinds of layer part ways, so the same random state and positions give
  // both layers the same anchors.
  PlaceAnchors(p, events, vehicles, party, random);
  std::fill(layer.Tiles.begin(), layer.Tiles.end(), isUpper ? layer.DefaultTile : uint16_t{0});
  if (isUpper) {
    GenerateUpper(layer, p, settings, tiles, random);
    return;
  }
  LayFloor(p, settings, random);
  PaintLower(layer, links, p, settings, tiles, random);
}

}  // namespace veskan
