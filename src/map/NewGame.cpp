#include "map/NewGame.h"

#include <tuple>

#include "base/Errors.h"
#include "data/Catalog.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

namespace veskan {
namespace {

// Checked before anything loads, so that a wrong option is one clear line, not a map error.
void CheckOverride(const FieldWorld& world, int32_t mapId, const StartOverride& start) {
  if (!start.MapId && !start.Position) return;
  const std::string file = mapId > 0 ? world.Map->MapFilePath(mapId) : std::string();
  if (file.empty()) {
    const std::string what = "the game has no map " + std::to_string(mapId) + " (" + MapFileName(mapId) + ")";
    if (start.MapId) throw UsageError("--start-map " + std::to_string(mapId) + ": " + what);
    throw UsageError("--start-pos: the start map of the map tree: " + what);
  }
  if (!start.Position) return;
  MapRecord probe;
  probe.LoadFromFile(file);
  const auto [x, y] = *start.Position;
  if (x < 0 || y < 0 || x >= probe.Width || y >= probe.Height)
    throw UsageError("--start-pos " + std::to_string(x) + "," + std::to_string(y) + ": outside map " +
                      std::to_string(mapId) + " (" + std::to_string(probe.Width) + " x " +
                      std::to_string(probe.Height) + ")");
}

}  // namespace

void PrefetchStartMap(FieldScene& field) {
  FieldWorld& world = field.World();
  world.EnsureDataLoaded();
  if (const int32_t mapId = world.MapTree->StartPosition.MapId(0); mapId > 0)
    world.Map->PrefetchImages(mapId, nullptr);
}

void StartNewGame(FieldScene& field, const StartOverride& start) {
  FieldWorld& world = field.World();
  world.EnsureDataLoaded();
  const StartPosition& home = world.MapTree->StartPosition;
  int32_t mapId = start.MapId.value_or(home.MapId(0));
  // A start map of its own without a position begins where the map tree's start is, when that is
  // on the same map, else at the map's corner.
  int32_t x = mapId == home.MapId(0) ? home.X(0) : 0;
  int32_t y = mapId == home.MapId(0) ? home.Y(0) : 0;
  if (start.Position) std::tie(x, y) = *start.Position;
  CheckOverride(world, mapId, start);
  // The party starts on no map, so map 0 would not even be loaded: it is the missing map.
  if (mapId == 0) ThrowMissingRecord(kMissingMap);

  world.Map->Reset();
  world.Characters->ResetAll();
  field.Reset();
  field.RequestTeleport(mapId, x, y, 0);
  field.PerformTeleport();
}

}  // namespace veskan
