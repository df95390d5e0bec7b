#include "map/FieldWorld.h"

#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/LGD_Panorama.h"
#include "map/FieldParty.h"
#include "map/LGD_Map.h"
#include "shell/ResourceLocator.h"

namespace veskan {

TFieldWorld::TFieldWorld(std::string gameFolder, const TFieldData& data, const TMultiInput* input)
    : GameFolder(IncludeTrailingPathDelimiter(std::move(gameFolder))),
      Locator(data.Locator),
      Database(data.Database),
      MapTree(data.MapTree),
      MapUnit(data.MapUnit) {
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
  Party = std::make_unique<TFieldParty>(*Map, input);
  AttachMap();
}

TFieldWorld::~TFieldWorld() = default;

void TFieldWorld::AttachMap() { Map->Attach(Database, MapTree, Party.get(), GameFolder, Locator); }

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

}  // namespace veskan
