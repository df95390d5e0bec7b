// The pictures of a map asked for ahead of entering it (GameMap::PrefetchImages).
#include <exception>
#include <string>
#include <unordered_set>

#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/ResourceLocator.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ImageLoader.h"
#include "map/GameMap.h"

namespace veskan {

void GameMap::PrefetchImages(int32_t mapId, const CharSetGraphic* loaded) const {
  if (!locator_ || mapId <= 0) return;
  const std::string path = MapFilePath(mapId);
  if (path.empty()) return;
  MapRecord next;
  try {
    next.LoadFromFile(path);
  } catch (const std::exception&) {
    return;  // entering the map reports what is wrong with it
  }
  auto prefetch = [&](const std::string& name, std::string_view folder) {
    if (name.empty()) return;
    if (auto file = locator_->TryFindResourceFile(name, folder, ExtensionsOfKind(folder)))
      PrefetchImageFile(*file);
  };
  // The panorama first: the largest picture, and the one a frame would wait for longest.
  if (next.PanoramaEnabled) prefetch(next.PanoramaName, kPanoramaFolder);
  if (!PanoramaName.empty()) prefetch(PanoramaName, kPanoramaFolder);
  if (database_) {
    const ChipSetCatalog& sets = database_->Tilesets;
    for (int32_t id : {next.TilesetIdIn(sets), TilesetOverride})
      if (const ChipSetRecord* set = id > 0 ? sets.FindById(id) : nullptr)
        if (set->Graphic != chipSet_.GraphicName) prefetch(set->Graphic, kChipSetFolder);
  }
  std::unordered_set<std::string> asked;
  for (const EventRecord& e : next.Events)
    for (const EventPageRecord& page : e.Pages) {
      const std::string& name = page.SpriteName;
      if (name.empty() || (loaded && loaded->IndexOf(name) >= 0) || !asked.insert(name).second) continue;
      prefetch(name, kCharSetFolder);
    }
}

}  // namespace veskan
