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

TFieldWorld::TFieldWorld(std::string gameFolder, std::unique_ptr<TResourceLocator> locator, const TMultiInput* input)
    : GameFolder(IncludeTrailingPathDelimiter(std::move(gameFolder))), Locator(std::move(locator)) {
  Database = std::make_unique<TLcfDatabaseFile>();
  MapTree = std::make_unique<TLcfMapInfoList>();
  MapUnit = std::make_unique<TLcfMap>();
  ChipSet = std::make_unique<TLcfChipSetGraphic>();
  ChipSet->SetLocator(Locator.get());
  Panorama = std::make_unique<TLcfgPanorama>();
  Panorama->SetLocator(Locator.get());
  Map = std::make_unique<TLcfgMap>(*MapUnit, *ChipSet, *Panorama);
  Party = std::make_unique<TFieldParty>(*Map, input);
  AttachMap();
}

TFieldWorld::~TFieldWorld() = default;

void TFieldWorld::AttachMap() { Map->Attach(Database.get(), MapTree.get(), Party.get(), GameFolder); }

void TFieldWorld::EnsureDataLoaded() {
  if (dataLoaded_) return;
  Database->Load(GameFolder);
  const auto treePath = Locator ? Locator->FindGameFile(kMapTreeFileName) : std::nullopt;
  MapTree->LoadFromFile(treePath ? *treePath : GameFolder + kMapTreeFileName);
  dataLoaded_ = true;
}

void TFieldWorld::UseData(std::unique_ptr<TLcfDatabaseFile> database, std::unique_ptr<TLcfMapInfoList> mapTree) {
  Database = std::move(database);
  MapTree = std::move(mapTree);
  AttachMap();
  dataLoaded_ = true;
}

}  // namespace veskan
