#pragma once
// Everything the map needs, owned in one place: the game's data (database, map tree, the current
// map file), the tileset graphic and panorama, the runtime map and the party's character.
#include <memory>
#include <string>

namespace veskan {

class TResourceLocator;
class TLcfDatabaseFile;
class TLcfMapInfoList;
class TLcfMap;
class TLcfChipSetGraphic;
class TLcfgPanorama;
class TLcfgMap;
class TFieldParty;
class TMultiInput;

struct TFieldWorld {
  // Game data is read on first use, so that a scene can be made before the game starts.
  TFieldWorld(std::string gameFolder, std::unique_ptr<TResourceLocator> locator, const TMultiInput* input);
  ~TFieldWorld();
  TFieldWorld(const TFieldWorld&) = delete;
  TFieldWorld& operator=(const TFieldWorld&) = delete;

  // Reads the database and the map tree from the game folder, once.
  void EnsureDataLoaded();
  // Takes data read elsewhere (tests, tools); the world then reads nothing itself.
  void UseData(std::unique_ptr<TLcfDatabaseFile> database, std::unique_ptr<TLcfMapInfoList> mapTree);
  bool DataLoaded() const { return dataLoaded_; }

  std::string GameFolder;  // ends in '/'
  std::unique_ptr<TResourceLocator> Locator;
  std::unique_ptr<TLcfDatabaseFile> Database;
  std::unique_ptr<TLcfMapInfoList> MapTree;
  std::unique_ptr<TLcfMap> MapUnit;
  std::unique_ptr<TLcfChipSetGraphic> ChipSet;
  std::unique_ptr<TLcfgPanorama> Panorama;
  std::unique_ptr<TLcfgMap> Map;
  std::unique_ptr<TFieldParty> Party;

 private:
  void AttachMap();
  bool dataLoaded_ = false;
};

}  // namespace veskan
