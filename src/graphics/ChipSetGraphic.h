#pragma once
// The tileset graphic, which draws any tile id of a map layer (water, animated tiles, auto
// tiles, ordinary tiles), and the map layer grid with its wrapping.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Rect.h"
#include "graphics/Sheet.h"

namespace veskan {

class ScreenBoard;
class ChipSetRecord;
class ResourceLocator;
struct DecodedImage;

// Where each tile id range starts; ids outside the ranges below have no place in the image.
enum TileKind : uint8_t { tkNone, tkWater, tkAnimated, tkAuto, tkLower, tkUpper };
TileKind KindOfTile(int32_t tileId);
// The tileset-table index of a lower tile id (0..161), -1 for ids with no place in the image
// and for upper ids.
int32_t LowerTileIndex(int32_t tileId);
// The upper table index of an upper id (10000.. clamped to 0..143), -1 for other ids.
int32_t UpperTileIndex(int32_t tileId);

// One 8 x 8 quarter source in pixels.
struct QuarterSource {
  int16_t X, Y;
  friend bool operator==(const QuarterSource&, const QuarterSource&) = default;
};
// For each of the 50 shapes: the top-left, top-right, bottom-left and bottom-right quarter,
// relative to an auto-tile block.
extern const std::array<std::array<QuarterSource, 4>, 50> AutoTileShapes;

// The four quarter sources of a tile (top-left, top-right, bottom-left, bottom-right),
// absolute in the tileset image.
using TileQuarters = std::array<QuarterSource, 4>;

class ChipSetGraphic {
 public:
  static constexpr int kSheetWidth = 480;
  static constexpr int kSheetHeight = 256;
  static constexpr int kLowerEntries = 162;
  static constexpr int kUpperEntries = 144;

  ChipSetGraphic();

  // Without a locator nothing loads from files (LoadBitmap still works).
  void SetLocator(const ResourceLocator* locator) { locator_ = locator; }
  // Stores the record and loads its graphic; no record loads the empty name.
  void SetChipSet(const ChipSetRecord* record);
  // A missing or unreadable image is a warning: the sheet stays clear and nothing is drawn.
  void LoadGraphic(const std::string& name);
  // The image itself (tests, the benchmark and tools that make their own).
  void LoadBitmap(const std::string& name, const DecodedImage& bitmap);
  void SetTransparent(bool value) { Sheet.Transparent = value; }
  void SetFade(int level) { Sheet.Opacity = 255 - 30 * level; }

  int LinkedKind(int kind) const;
  bool IsTileSolid(int32_t tileId) const;
  void DrawTile(ScreenBoard& board, int x, int y, int32_t counter, int32_t tileId, int size = 16);

  // The quarters a water or auto tile shows at `counter`; false for other kinds.
  bool QuartersOf(int32_t tileId, int32_t counter, TileQuarters& out) const;
  // The 16 x 16 source of the whole-tile kinds (animated, lower, upper); false for others.
  bool WholeTileSource(int32_t tileId, int32_t counter, int& sx, int& sy) const;

  const ChipSetRecord* ChipSet = nullptr;
  std::string GraphicName;
  veskan::Sheet Sheet{kSheetWidth, kSheetHeight};

 private:
  void BuildTables();
  void DrawQuarters(ScreenBoard& board, int x, int y, const TileQuarters& q, int size);
  void DrawPiece(ScreenBoard& board, const Rect& dest, const Rect& source, int size);

  struct LowerEntry {
    uint16_t SourceX = 0, SourceY = 0;
    int8_t LinkedKind = -1;
    bool Clear = false, Solid = false;
  };
  struct UpperEntry {
    uint16_t SourceX = 0, SourceY = 0;
    bool Clear = false;
  };
  std::array<LowerEntry, kLowerEntries> lower_{};
  std::array<UpperEntry, kUpperEntries> upper_{};
  const ResourceLocator* locator_ = nullptr;
  bool loaded_ = false;
};

// One tile layer of a map: a grid of tile ids that may repeat on either axis.
class MapLayer {
 public:
  explicit MapLayer(uint16_t defaultTile) : DefaultTile(defaultTile) { Reset(); }

  // Wraps on repeating axes (any distance); -1 outside the grid otherwise, and on an empty grid.
  int32_t TileAt(int64_t x, int64_t y) const;
  void SetTileAt(int64_t x, int64_t y, uint16_t id);
  void Resize(int32_t width, int32_t height);
  void Reset();
  // Takes a whole grid (the map file's layer, row by row); a short one is filled out.
  void Assign(int32_t width, int32_t height, const std::vector<uint16_t>& tiles);

  int32_t Width = 0;
  int32_t Height = 0;
  bool WrapX = false;
  bool WrapY = false;
  std::vector<uint16_t> Tiles;
  uint16_t DefaultTile;
  uint16_t PendingTile = 0;
};

// The floor remainder: 0 <= result < m for m > 0, whatever the sign of v.
inline int64_t FloorMod(int64_t v, int64_t m) {
  int64_t r = v % m;
  return r < 0 ? r + m : r;
}
inline int64_t FloorDiv(int64_t v, int64_t m) { return (v - FloorMod(v, m)) / m; }

}  // namespace veskan
