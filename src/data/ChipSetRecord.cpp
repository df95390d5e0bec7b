#include "data/ChipSetRecord.h"

#include <algorithm>

namespace veskan {

namespace {
struct ChipSetDefaults {
  std::array<uint16_t, ChipSetRecord::kLowerTiles> Terrain;
  std::array<uint8_t, ChipSetRecord::kLowerTiles> Lower;
  std::array<uint8_t, ChipSetRecord::kUpperTiles> Upper;
  ChipSetDefaults() {
    Terrain.fill(1);
    Lower.fill(15);
    Upper.fill(15);
    Upper[0] = 31;  // the empty upper tile: passable, drawn above characters
  }
};
const ChipSetDefaults& Defaults() {
  static const ChipSetDefaults d;
  return d;
}
}  // namespace

int32_t TileIndex(int32_t id) {
  // Ids with no place in the tileset image (3150-3999, 4600-4999, 5144-9999) would land on other
  // tiles' entries: they have none.
  if (id < 0) return -1;
  if (id < 3000) return id / 1000;
  if (id < 3150) return (id - 3000) / 50 + 3;
  if (id < 4000) return -1;
  if (id < 4600) return (id - 4000) / 50 + 6;
  if (id < 5000) return -1;
  if (id < 5144) return id - 4982;
  if (id < 10000) return -1;
  return std::min(id - 10000, 143);
}

void ChipSetRecord::Reset() {
  Name.clear();
  Graphic.clear();
  Terrain = Defaults().Terrain;
  LowerFlags = Defaults().Lower;
  UpperFlags = Defaults().Upper;
  AnimationType = 0;
  AnimationSpeed = 0;
}

void ChipSetRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("graphic", Graphic, true);
      break;
    // The tables are left out while every entry holds its default, entry 0 of the upper
    // table included, so that a changed entry 0 is never lost.
    case 3:
      d.Block("terrain", Terrain);
      d.BlockDefault = Defaults().Terrain.data();
      break;
    case 4:
      d.Block("lower_flags", LowerFlags);
      d.BlockDefault = Defaults().Lower.data();
      break;
    case 5:
      d.Block("upper_flags", UpperFlags);
      d.BlockDefault = Defaults().Upper.data();
      break;
    case 11:
      d.Integer("animation_type", AnimationType, 0);
      break;
    case 12:
      d.Integer("animation_speed", AnimationSpeed, 0);
      break;
  }
}

int32_t ChipSetRecord::TerrainOf(int32_t tileId) const {
  int32_t i = TileIndex(tileId);
  return i >= 0 && i < kLowerTiles && tileId < 10000 ? Terrain[i] : 0;
}

int32_t ChipSetRecord::LowerFlagsOf(int32_t tileId) const {
  int32_t i = TileIndex(tileId);
  return i >= 0 && i < kLowerTiles && tileId < 10000 ? LowerFlags[i] : 0;
}

int32_t ChipSetRecord::UpperFlagsOf(int32_t tileId) const {
  if (tileId < 10000) return 0;
  return UpperFlags[TileIndex(tileId)];
}

}  // namespace veskan
