// The map commands: what the map looks like (tileset, panorama, tile substitution), its
// encounter steps, and the places the teleport and escape skills lead to. Teleports, placement
// and movement register from their own files.
#include "map/TeleportTargets.h"
#include "script/MapCommandSupport.h"

namespace veskan {
namespace {

// Substitution tables hold the 144 ordinary tiles of a layer.
constexpr int32_t kSubstitutedTiles = 144;

}  // namespace

namespace commands {

bool ChangeTileset(Interpreter& s, const EventCommand& line) {
  if (GameMap* map = FieldMap(s); map && CharactersOf(s)) map->ChangeTileset(line.Param(0));
  return true;
}

bool ChangePanorama(Interpreter& s, const EventCommand& line) {
  if (GameMap* map = FieldMap(s); map && CharactersOf(s))
    map->ChangePanorama(line.Text, line.Param(0) != 0, line.Param(1) != 0, line.Param(2) != 0, line.Param(3),
                        line.Param(4) != 0, line.Param(5));
  return true;
}

bool ChangeEncounterSteps(Interpreter& s, const EventCommand& line) {
  if (GameMap* map = FieldMap(s)) map->SetEncounterSteps(line.Param(0));
  return true;
}

bool ReplaceTile(Interpreter& s, const EventCommand& line) {
  const int32_t layer = line.Param(0), from = line.Param(1), to = line.Param(2);
  // An index no table entry can hold would wrap into another tile's: the command is ignored.
  if (from < 0 || from >= kSubstitutedTiles || to < 0 || to >= kSubstitutedTiles) return true;
  if (GameMap* map = FieldMap(s)) map->ReplaceTile(layer == 0 ? 0 : 1, from, to);
  return true;
}

bool SetTeleportTarget(Interpreter& s, const EventCommand& line) {
  TeleportTargets* targets = s.Game().Teleports;
  if (!targets) return true;
  if (line.Param(0) == 0)
    targets->AddTarget(line.Param(1), line.Param(2), line.Param(3), line.Param(4) != 0, line.Param(5));
  else
    targets->RemoveTarget(line.Param(1));
  return true;
}

bool AllowTeleport(Interpreter& s, const EventCommand& line) {
  if (SystemState* system = s.Game().System) system->TeleportAllowed = line.Param(0) != 0;
  return true;
}

bool SetEscapeTarget(Interpreter& s, const EventCommand& line) {
  TeleportTargets* targets = s.Game().Teleports;
  if (!targets) return true;
  TeleportTarget& escape = targets->EscapeTarget();
  escape.MapId = line.Param(0);
  escape.X = line.Param(1);
  escape.Y = line.Param(2);
  escape.SwitchFlag = line.Param(3) != 0;
  escape.SwitchId = line.Param(4);
  return true;
}

bool AllowEscape(Interpreter& s, const EventCommand& line) {
  if (SystemState* system = s.Game().System) system->EscapeAllowed = line.Param(0) != 0;
  return true;
}

}  // namespace commands

}  // namespace veskan
