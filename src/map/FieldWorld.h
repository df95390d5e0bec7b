#pragma once
// Everything the map needs in one place: the game's data (database, map tree, the current map
// file) and resource lookup, borrowed from the main form when it has them, and the map's own
// objects: tileset graphic, panorama, runtime map and the field's characters (the party's
// character and the vehicles).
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
class TFieldCharacters;
class TMultiInput;
class TRandom;
class TLcfgSystem;
class TLcfgPartyInfo;
class TLcfgCharacter;
class TLcfgEventItem;

// The data a world borrows; whatever is null the world makes (and reads) itself.
struct TFieldData {
  const TResourceLocator* Locator = nullptr;
  TLcfDatabaseFile* Database = nullptr;
  TLcfMapInfoList* MapTree = nullptr;
  TLcfMap* MapUnit = nullptr;
  // The rest of the game the characters read; the world has its own random generator when
  // none is given.
  TRandom* Random = nullptr;
  TLcfgSystem* System = nullptr;
  TLcfgPartyInfo* Members = nullptr;
  bool TestPlay = false;
  bool MenuSceneExists = false;
};

struct TFieldWorld {
  TFieldWorld(std::string gameFolder, const TFieldData& data, const TMultiInput* input);
  ~TFieldWorld();
  TFieldWorld(const TFieldWorld&) = delete;
  TFieldWorld& operator=(const TFieldWorld&) = delete;

  // Reads the database and the map tree from the game folder once, unless they were borrowed.
  void EnsureDataLoaded();
  // Takes data made elsewhere (tests, tools); a null argument keeps what the world has.
  void UseData(std::unique_ptr<TLcfDatabaseFile> database, std::unique_ptr<TLcfMapInfoList> mapTree);
  bool DataLoaded() const { return dataLoaded_; }
  // Puts characters of another kind (the field scene's, which answer its hooks) in place of the
  // world's, with the same links to the rest of the game.
  void UseCharacters(std::unique_ptr<TFieldCharacters> characters);
  TRandom& Random() const;
  // The character an event command names: 10001 the party, 10002-10004 the vehicles, else the
  // map event of that id; null when there is none.
  TLcfgCharacter* CharacterByCode(int32_t code) const;
  TLcfgEventItem* EventById(int32_t id) const;

  std::string GameFolder;  // ends in '/'
  const TResourceLocator* Locator;
  TLcfDatabaseFile* Database;
  TLcfMapInfoList* MapTree;
  TLcfMap* MapUnit;
  std::unique_ptr<TLcfChipSetGraphic> ChipSet;
  std::unique_ptr<TLcfgPanorama> Panorama;
  std::unique_ptr<TLcfgMap> Map;
  std::unique_ptr<TFieldCharacters> Characters;

 private:
  void AttachMap();
  void LinkCharacters();
  TFieldData links_;
  const TMultiInput* input_;
  std::unique_ptr<TRandom> ownRandom_;
  std::unique_ptr<TResourceLocator> ownLocator_;
  std::unique_ptr<TLcfDatabaseFile> ownDatabase_;
  std::unique_ptr<TLcfMapInfoList> ownMapTree_;
  std::unique_ptr<TLcfMap> ownMapUnit_;
  bool dataLoaded_ = false;
};

}  // namespace veskan
