// Moving the party between maps, placing vehicles and events, and storing what stands on a tile.
#include "base/Errors.h"
#include "data/ChipSetRecord.h"
#include "map/MapEvent.h"
#include "map/Vehicle.h"
#include "script/MapCommandSupport.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

constexpr int32_t kThisEvent = 10005;

// Events of the old map no longer exist once the party has left it: later commands that name
// this event find none.
void ForgetEvents(Interpreter& s) {
  for (size_t i = 0; i < s.Frames.Count(); ++i) s.Frames.ItemAt(static_cast<int64_t>(i))->EventId = 0;
}

// A parallel process only asks for the teleport (the field carries it out in its update); the
// main and the battle interpreter carry it out at once.
bool Teleport(Interpreter& s, int32_t mapId, int32_t x, int32_t y, int32_t direction) {
  FieldScene* field = s.Field();
  FieldCharacters* characters = CharactersOf(s);
  if (!field || !characters) return true;
  field->RequestTeleport(mapId, x, y, direction);
  if (dynamic_cast<ParallelInterpreter*>(&s)) return true;
  const int32_t before = characters->Party->MapId;
  field->PerformTeleport();
  if (characters->Party->MapId != before) ForgetEvents(s);
  return true;
}

// The events of 10860 and 10870: 10005 is this frame's event, every other value an event id.
// Null when 10005 finds no event (after a teleport to another map).
MapEvent* NamedEvent(const Interpreter& s, int32_t code) {
  const int32_t id = code == kThisEvent ? s.CurrentEventId() : code;
  if (code == kThisEvent && id <= 0) return nullptr;
  MapEvent* e = s.FindEvent(id);
  if (!e) ThrowMissingRecord(kMissingEvent);
  return e;
}

// The tile of 10910 and 10920: given, or held in two variables.
void CommandTile(const Interpreter& s, const EventCommand& line, int32_t& x, int32_t& y) {
  const bool byVariables = line.Param(0) != 0;
  x = byVariables ? GetVariable(s, line.Param(1)) : line.Param(1);
  y = byVariables ? GetVariable(s, line.Param(2)) : line.Param(2);
}

}  // namespace

namespace commands {

bool TeleportCommand(Interpreter& s, const EventCommand& line) {
  const int32_t direction = line.ParamCount() >= 4 ? line.Param(3) : 0;
  return Teleport(s, line.Param(0), line.Param(1), line.Param(2), direction);
}

bool MemorizeLocation(Interpreter& s, const EventCommand& line) {
  const FieldCharacters* characters = CharactersOf(s);
  if (!characters) return true;
  const PartyCharacter& party = *characters->Party;
  StoreVariable(s, line.Param(0), party.MapId);
  StoreVariable(s, line.Param(1), party.X);
  StoreVariable(s, line.Param(2), party.Y);
  s.RefreshPages();
  return true;
}

bool RecallToLocation(Interpreter& s, const EventCommand& line) {
  const int32_t direction = line.ParamCount() >= 4 ? line.Param(3) : 0;
  return Teleport(s, GetVariable(s, line.Param(0)), GetVariable(s, line.Param(1)), GetVariable(s, line.Param(2)),
                  direction);
}

bool BoardOrLeaveVehicle(Interpreter& s, const EventCommand& /*line*/) {
  if (FieldCharacters* characters = CharactersOf(s)) characters->Party->BoardOrLeave();
  return true;
}

bool SetVehicleLocation(Interpreter& s, const EventCommand& line) {
  FieldCharacters* characters = CharactersOf(s);
  const int32_t vehicle = line.Param(0);
  if (!characters || vehicle < 0 || vehicle > 2) return true;
  const bool byVariables = line.Param(1) != 0;
  const int32_t mapId = byVariables ? GetVariable(s, line.Param(2)) : line.Param(2);
  const int32_t x = byVariables ? GetVariable(s, line.Param(3)) : line.Param(3);
  const int32_t y = byVariables ? GetVariable(s, line.Param(4)) : line.Param(4);
  PartyCharacter& party = *characters->Party;
  // The party aboard moves instead, and takes the vehicle along.
  Character& moved =
      party.Vehicle == vehicle + 1 ? static_cast<Character&>(party) : characters->Vehicle(vehicle + 1);
  const int32_t partyMapBefore = party.MapId;
  moved.MoveTo(mapId, x, y);
  if (!byVariables) {
    if (line.ParamCount() >= 6) CommandDirection(line.Param(5), moved.Direction);
    moved.UpdateFacing();
  }
  if (party.MapId != partyMapBefore) ForgetEvents(s);
  return true;
}

bool SetEventLocation(Interpreter& s, const EventCommand& line) {
  if (!CharactersOf(s)) return true;
  MapEvent* e = NamedEvent(s, line.Param(0));
  if (!e) return true;
  const bool byVariables = line.Param(1) != 0;
  const int32_t x = byVariables ? GetVariable(s, line.Param(2)) : line.Param(2);
  const int32_t y = byVariables ? GetVariable(s, line.Param(3)) : line.Param(3);
  e->MoveTo(0, x, y);
  if (!byVariables && line.ParamCount() >= 5 && CommandDirection(line.Param(4), e->Direction)) e->UpdateFacing();
  return true;
}

bool SwapEventLocations(Interpreter& s, const EventCommand& line) {
  if (!CharactersOf(s)) return true;
  MapEvent* a = NamedEvent(s, line.Param(0));
  MapEvent* b = NamedEvent(s, line.Param(1));
  if (!a || !b) return true;
  const int32_t ax = a->X, ay = a->Y;
  a->MoveTo(0, b->X, b->Y);
  b->MoveTo(0, ax, ay);
  return true;
}

bool StoreTerrainId(Interpreter& s, const EventCommand& line) {
  const GameMap* map = FieldMap(s);
  if (!map || !CharactersOf(s)) return true;
  int32_t x = 0, y = 0;
  CommandTile(s, line, x, y);
  // A tile off the map has no terrain; its -1 must not read as the first water tile's.
  const int32_t tile = map->LowerTileAt(x, y);
  const int32_t terrain = tile >= 0 && map->Tileset ? map->Tileset->TerrainOf(tile) : 0;
  StoreVariable(s, line.Param(3), terrain);
  s.RefreshPages();
  return true;
}

bool StoreEventId(Interpreter& s, const EventCommand& line) {
  const GameMap* map = FieldMap(s);
  if (!map || !CharactersOf(s)) return true;
  int32_t x = 0, y = 0;
  CommandTile(s, line, x, y);
  StoreVariable(s, line.Param(3), map->EventIdAt(x, y));
  s.RefreshPages();
  return true;
}

}  // namespace commands

}  // namespace veskan
