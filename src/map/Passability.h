#pragma once
// Passage questions shared by the characters and the vehicles.
#include <cstdint>

namespace veskan {

class GameMap;

// The tile is drawn above characters; for passage the tile beneath it decides.
bool IsStarTile(const GameMap& map, int32_t upperTileId);

}  // namespace veskan
