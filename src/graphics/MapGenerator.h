#pragma once
// Random layouts for maps that ask for them, and the auto-tile placement that gives water and
// auto tiles their shapes from their neighbours.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veskan {

class MapLayer;
class ChipSetGraphic;
class Random;

// What a map asks of the generator.
struct MapGeneratorSettings {
  int32_t Mode = 0;  // 0 passages, 1 caves, 2 maze, 3 open field
  int32_t PassageWidth = 0;
  int32_t RoomWidth = 4;
  int32_t RoomHeight = 1;
  bool WallBorder = false;
  bool TallWalls = false;
  bool UseFloorB = false;
  bool UseFloorC = false;
  bool UseObjectB = false;
  bool UseObjectC = false;
};

struct GridPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// Generator tile entries: background, wall face, upper wall face, floors A-C, objects A-C.
using GeneratorTiles = std::array<uint16_t, 18>;

// The kind of a tile id: -1 for no cell, water 0..2, animated 3..5, auto tiles 6..17, others above.
int32_t GeneratorTileKind(int32_t id);
// The id of shape 0 of a kind.
int32_t GeneratorKindBase(int32_t kind);
int32_t ShapeOfNeighbourBits(uint8_t bits);
uint8_t NeighbourBitsOfShape(int32_t shape);

// Puts `id` at (x, y) with its shape recomputed for the neighbour bits in `mask`. `links` gives
// the auto-tile links of the tileset (null: none).
void UpdateAutoTile(MapLayer& layer, const ChipSetGraphic* links, int64_t x, int64_t y, uint8_t mask,
                    int32_t id);
// Puts the layer's pending tile at (x, y) and reshapes the eight neighbours.
void PlaceTile(MapLayer& layer, const ChipSetGraphic* links, int64_t x, int64_t y);

// Events, a few more for larger maps, and five at random.
size_t GeneratorAnchorCount(int32_t width, int32_t height, size_t events);

// Rebuilds the layer at random. `anchors` are the events' positions; `vehicles` the start
// positions of the vehicles that start on this map; the party's position is (-1, -1) for none.
void GenerateLayer(MapLayer& layer, const ChipSetGraphic* links, bool isUpper,
                   const MapGeneratorSettings& settings, const GeneratorTiles& tiles,
                   const std::vector<GridPoint>& events, const std::vector<GridPoint>& vehicles,
                   GridPoint party, Random& random);

}  // namespace veskan
