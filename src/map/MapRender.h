#pragma once
// A whole map drawn at full size in one picture: panorama under transparent lower tiles, both
// layers, star tiles last, as the field draws them with no characters and no view.
#include <cstdint>

namespace veskan {

class GameMap;
class ScreenBoard;

// Beyond this many pixels a picture of the map is refused (a 500 x 500 map needs 64 million).
inline constexpr int64_t kMaxRenderPixels = int64_t{1} << 27;

// Sizes the board to the map and draws it with animation counter `counter`.
void RenderWholeMap(const GameMap& map, ScreenBoard& board, int32_t counter);
// Draws the map's events over a whole-map picture, below, same level and above in that order,
// each at its tile (the view is set to the map's corner for it).
void RenderMapEvents(GameMap& map, ScreenBoard& board);

}  // namespace veskan
