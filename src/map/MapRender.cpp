#include "map/MapRender.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/GR_ChipSet.h"
#include "graphics/LGD_Panorama.h"
#include "graphics/VireonBoard.h"
#include "map/LGD_Map.h"
#include "map/MapCharacter.h"
#include "shell/Errors.h"

namespace veskan {

void RenderWholeMap(const TLcfgMap& map, TVireonBoard& board, int32_t counter) {
  const int64_t w = int64_t{map.Width()} * 16, h = int64_t{map.Height()} * 16;
  if (w <= 0 || h <= 0 || w * h > kMaxRenderPixels)
    throw EVeskanError("the map is too large to draw in one picture (" + std::to_string(map.Width()) + " x " +
                       std::to_string(map.Height()) + " tiles)");
  board.SetSize(static_cast<int>(w), static_cast<int>(h));
  TLcfChipSetGraphic& chipSet = map.ChipSetGraphic();
  TLcfgPanorama& panorama = map.Panorama();
  for (int pass = 0; pass < 2; ++pass) {
    const bool starPass = pass == 1;
    for (int32_t y = 0; y < map.Height(); ++y) {
      for (int32_t x = 0; x < map.Width(); ++x) {
        const int32_t lower = map.LowerTileAt(x, y), upper = map.UpperTileAt(x, y);
        if (lower < 0) continue;
        const bool lowerStar = map.LowerPassage(lower) & 0x10;
        const bool upperStar = upper >= 0 && (map.UpperPassage(upper) & 0x10);
        const int px = 16 * x, py = 16 * y;
        if (!starPass && !chipSet.IsTileSolid(lower)) panorama.DrawCell(board, px, py, 0, 0);
        if (lowerStar == starPass) chipSet.DrawTile(board, px, py, counter, lower);
        if (upper >= 0 && upperStar == starPass) chipSet.DrawTile(board, px, py, counter, upper);
      }
    }
  }
}

void RenderMapEvents(TLcfgMap& map, TVireonBoard& board) {
  map.ViewX = map.ViewY = 0;
  for (int layer = TMapCharacter::kLayerBelow; layer <= TMapCharacter::kLayerAbove; ++layer) {
    std::vector<TMapCharacter*> list;
    for (const auto& e : map.Events)
      if (e->Layer() == layer) list.push_back(e.get());
    // Lower on the map covers higher, as on the field.
    std::stable_sort(list.begin(), list.end(),
                     [](const TMapCharacter* a, const TMapCharacter* b) { return a->MapY() < b->MapY(); });
    for (TMapCharacter* e : list) e->Draw(board);
  }
}

}  // namespace veskan
