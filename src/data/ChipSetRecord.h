#pragma once
// Tilesets: graphic, terrain and passage flags per tile index, animation settings.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace veskan {

// The tileset-table index of a tile id: 0..161 for lower tiles, 0..143 for upper tiles
// (ids 10000 and above).
int32_t TileIndex(int32_t tileId);

class ChipSetRecord : public CatalogItem {
 public:
  static constexpr int kLowerTiles = 162;
  static constexpr int kUpperTiles = 144;

  std::string Name;
  std::string Graphic;
  std::array<uint16_t, kLowerTiles> Terrain;
  std::array<uint8_t, kLowerTiles> LowerFlags;
  std::array<uint8_t, kUpperTiles> UpperFlags;
  int32_t AnimationType = 0;
  int32_t AnimationSpeed = 0;

  ChipSetRecord() { Reset(); }
  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  // Each through TileIndex; 0 when the index falls outside the table.
  int32_t TerrainOf(int32_t tileId) const;
  int32_t LowerFlagsOf(int32_t tileId) const;
  int32_t UpperFlagsOf(int32_t tileId) const;
};

class ChipSetCatalog : public Catalog<ChipSetRecord> {
 public:
  ChipSetCatalog() : Catalog(kMissingTileset) {}
};

}  // namespace veskan
