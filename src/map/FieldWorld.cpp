/*
 * Assembles the objects a map runs on. It borrows the database, map tree, map file and random
 * generator it is given, makes its own for each one missing, and builds the tileset graphic,
 * panorama, runtime map and characters on top. The map and the characters hold links to this data
 * and to each other, so replacing the data or the characters has to end with AttachMap, which
 * renews those links.
 */
#include "map/FieldWorld.h"

#include "base/Random.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/Panorama.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "map/PartyCharacter.h"

namespace veskan {

FieldWorld::FieldWorld(std::string gameFolder, const FieldData& data, const MultiInput* input)
    : GameFolder(IncludeTrailingPathDelimiter(std::move(gameFolder))),
      Locator(data.Locator),
      Database(data.Database),
      MapTree(data.MapTree),
      MapUnit(data.MapUnit),
      links_(data),
      input_(input) {
  // Data the main form already read is not read again.
  dataLoaded_ = Database && MapTree;
  // dataLoaded_ has to be worked out before these lines: after them both pointers are set, and
  // empty data would count as loaded. The own... member keeps the object alive, while the raw
  // pointer is used the same way for borrowed and own data.
  if (!Database) Database = (ownDatabase_ = std::make_unique<veskan::Database>()).get();
  if (!MapTree) MapTree = (ownMapTree_ = std::make_unique<veskan::MapTree>()).get();
  if (!MapUnit) MapUnit = (ownMapUnit_ = std::make_unique<MapRecord>()).get();
  ChipSet = std::make_unique<ChipSetGraphic>();
  ChipSet->SetLocator(Locator);
  Panorama = std::make_unique<veskan::Panorama>();
  Panorama->SetLocator(Locator);
  // The map takes the unit, tileset graphic and panorama by reference, so they are made first. The
  // characters need the map in turn, and the map learns of them in AttachMap.
  Map = std::make_unique<GameMap>(*MapUnit, *ChipSet, *Panorama);
  if (!links_.Random) links_.Random = (ownRandom_ = std::make_unique<veskan::Random>()).get();
  Characters = std::make_unique<FieldCharacters>(*Map, *links_.Random);
  LinkCharacters();
  AttachMap();
}

void FieldWorld::LinkCharacters() {
  FieldCharacters& c = *Characters;
  c.Input = input_;
  c.Data = Database;
  c.MapTree = MapTree;
  c.System = links_.System;
  c.Members = links_.Members;
  c.TestPlay = links_.TestPlay;
  c.MenuSceneExists = links_.MenuSceneExists;
  c.CharSets()->SetLocator(Locator);
}

void FieldWorld::UseCharacters(std::unique_ptr<FieldCharacters> characters) {
  if (!characters) return;
  // This destroys the old characters while the map is still attached to them, so nothing may use
  // the map until AttachMap has run.
  Characters = std::move(characters);
  LinkCharacters();
  AttachMap();
}

Random& FieldWorld::Random() const { return *links_.Random; }

FieldWorld::~FieldWorld() = default;

void FieldWorld::AttachMap() {
  Characters->Data = Database;
  Characters->MapTree = MapTree;
  Map->Attach(Database, MapTree, Characters.get(), GameFolder, Locator);
}

void FieldWorld::EnsureDataLoaded() {
  if (dataLoaded_) return;
  Database->Load(GameFolder);
  const auto treePath = Locator ? Locator->FindGameFile(kMapTreeFileName) : std::nullopt;
  MapTree->LoadFromFile(treePath ? *treePath : GameFolder + kMapTreeFileName);
  // Set last, so a read that throws leaves it false and the next call tries again.
  dataLoaded_ = true;
}

void FieldWorld::UseData(std::unique_ptr<veskan::Database> database,
                          std::unique_ptr<veskan::MapTree> mapTree) {
  // Data the world owned before is destroyed here, and AttachMap then replaces the links to it.
  // Whatever a null argument leaves in place counts as loaded from now on.
  if (database) Database = (ownDatabase_ = std::move(database)).get();
  if (mapTree) MapTree = (ownMapTree_ = std::move(mapTree)).get();
  AttachMap();
  dataLoaded_ = true;
}

MapEvent* FieldWorld::EventById(int32_t id) const {
  if (!Map) return nullptr;
  for (const auto& c : Map->Events)
    if (c->EventId() == id)
      if (MapEvent* e = c->AsEvent()) return e;
  return nullptr;
}

Character* FieldWorld::CharacterByCode(int32_t code) const {
  if (!Characters) return nullptr;
  switch (code) {
    case 10001:
      return Characters->Party.get();
    case 10002:
      return &Characters->Vehicle(Vehicle::kBoat);
    case 10003:
      return &Characters->Vehicle(Vehicle::kShip);
    case 10004:
      return &Characters->Vehicle(Vehicle::kAirship);
    default:
      return EventById(code);
  }
}

}  // namespace veskan
