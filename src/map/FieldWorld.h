#pragma once
// Everything the map needs in one place: the game's data (database, map tree, the current map
// file) and resource lookup, borrowed from the main form when it has them, and the map's own
// objects: tileset graphic, panorama, runtime map and the field's characters (the party's
// character and the vehicles).
#include <memory>
#include <string>

namespace veskan {

class ResourceLocator;
class Database;
class MapTree;
class MapRecord;
class ChipSetGraphic;
class Panorama;
class GameMap;
class FieldCharacters;
class MultiInput;
class Random;
class SystemState;
class Party;
class Character;
class MapEvent;

// The data a world borrows; whatever is null the world makes (and reads) itself.
struct FieldData {
  const ResourceLocator* Locator = nullptr;
  veskan::Database* Database = nullptr;
  veskan::MapTree* MapTree = nullptr;
  MapRecord* MapUnit = nullptr;
  // The rest of the game the characters read; the world has its own random generator when
  // none is given.
  veskan::Random* Random = nullptr;
  SystemState* System = nullptr;
  Party* Members = nullptr;
  bool TestPlay = false;
  bool MenuSceneExists = false;
};

struct FieldWorld {
  FieldWorld(std::string gameFolder, const FieldData& data, const MultiInput* input);
  ~FieldWorld();
  FieldWorld(const FieldWorld&) = delete;
  FieldWorld& operator=(const FieldWorld&) = delete;

  // Reads the database and the map tree from the game folder once, unless they were borrowed.
  void EnsureDataLoaded();
  // Takes data made elsewhere (tests, tools); a null argument keeps what the world has.
  void UseData(std::unique_ptr<veskan::Database> database, std::unique_ptr<veskan::MapTree> mapTree);
  bool DataLoaded() const { return dataLoaded_; }
  // Puts characters of another kind (the field scene's, which answer its hooks) in place of the
  // world's, with the same links to the rest of the game.
  void UseCharacters(std::unique_ptr<FieldCharacters> characters);
  veskan::Random& Random() const;
  // The character an event command names: 10001 the party, 10002-10004 the vehicles, else the
  // map event of that id; null when there is none.
  Character* CharacterByCode(int32_t code) const;
  MapEvent* EventById(int32_t id) const;

  std::string GameFolder;  // ends in '/'
  const ResourceLocator* Locator;
  veskan::Database* Database;
  veskan::MapTree* MapTree;
  MapRecord* MapUnit;
  std::unique_ptr<ChipSetGraphic> ChipSet;
  std::unique_ptr<veskan::Panorama> Panorama;
  std::unique_ptr<GameMap> Map;
  std::unique_ptr<FieldCharacters> Characters;

 private:
  void AttachMap();
  void LinkCharacters();
  FieldData links_;
  const MultiInput* input_;
  std::unique_ptr<veskan::Random> ownRandom_;
  std::unique_ptr<ResourceLocator> ownLocator_;
  std::unique_ptr<veskan::Database> ownDatabase_;
  std::unique_ptr<veskan::MapTree> ownMapTree_;
  std::unique_ptr<MapRecord> ownMapUnit_;
  bool dataLoaded_ = false;
};

}  // namespace veskan
