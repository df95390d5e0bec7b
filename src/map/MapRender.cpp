/*
 * Paints a complete map into one board at 16 pixels a tile, and separately its events over it.
 * RenderWholeMap sets the board's size, so it has to run before RenderMapEvents, which only adds
 * to the picture.
 */
#include "map/MapRender.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/Panorama.h"
#include "graphics/ScreenBoard.h"
#include "map/GameMap.h"
#include "map/MapCharacter.h"

namespace veskan {

void RenderWholeMap(const GameMap& map, ScreenBoard& board, int32_t counter) {
  const int64_t w = int64_t{map.Width()} * 16, h = int64_t{map.Height()} * 16;
  if (w <= 0 || h <= 0 || w * h > kMaxRenderPixels)
    throw GameError("the map is too large to draw in one picture (" + std::to_string(map.Width()) + " x " +
                    std::to_string(map.Height()) + " tiles)");
  board.SetSize(static_cast<int>(w), static_cast<int>(h));
  ChipSetGraphic& chipSet = map.ChipSetGraphic();
  Panorama& panorama = map.Panorama();
  // Tiles with passage bit 0x10 wait for the second pass, so a lower tile that has it covers a
  // plain upper tile of the same cell.
  for (int pass = 0; pass < 2; ++pass) {
    const bool starPass = pass == 1;
    for (int32_t y = 0; y < map.Height(); ++y) {
      for (int32_t x = 0; x < map.Width(); ++x) {
        const int32_t lower = map.LowerTileAt(x, y), upper = map.UpperTileAt(x, y);
        if (lower < 0) continue;
        const bool lowerStar = map.LowerPassage(lower) & 0x10;
        const bool upperStar = upper >= 0 && (map.UpperPassage(upper) & 0x10);
        const int px = 16 * x, py = 16 * y;
        // First pass only: drawn again in the second, the panorama would cover tiles already
        // painted.
        if (!starPass && !chipSet.IsTileSolid(lower)) panorama.DrawCell(board, px, py, 0, 0);
        if (lowerStar == starPass) chipSet.DrawTile(board, px, py, counter, lower);
        if (upper >= 0 && upperStar == starPass) chipSet.DrawTile(board, px, py, counter, upper);
      }
    }
  }
}

void RenderMapEvents(GameMap& map, ScreenBoard& board) {
  // With the view at the corner, tile positions and picture positions agree; it stays there
  // afterwards.
  map.ViewX = map.ViewY = 0;
  for (int layer = MapCharacter::kLayerBelow; layer <= MapCharacter::kLayerAbove; ++layer) {
    // Events on the same row keep their order in the map's list.
    std::vector<MapCharacter*> list;
    for (const auto& e : map.Events)
      if (e->Layer() == layer) list.push_back(e.get());
    // Lower on the map covers higher, as on the field.
    std::stable_sort(list.begin(), list.end(),
                     [](const MapCharacter* a, const MapCharacter* b) { return a->MapY() < b->MapY(); });
    for (MapCharacter* e : list) e->Draw(board);
  }
}

}  // namespace veskan
