// The pictures of a map asked for ahead of entering it (TLcfgMap::PrefetchImages).
#include <exception>
#include <string>
#include <unordered_set>

#include "data/LD_ChipSet.h"
#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "graphics/GR_CharSet.h"
#include "graphics/ImageLoader.h"
#include "map/LGD_Map.h"
#include "shell/ResourceLocator.h"

namespace veskan {

void TLcfgMap::PrefetchImages(int32_t mapId, const TLcfCharSetGraphic* loaded) const {
  if (!locator_ || mapId <= 0) return;
  const std::string path = MapFilePath(mapId);
  if (path.empty()) return;
  TLcfMap next;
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
    const TLcfChipSet& sets = database_->Tilesets;
    for (int32_t id : {next.TilesetIdIn(sets), TilesetOverride})
      if (const TLcfChipSetItem* set = id > 0 ? sets.FindById(id) : nullptr)
        if (set->Graphic != chipSet_.GraphicName) prefetch(set->Graphic, kChipSetFolder);
  }
  std::unordered_set<std::string> asked;
  for (const TLcfEventItem& e : next.Events)
    for (const TLcfEventPageItem& page : e.Pages) {
      const std::string& name = page.SpriteName;
      if (name.empty() || (loaded && loaded->IndexOf(name) >= 0) || !asked.insert(name).second) continue;
      prefetch(name, kCharSetFolder);
    }
}

}  // namespace veskan
