#pragma once
// The resource files the data name, looked up as the player looks them up.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace veskan {
class TLcfDatabaseFile;
class TLcfMapInfoList;
class TLcfMap;
class TResourceLocator;
}  // namespace veskan

namespace veskan::tool {

// Called once per name that is found in neither the game nor the package folder:
// (where it is named, kind folder, the name as UTF-8, whether the game uses it). A database
// record that nothing refers to (a monster in no troop, a tileset no map has) names a file the
// game never loads: that one is "named in the database only".
using TMissingResource = std::function<void(const std::string& where, const std::string& folder,
                                            const std::string& name, bool used)>;

class TResourceCheck {
 public:
  TResourceCheck(const TResourceLocator& locator, std::string codePage) : locator_(locator), codePage_(std::move(codePage)) {}
  // tilesetsOnMaps: the tileset ids the game's maps name.
  void Database(const TLcfDatabaseFile& db, const std::set<int32_t>& tilesetsOnMaps,
                const TMissingResource& missing) const;
  void MapTree(const TLcfMapInfoList& tree, const TMissingResource& missing) const;
  void Map(const TLcfMap& map, const TMissingResource& missing) const;

 private:
  void Need(const std::string& where, const char* folder, const std::string& rawName,
            const TMissingResource& missing, bool used = true) const;
  const TResourceLocator& locator_;
  std::string codePage_;
};

}  // namespace veskan::tool
