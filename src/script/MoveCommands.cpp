// Moving the map's characters and the view: move routes and the waits for them, pans, the
// hero's transparency, character flashes, and the vehicles' graphics.
#include <algorithm>
#include <climits>
#include <string>

#include "map/Vehicle.h"
#include "script/MapCommandSupport.h"

namespace veskan {
namespace {

constexpr int kPanFix = 0, kPanFollow = 1, kPanMove = 2, kPanReturn = 3;
// Route bytes start after the character, frequency, repeat and skip parameters.
constexpr int32_t kRouteFirstParam = 4;

}  // namespace

namespace commands {

bool ChangeVehicleGraphic(Interpreter& s, const EventCommand& line) {
  FieldCharacters* characters = CharactersOf(s);
  const int32_t vehicle = line.Param(0);
  if (!characters || vehicle < 0 || vehicle > 2) return true;
  // ChangeGraphic takes the effective graphic as the sprite, loading its sheet.
  characters->Vehicle(vehicle + 1).ChangeGraphic(line.Text, line.Param(1));
  return true;
}

bool PanScreen(Interpreter& s, const EventCommand& line) {
  FieldCharacters* characters = CharactersOf(s);
  if (!characters) return true;
  PartyCharacter& party = *characters->Party;
  const int kind = line.Param(0);
  switch (kind) {
    case kPanFix:
      party.PanFollow = false;
      return true;
    case kPanFollow:
      party.PanFollow = true;
      return true;
    case kPanMove:
      party.PanScreen(line.Param(1), line.Param(2), line.Param(3));
      break;
    case kPanReturn:
      party.ResetPan(line.Param(3));
      break;
    default:
      return true;
  }
  // A pan toward the map's edge stops with the view, short of its target: the wait ends there.
  if ((line.Param(4) & 0xFF) != 0) s.WaitFrames = party.PanFramesUntilStopped();
  return true;
}

bool SetHeroTransparency(Interpreter& s, const EventCommand& line) {
  if (FieldCharacters* characters = CharactersOf(s)) characters->Party->SetHidden(line.Param(0) == 0);
  return true;
}

bool FlashCharacter(Interpreter& s, const EventCommand& line) {
  if (!CharactersOf(s)) return true;
  const int64_t frames = std::clamp<int64_t>(int64_t{line.Param(5)} * 6, 0, INT32_MAX);
  const bool wait = (line.Param(6) & 0xFF) != 0;
  Character* c = s.ResolveCharacter(line.Param(0));
  if (!c) return true;
  c->StartFlash(line.Param(1), line.Param(2), line.Param(3), line.Param(4), static_cast<int32_t>(frames));
  if (wait) s.WaitFrames = std::max<int32_t>(1, static_cast<int32_t>(frames));
  return true;
}

bool SetMoveRoute(Interpreter& s, const EventCommand& line) {
  FieldCharacters* characters = CharactersOf(s);
  if (!characters) return true;
  // Fewer parameters than the route's settings make an empty route, which ends at once.
  std::string bytes;
  for (int32_t i = kRouteFirstParam; i < line.ParamCount(); ++i)
    bytes.push_back(static_cast<char>(line.Param(i) & 0xFF));
  Character* c = s.ResolveCharacter(line.Param(0));
  if (!c) return true;
  PartyCharacter& party = *characters->Party;
  // A route for the vehicle the party rides moves the party, and the vehicle follows.
  if (c->VehicleKind() != 0 && party.Aboard && party.Vehicle == c->VehicleKind()) c = &party;
  c->StartForcedRoute(bytes, Character::ClampFrequency(line.Param(1)), line.Param(2) != 0,
                      line.Param(3) != 0);
  return true;
}

bool WaitForAllMovement(Interpreter& s, const EventCommand& /*line*/) {
  s.WaitingForMoves = true;
  return true;
}

bool HaltAllMovement(Interpreter& s, const EventCommand& /*line*/) {
  FieldCharacters* characters = CharactersOf(s);
  if (!characters) return true;
  for (int32_t i = 0, n = characters->CharacterCount(); i < n; ++i)
    if (Character* c = characters->CharacterAt(i)) c->EndForcedRoute();
  return true;
}

}  // namespace commands

}  // namespace veskan
