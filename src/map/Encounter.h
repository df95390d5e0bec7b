#pragma once
// Random encounters: how likely a battle is after each step, and the battle a step calls for.
#include <cstdint>
#include <optional>
#include <string>

namespace veskan {

class Random;
class Database;
class MapTree;

// What a random encounter hands to the battle scene.
struct EncounterBattle {
  int32_t TroopId = 0;
  int32_t SpecialCondition = 0;
  std::string Background;
  int32_t TerrainId = 0;
  bool EscapeAllowed = true;
  bool DefeatSurvived = false;
  bool StartedByEvent = false;
  bool FirstStrike = false;
  // No variable receives the outcome.
  int32_t ResultTarget = -1;
};

// The step multiplier in sixteenths: 1/16 for the first steps up to 16 long after the expected
// encounter; there is no step with multiplier 1.
int32_t EncounterMultiplier16(int64_t progress, int32_t steps);
// One step's draw: true when a battle is due. Always draws one number, so a fixed seed gives the
// same battles at the same steps.
bool EncounterDue(int32_t rate, int64_t progress, int32_t steps, Random& random);

// The battle for the party at (x, y) of `mapId` on `terrainId`: a troop of the map's and its
// areas' encounter lists that meets on the terrain, chosen at random; nothing when none.
// `stateBackground` is the map tree's battle background (empty: the terrain's own).
std::optional<EncounterBattle> ChooseEncounterBattle(const MapTree& mapTree, const Database* database,
                                                     int32_t mapId, int32_t x, int32_t y, int32_t terrainId,
                                                     const std::string& stateBackground, int32_t stateTerrain,
                                                     Random& random);

}  // namespace veskan
