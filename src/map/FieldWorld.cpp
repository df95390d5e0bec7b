#include "map/FieldWorld.h"

#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/LGD_Panorama.h"
#include "graphics/GR_CharSet.h"
#include "map/LGD_Event.h"
#include "map/LGD_Party.h"
#include "map/LGD_Map.h"
#include "shell/Random.h"
#include "shell/ResourceLocator.h"

namespace veskan {

TFieldWorld::TFieldWorld(std::string gameFolder, const TFieldData& data, const TMultiInput* input)
    : GameFolder(IncludeTrailingPathDelimiter(std::move(gameFolder))),
      Locator(data.Locator),
      Database(data.Database),
      MapTree(data.MapTree),
      MapUnit(data.MapUnit),
      links_(data),
      input_(input) {
  // Data the main form already read is not read again.
  dataLoaded_ = Database && MapTree;
  if (!Database) Database = (ownDatabase_ = std::make_unique<TLcfDatabaseFile>()).get();
  if (!MapTree) MapTree = (ownMapTree_ = std::make_unique<TLcfMapInfoList>()).get();
  if (!MapUnit) MapUnit = (ownMapUnit_ = std::make_unique<TLcfMap>()).get();
  ChipSet = std::make_unique<TLcfChipSetGraphic>();
  ChipSet->SetLocator(Locator);
  Panorama = std::make_unique<TLcfgPanorama>();
  Panorama->SetLocator(Locator);
  Map = std::make_unique<TLcfgMap>(*MapUnit, *ChipSet, *Panorama);
  if (!links_.Random) links_.Random = (ownRandom_ = std::make_unique<TRandom>()).get();
  Characters = std::make_unique<TFieldCharacters>(*Map, *links_.Random);
  LinkCharacters();
  AttachMap();
}

void TFieldWorld::LinkCharacters() {
  TFieldCharacters& c = *Characters;
  c.Input = input_;
  c.Data = Database;
  c.MapTree = MapTree;
  c.System = links_.System;
  c.Members = links_.Members;
  c.TestPlay = links_.TestPlay;
  c.MenuSceneExists = links_.MenuSceneExists;
  c.CharSets()->SetLocator(Locator);
}

void TFieldWorld::UseCharacters(std::unique_ptr<TFieldCharacters> characters) {
  if (!characters) return;
  Characters = std::move(characters);
  LinkCharacters();
  AttachMap();
}

TRandom& TFieldWorld::Random() const { return *links_.Random; }

TFieldWorld::~TFieldWorld() = default;

void TFieldWorld::AttachMap() {
  Characters->Data = Database;
  Characters->MapTree = MapTree;
  Map->Attach(Database, MapTree, Characters.get(), GameFolder, Locator);
}

void TFieldWorld::EnsureDataLoaded() {
  if (dataLoaded_) return;
  Database->Load(GameFolder);
  const auto treePath = Locator ? Locator->FindGameFile(kMapTreeFileName) : std::nullopt;
  MapTree->LoadFromFile(treePath ? *treePath : GameFolder + kMapTreeFileName);
  dataLoaded_ = true;
}

void TFieldWorld::UseData(std::unique_ptr<TLcfDatabaseFile> database,
                          std::unique_ptr<TLcfMapInfoList> mapTree) {
  if (database) Database = (ownDatabase_ = std::move(database)).get();
  if (mapTree) MapTree = (ownMapTree_ = std::move(mapTree)).get();
  AttachMap();
  dataLoaded_ = true;
}

TLcfgEventItem* TFieldWorld::EventById(int32_t id) const {
  if (!Map) return nullptr;
  for (const auto& c : Map->Events)
    if (c->EventId() == id)
      if (TLcfgEventItem* e = c->AsEvent()) return e;
  return nullptr;
}

TLcfgCharacter* TFieldWorld::CharacterByCode(int32_t code) const {
  if (!Characters) return nullptr;
  switch (code) {
    case 10001:
      return Characters->Party.get();
    case 10002:
      return &Characters->Vehicle(TLcfgShip::kBoat);
    case 10003:
      return &Characters->Vehicle(TLcfgShip::kShip);
    case 10004:
      return &Characters->Vehicle(TLcfgShip::kAirship);
    default:
      return EventById(code);
  }
}

}  // namespace veskan
