/*
 * Decides whether a step brings a random battle and which one. EncounterMultiplier16 gives a
 * weight that rises in stages with progress, EncounterDue turns it into a chance and draws against
 * it, and ChooseEncounterBattle picks a troop and fills in the battle. The draws come from the
 * caller's Random, so their order settles what a fixed seed gives.
 */
#include "map/Encounter.h"

#include "base/Random.h"
#include "data/Database.h"
#include "data/MapTree.h"

namespace veskan {

int32_t EncounterMultiplier16(int64_t progress, int32_t steps) {
  const int64_t s = steps;
  if (progress < 20 * s) return 1;
  if (progress < 40 * s) return 2;
  if (progress < 60 * s) return 4;
  if (progress < 100 * s) return 8;
  if (progress < 140 * s) return 32;
  if (progress < 160 * s) return 64;
  if (progress < 180 * s) return 128;
  return 256;
}

bool EncounterDue(int32_t rate, int64_t progress, int32_t steps, Random& random) {
  const int32_t draw = random.Next(65536);
  // Also keeps the division below away from zero.
  if (steps <= 0) return false;
  const double m = EncounterMultiplier16(progress, steps) / 16.0;
  // Rate 100, 25 steps and progress 1500 give weight 8, so m is 0.5 and draws below 1310.72
  // succeed, about 2 percent.
  return rate * (m / steps) / 100.0 * 65536.0 > draw;
}

std::optional<EncounterBattle> ChooseEncounterBattle(const MapTree& mapTree, const Database* database,
                                                     int32_t mapId, int32_t x, int32_t y, int32_t terrainId,
                                                     const std::string& stateBackground, int32_t stateTerrain,
                                                     Random& random) {
  // A troop the database no longer has is never met.
  auto meets = [&](int32_t troopId) {
    if (!database) return false;
    const TroopRecord* troop = database->Troops.FindById(troopId);
    return troop && troop->MeetsOnTerrain(terrainId);
  };
  const int32_t troop = MapTree::ChooseEncounter(mapTree.EncounterCandidates(mapId, x, y, meets), random);
  if (troop == 0) return std::nullopt;
  EncounterBattle battle;
  battle.TroopId = troop;
  // A background from the state brings its own terrain id; otherwise both follow the terrain
  // passed in.
  if (!stateBackground.empty()) {
    battle.Background = stateBackground;
    battle.TerrainId = stateTerrain;
  } else {
    const TerrainRecord* terrain = database ? database->Terrain.FindById(terrainId) : nullptr;
    if (terrain) battle.Background = terrain->Backdrop;
    battle.TerrainId = terrainId;
  }
  battle.FirstStrike = random.Next(32) == 0;
  return battle;
}

}  // namespace veskan
