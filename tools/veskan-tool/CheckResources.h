#pragma once
// The resource files the data name, looked up as the player looks them up.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace veskan {
class Database;
class MapTree;
class MapRecord;
class ResourceLocator;
}  // namespace veskan

namespace veskan::tool {

// Called once per name that is found in neither the game nor the package folder:
// (where it is named, kind folder, the name as UTF-8, whether the game uses it). A database
// record that nothing refers to (a monster in no troop, a tileset no map has) names a file the
// game never loads: that one is "named in the database only".
using MissingResource = std::function<void(const std::string& where, const std::string& folder,
                                            const std::string& name, bool used)>;

class ResourceCheck {
 public:
  ResourceCheck(const ResourceLocator& locator, std::string codePage) : locator_(locator), codePage_(std::move(codePage)) {}
  // tilesetsOnMaps: the tileset ids the game's maps name.
  void Database(const Database& db, const std::set<int32_t>& tilesetsOnMaps,
                const MissingResource& missing) const;
  void MapTree(const MapTree& tree, const MissingResource& missing) const;
  void Map(const MapRecord& map, const MissingResource& missing) const;

 private:
  void Need(const std::string& where, const char* folder, const std::string& rawName,
            const MissingResource& missing, bool used = true) const;
  const ResourceLocator& locator_;
  std::string codePage_;
};

}  // namespace veskan::tool
