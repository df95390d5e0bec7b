#pragma once
// The resource files the data name, looked up as the player looks them up.
#include <functional>
#include <string>

namespace veskan {
class TLcfDatabaseFile;
class TLcfMapInfoList;
class TLcfMap;
class TResourceLocator;
}  // namespace veskan

namespace veskan::tool {

// Called once per name that is found in neither the game nor the package folder:
// (where it is named, kind folder, the name as UTF-8).
using TMissingResource = std::function<void(const std::string& where, const std::string& folder,
                                            const std::string& name)>;

class TResourceCheck {
 public:
  TResourceCheck(const TResourceLocator& locator, std::string codePage) : locator_(locator), codePage_(std::move(codePage)) {}
  void Database(const TLcfDatabaseFile& db, const TMissingResource& missing) const;
  void MapTree(const TLcfMapInfoList& tree, const TMissingResource& missing) const;
  void Map(const TLcfMap& map, const TMissingResource& missing) const;

 private:
  void Need(const std::string& where, const char* folder, const std::string& rawName,
            const TMissingResource& missing) const;
  const TResourceLocator& locator_;
  std::string codePage_;
};

}  // namespace veskan::tool
