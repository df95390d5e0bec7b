/*
 * Turns map tile ids into source rectangles on one tileset sheet and draws them, and keeps the
 * grids those ids come from. A load fills the sheet and then rebuilds the tables of source
 * positions and clear, solid and linked flags, so the tables match the current picture. Drawing
 * first asks for four 8 x 8 quarters (water and auto tiles) and otherwise for one 16 x 16 source
 * (animated, lower and upper tiles). Nothing is drawn until a load has succeeded. MapLayer is
 * independent of the picture: it stores ids row by row and handles wrapping and resizing.
 */
#include "graphics/ChipSetGraphic.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/Log.h"
#include "data/ChipSetRecord.h"
#include "data/ResourceLocator.h"
#include "graphics/DecodedImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"

namespace veskan {

// clang-format off
const std::array<std::array<QuarterSource, 4>, 50> AutoTileShapes = {{
  {{{16,32},{24,32},{16,40},{24,40}}}, {{{32, 0},{24,32},{16,40},{24,40}}},
  {{{16,32},{40, 0},{16,40},{24,40}}}, {{{32, 0},{40, 0},{16,40},{24,40}}},
  {{{16,32},{24,32},{16,40},{40, 8}}}, {{{32, 0},{24,32},{16,40},{40, 8}}},
  {{{16,32},{40, 0},{16,40},{40, 8}}}, {{{32, 0},{40, 0},{16,40},{40, 8}}},
  {{{16,32},{24,32},{32, 8},{24,40}}}, {{{32, 0},{24,32},{32, 8},{24,40}}},
  {{{16,32},{40, 0},{32, 8},{24,40}}}, {{{32, 0},{40, 0},{32, 8},{24,40}}},
  {{{16,32},{24,32},{32, 8},{40, 8}}}, {{{32, 0},{24,32},{32, 8},{40, 8}}},
  {{{16,32},{40, 0},{32, 8},{40, 8}}}, {{{32, 0},{40, 0},{32, 8},{40, 8}}},
  {{{ 0,32},{ 8,32},{ 0,40},{ 8,40}}}, {{{ 0,32},{40, 0},{ 0,40},{ 8,40}}},
  {{{ 0,32},{ 8,32},{ 0,40},{40, 8}}}, {{{ 0,32},{40, 0},{ 0,40},{40, 8}}},
  {{{16,16},{24,16},{16,24},{24,24}}}, {{{16,16},{24,16},{16,24},{40, 8}}},
  {{{16,16},{24,16},{32, 8},{24,24}}}, {{{16,16},{24,16},{32, 8},{40, 8}}},
  {{{32,32},{40,32},{32,40},{40,40}}}, {{{32,32},{40,32},{32, 8},{40,40}}},
  {{{32, 0},{40,32},{32,40},{40,40}}}, {{{32, 0},{40,32},{32, 8},{40,40}}},
  {{{16,48},{24,48},{16,56},{24,56}}}, {{{32, 0},{24,48},{16,56},{24,56}}},
  {{{16,48},{40, 0},{16,56},{24,56}}}, {{{32, 0},{40, 0},{16,56},{24,56}}},
  {{{ 0,32},{40,32},{ 0,40},{40,40}}}, {{{16,16},{24,16},{16,56},{24,56}}},
  {{{ 0,16},{ 8,16},{ 0,24},{ 8,24}}}, {{{ 0,16},{ 8,16},{ 0,24},{40, 8}}},
  {{{32,16},{40,16},{32,24},{40,24}}}, {{{32,16},{40,16},{32, 8},{40,24}}},
  {{{32,48},{40,48},{32,56},{40,56}}}, {{{32, 0},{40,48},{32,56},{40,56}}},
  {{{ 0,48},{ 8,48},{ 0,56},{ 8,56}}}, {{{ 0,48},{40, 0},{ 0,56},{ 8,56}}},
  {{{ 0,16},{40,16},{ 0,24},{40,24}}}, {{{ 0,16},{ 8,16},{ 0,56},{ 8,56}}},
  {{{ 0,48},{40,48},{ 0,56},{40,56}}}, {{{32,16},{40,16},{32,56},{40,56}}},
  {{{ 0,16},{40,16},{ 0,56},{40,56}}}, {{{16,32},{24,32},{16,40},{24,40}}},
  {{{16,32},{24,32},{16,40},{24,40}}}, {{{ 0, 0},{ 8, 0},{ 0, 8},{ 8, 8}}},
}};
// clang-format on

namespace {

// Top-left corner of each 48 x 64 auto-tile block, in id order: ids 4000 to 4049 use the first,
// 4050 to 4099 the second. BuildTables and QuartersOf both index it, so the order must follow the
// ids.
constexpr std::array<QuarterSource, 12> kAutoBlocks = {{{0, 128},
                                                        {48, 128},
                                                        {0, 192},
                                                        {48, 192},
                                                        {96, 0},
                                                        {144, 0},
                                                        {96, 64},
                                                        {144, 64},
                                                        {96, 128},
                                                        {144, 128},
                                                        {96, 192},
                                                        {144, 192}}};

// The values are row numbers of kWaterPieces, so both must keep the same order.
enum WaterPiece { wpPreview, wpInner, wpOuter, wpVerticalEdge, wpHorizontalEdge, wpInterior, wpBoundary };

// Base of each water piece per water kind (A, B, deep); a quarter adds its own 8-pixel offset.
constexpr QuarterSource kWaterPieces[7][3] = {
    {{0, 0}, {48, 0}, {0, 96}},    // shape 49
    {{0, 48}, {48, 48}, {0, 48}},  // inner corner
    {{0, 0}, {48, 0}, {0, 0}},     // outer corner
    {{0, 16}, {48, 16}, {0, 16}},  // vertical edge
    {{0, 32}, {48, 32}, {0, 32}},  // horizontal edge
    {{0, 64}, {0, 64}, {0, 112}},  // interior
    {{0, 80}, {0, 80}, {0, 96}},   // boundary replacement
};

// Sorts a quarter of an auto-tile shape by its place in the 48 x 64 block, so that water can reuse
// AutoTileShapes although its own pieces lie elsewhere. The two tests on the top 16 rows must come
// first: {40, 0} is an inner corner, yet its X would also pass for an edge.
WaterPiece WaterPieceOf(QuarterSource s) {
  if (s.X < 16 && s.Y < 16) return wpPreview;
  if (s.Y < 16) return wpInner;
  bool edgeX = s.X == 0 || s.X == 40;
  bool edgeY = s.Y == 16 || s.Y == 56;
  if (edgeX && edgeY) return wpOuter;
  if (edgeX) return wpVerticalEdge;
  if (edgeY) return wpHorizontalEdge;
  return wpInterior;
}

// Offsets in the quarter order used throughout: top-left, top-right, bottom-left, bottom-right.
constexpr QuarterSource kQuarterOffset[4] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};

}  // namespace

// The ranges are half open, and the gaps between them give tkNone. Every id from 10000 to 19999
// counts as upper, even past the 144 table entries; UpperTileIndex clamps those.
TileKind KindOfTile(int32_t id) {
  if (id < 0) return tkNone;
  if (id < 3000) return tkWater;
  // Only three animated tiles and twelve auto-tile kinds have a place in the image.
  if (id < 3150) return tkAnimated;
  if (id < 4000) return tkNone;
  if (id < 4600) return tkAuto;
  if (id < 5000) return tkNone;
  if (id < 5144) return tkLower;
  if (id < 10000) return tkNone;
  if (id < 20000) return tkUpper;
  return tkNone;
}

// Packs the ranges into one table: water 0 to 2, animated 3 to 5, auto tiles 6 to 17, ordinary
// lower tiles 18 to 161. Id 4075 gives 6 + 75 / 50 = 7, and id 5143 gives 161.
int32_t LowerTileIndex(int32_t id) {
  switch (KindOfTile(id)) {
    case tkWater:
      return id / 1000;
    case tkAnimated:
      return 3 + (id - 3000) / 50;
    case tkAuto:
      return 6 + (id - 4000) / 50;
    case tkLower:
      return 18 + (id - 5000);
    default:
      return -1;
  }
}

int32_t UpperTileIndex(int32_t id) {
  if (id < 10000) return -1;
  return std::min(id - 10000, 143);
}

// Gives the tables their source positions before any image is loaded.
ChipSetGraphic::ChipSetGraphic() { BuildTables(); }

// The record is kept by pointer and read again by QuartersOf for the water animation, so it must
// stay alive while it is set. It is stored even when its graphic is already loaded and LoadGraphic
// returns at once.
void ChipSetGraphic::SetChipSet(const ChipSetRecord* record) {
  ChipSet = record;
  LoadGraphic(record ? record->Graphic : std::string());
}

void ChipSetGraphic::LoadGraphic(const std::string& name) {
  // The name is compared, not the outcome: a name whose load failed is not tried again until
  // another name has been set in between. A picture given to LoadBitmap under this name is kept as
  // well.
  if (name == GraphicName) return;
  Sheet.Clear();
  GraphicName = name;
  loaded_ = false;
  std::optional<std::string> path;
  // With an empty name or no locator the path stays unset, which leaves the sheet clear and
  // loaded_ false.
  if (!name.empty() && locator_) path = locator_->FindResourceFile(name, kChipSetFolder);
  if (path) {
    try {
      DecodedImage bitmap;
      LoadImageFile(bitmap, *path);
      Sheet.LoadFromBitmap(bitmap);
      // Set last, so an exception from reading or converting the image leaves it false.
      loaded_ = true;
    } catch (const std::exception& e) {
      // The map is still playable without its picture.
      Sheet.Clear();
      Log::Lenient("chipset:" + name, "tileset image \"" + *path + "\": " + e.what());
    }
  }
  // Needed after a failure too, or the flags would still describe the previous picture.
  BuildTables();
}

// Unlike LoadGraphic, this replaces the picture even when the name is unchanged.
void ChipSetGraphic::LoadBitmap(const std::string& name, const DecodedImage& bitmap) {
  Sheet.Clear();
  Sheet.LoadFromBitmap(bitmap);
  GraphicName = name;
  loaded_ = true;
  BuildTables();
}

void ChipSetGraphic::BuildTables() {
  auto clear = [&](int x, int y, int w, int h) { return Sheet.IsAreaClear(RectXYWH(x, y, w, h)); };
  auto solid = [&](int x, int y, int w, int h) { return Sheet.IsAreaSolid(RectXYWH(x, y, w, h)); };
  // These two areas hold every water piece with all its animation columns, so the three water
  // kinds share one answer. The animated tiles at x 48 to 95, y 64 to 127 are left out.
  const bool waterSolid = solid(0, 0, 96, 64) && solid(0, 64, 48, 128 - 64);
  const QuarterSource waterOrigins[3] = {{0, 0}, {48, 0}, {0, 96}};
  for (int i = 0; i < 3; ++i) {
    lower_[i] = {static_cast<uint16_t>(waterOrigins[i].X), static_cast<uint16_t>(waterOrigins[i].Y), -1,
                 false, waterSolid};
    int x = 48 + 16 * i;
    // An animated tile is a column of four 16 x 16 frames, and the flags cover the whole column:
    // one frame with a hole makes the tile not solid.
    lower_[3 + i] = {static_cast<uint16_t>(x), 64, -1, clear(x, 64, 16, 64), solid(x, 64, 16, 64)};
  }
  for (int k = 0; k < 12; ++k) {
    LowerEntry& e = lower_[6 + k];
    const QuarterSource o = kAutoBlocks[k];
    e = {static_cast<uint16_t>(o.X), static_cast<uint16_t>(o.Y), -1, clear(o.X, o.Y, 48, 64),
         solid(o.X, o.Y, 48, 64)};
    // Links this kind to the first block whose top-left 16 x 16 tile equals the tile right beside
    // this block's own top-left one. The stored value is an index into lower_ (6 to 17); without a
    // match it stays -1.
    const Rect tile = RectXYWH(o.X + 16, o.Y, 16, 16);
    for (int j = 0; j < 12; ++j) {
      if (Sheet.SameArea(RectXYWH(kAutoBlocks[j].X, kAutoBlocks[j].Y, 16, 16), tile)) {
        e.LinkedKind = static_cast<int8_t>(6 + j);
        break;
      }
    }
  }
  for (int n = 0; n < 144; ++n) {
    // Lower tiles run six to a row and sixteen rows to a 96-pixel column. For n = 100 this gives x
    // = 192 + 96 + 16 * 4 = 352 and y = 0.
    int x = 192 + 96 * (n / 96) + 16 * (n % 6), y = 16 * ((n % 96) / 6);
    lower_[18 + n] = {static_cast<uint16_t>(x), static_cast<uint16_t>(y), -1, clear(x, y, 16, 16),
                      solid(x, y, 16, 16)};
    // Upper tiles go on where the lower ones end, 48 tiles (eight rows) down the column at x 288:
    // n = 0 lies at (288, 128) and n = 143 at (464, 240). As 48 is a multiple of 6, n % 6 still
    // gives the right place in the row.
    int m = n + 48;
    int ux = 288 + 96 * (m / 96) + 16 * (n % 6), uy = 16 * ((m % 96) / 6);
    upper_[n] = {static_cast<uint16_t>(ux), static_cast<uint16_t>(uy), clear(ux, uy, 16, 16)};
  }
}

// Takes an index into lower_, not a tile id. Water and animated kinds (0 to 5) have no link and
// give -1, as do values out of range.
int ChipSetGraphic::LinkedKind(int kind) const {
  if (kind < 0 || kind >= 18) return -1;
  return lower_[kind].LinkedKind;
}

// False for upper ids, for ids without a place in the image, and while no picture is loaded.
bool ChipSetGraphic::IsTileSolid(int32_t tileId) const {
  int32_t index = LowerTileIndex(tileId);
  return loaded_ && index >= 0 && lower_[index].Solid;
}

bool ChipSetGraphic::QuartersOf(int32_t id, int32_t counter, TileQuarters& out) const {
  const TileKind kind = KindOfTile(id);
  if (kind == tkAuto) {
    // Auto tiles ignore the counter. Id 4075 is block 1 at (48, 128) with shape 25, whose first
    // quarter {32, 32} becomes (80, 160).
    const QuarterSource o = kAutoBlocks[(id - 4000) / 50];
    const auto& shape = AutoTileShapes[id % 50];
    for (int q = 0; q < 4; ++q)
      out[q] = {static_cast<int16_t>(o.X + shape[q].X), static_cast<int16_t>(o.Y + shape[q].Y)};
    return true;
  }
  if (kind != tkWater) return false;
  const int k = id / 1000;
  // Only four quarters carry a boundary; higher bits of the field name none.
  const int flags = ((id % 1000) / 50) & 15;
  // A water id holds its kind in the thousands, the boundary flags in the fifties and the shape in
  // the rest. Id 1160 is kind 1 with flags 3 and shape 10: the two top quarters show the boundary
  // piece, the bottom ones an inner corner and the interior.
  const auto& shape = AutoTileShapes[id % 50];
  const int speedDiv = ChipSet && ChipSet->AnimationSpeed != 0 ? 12 : 24;
  // Floor division keeps the frames in step when the counter is negative.
  const int64_t s = FloorDiv(counter, speedDiv);
  // The cycle is 0, 1, 2 for a non-zero AnimationType, else 0, 1, 2, 1, where step 3 shows column
  // 1 again. At 24 counts a step, counter 80 is step 3 and so moves the source 16 pixels right.
  const int step = ChipSet && ChipSet->AnimationType != 0 ? static_cast<int>(FloorMod(s, 3))
                                                          : static_cast<int>(FloorMod(s, 4));
  const int16_t offset = static_cast<int16_t>(16 * (step == 3 ? 1 : step));
  for (int q = 0; q < 4; ++q) {
    // Bit q belongs to quarter q and overrides whatever the shape asks for there.
    WaterPiece piece = (flags >> q) & 1 ? wpBoundary : WaterPieceOf(shape[q]);
    const QuarterSource base = kWaterPieces[piece][k];
    out[q] = {static_cast<int16_t>(base.X + kQuarterOffset[q].X + offset),
              static_cast<int16_t>(base.Y + kQuarterOffset[q].Y)};
  }
  return true;
}

bool ChipSetGraphic::WholeTileSource(int32_t id, int32_t counter, int& sx, int& sy) const {
  switch (KindOfTile(id)) {
    case tkAnimated:
      sx = 48 + 16 * ((id - 3000) / 50);
      // A frame lasts six counts and the four frames lie one below the other: counter 20 is frame
      // 3, at y = 112.
      sy = 64 + 16 * static_cast<int>(FloorMod(FloorDiv(counter, 6), 4));
      return true;
    case tkLower: {
      const LowerEntry& e = lower_[18 + (id - 5000)];
      // A clear tile on a transparent sheet would add nothing, so the draw is skipped. On an
      // opaque sheet it is still drawn.
      if (e.Clear && Sheet.Transparent) return false;
      sx = e.SourceX;
      sy = e.SourceY;
      return true;
    }
    case tkUpper: {
      const UpperEntry& e = upper_[UpperTileIndex(id)];
      if (e.Clear && Sheet.Transparent) return false;
      sx = e.SourceX;
      sy = e.SourceY;
      return true;
    }
    default:
      return false;
  }
}

void ChipSetGraphic::DrawTile(ScreenBoard& board, int x, int y, int32_t counter, int32_t id, int size) {
  if (!loaded_ || size <= 0) return;
  TileQuarters q;
  // The two lookups cover different tile kinds, so at most one of them succeeds.
  if (QuartersOf(id, counter, q)) {
    DrawQuarters(board, x, y, q, size);
    return;
  }
  int sx = 0, sy = 0;
  if (WholeTileSource(id, counter, sx, sy))
    DrawPiece(board, RectXYWH(x, y, size, size), RectXYWH(sx, sy, 16, 16), size);
}

void ChipSetGraphic::DrawQuarters(ScreenBoard& board, int x, int y, const TileQuarters& q, int size) {
  const QuarterSource tl = q[0];
  // Quarters that form one unbroken 16 x 16 square, such as auto-tile shape 0, are drawn with a
  // single call instead of four.
  if (q[1] == QuarterSource{static_cast<int16_t>(tl.X + 8), tl.Y} &&
      q[2] == QuarterSource{tl.X, static_cast<int16_t>(tl.Y + 8)} &&
      q[3] == QuarterSource{static_cast<int16_t>(tl.X + 8), static_cast<int16_t>(tl.Y + 8)}) {
    DrawPiece(board, RectXYWH(x, y, size, size), RectXYWH(tl.X, tl.Y, 16, 16), size);
    return;
  }
  const int h = size / 2;
  // Bit 0 of i picks the column and bit 1 the row, which matches the quarter order.
  for (int i = 0; i < 4; ++i)
    DrawPiece(board, RectXYWH(x + (i & 1) * h, y + (i >> 1) * h, h, h), RectXYWH(q[i].X, q[i].Y, 8, 8), size);
}

void ChipSetGraphic::DrawPiece(ScreenBoard& board, const Rect& dest, const Rect& source, int size) {
  // At size 16 the source and destination are equally large (16 or 8 pixels), so no scaling is
  // needed.
  if (size == 16)
    board.Draw(dest.Left, dest.Top, source, Sheet);
  else
    board.StretchDraw(dest, Sheet, source);
}

// --- MapLayer

int32_t MapLayer::TileAt(int64_t x, int64_t y) const {
  // Must come before the wrapping, where a zero size would be a division by zero.
  if (Width <= 0 || Height <= 0) return -1;
  // With a width of 20, x = -1 reads column 19.
  if (WrapX) x = FloorMod(x, Width);
  if (WrapY) y = FloorMod(y, Height);
  if (x < 0 || y < 0 || x >= Width || y >= Height) return -1;
  return Tiles[static_cast<size_t>(y * Width + x)];
}

// Does not wrap, unlike TileAt: a position outside the grid is ignored even on a repeating axis.
void MapLayer::SetTileAt(int64_t x, int64_t y, uint16_t id) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  Tiles[static_cast<size_t>(y * Width + x)] = id;
}

// Keeps the tiles that fit both sizes, anchored at the top left, and fills new cells with
// DefaultTile. Negative sizes count as 0. Width and Height change last because the copy still
// needs the old row length.
void MapLayer::Resize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<uint16_t> grid(static_cast<size_t>(width) * static_cast<size_t>(height), DefaultTile);
  for (int32_t y = 0; y < std::min(height, Height); ++y)
    for (int32_t x = 0; x < std::min(width, Width); ++x)
      grid[static_cast<size_t>(y) * width + x] = Tiles[static_cast<size_t>(y) * Width + x];
  Tiles = std::move(grid);
  Width = width;
  Height = height;
}

void MapLayer::Reset() {
  Tiles.clear();
  // The old size must be zero before Resize, which would otherwise copy from the emptied vector.
  Width = Height = 0;
  Resize(20, 15);
}

// The tiles are copied as one run, so their rows must already be `width` long. Surplus tiles are
// dropped.
void MapLayer::Assign(int32_t width, int32_t height, const std::vector<uint16_t>& tiles) {
  Width = std::max(width, 0);
  Height = std::max(height, 0);
  Tiles.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), DefaultTile);
  std::copy_n(tiles.begin(), std::min(tiles.size(), Tiles.size()), Tiles.begin());
}

}  // namespace veskan
