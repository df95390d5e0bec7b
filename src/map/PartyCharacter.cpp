/*
 * Runs the player's character frame by frame. Update finishes steps, completes boarding, moves the
 * ridden vehicle along and notes a menu request; DecideMove then settles what the party does next,
 * in a fixed order of priority, ending with the player's input. A finished step can leave
 * EncounterPending set, and events, battles and the menu each get their turn before another step
 * is taken. While Aboard is set, movement rules, sprite changes and map changes are passed on to
 * the vehicle.
 */
#include "map/PartyCharacter.h"

#include <optional>
#include <string>

#include "base/Arith.h"
#include "data/Database.h"
#include "data/MapTree.h"
#include "game/SystemState.h"
#include "graphics/Panorama.h"
#include "input/MultiInput.h"
#include "map/GameMap.h"

namespace veskan {
namespace {

constexpr int kCounterBit = 0x40;
// The action button reaches across at most this many tiles of counters.
constexpr int kMaxReach = 4;

// Diagonals and no input give -1, which WalkFromInput takes as no attempt to move.
int DirectionOfInput(int32_t input) {
  switch (input) {
    case 8:
      return Character::kUp;
    case 6:
      return Character::kRight;
    case 2:
      return Character::kDown;
    case 4:
      return Character::kLeft;
    default:
      return -1;
  }
}

}  // namespace

PartyCharacter::PartyCharacter(FieldCharacters& field) : Character(field), field_(field) {
  PartyCharacter::Reset();
}

void PartyCharacter::Reset() {
  Character::Reset();
  Speed = 4;
  Boarding = Aboard = Leaving = MenuRequested = EncounterPending = false;
  Vehicle = kNoVehicle;
  SavedSpeed = 4;
  PanFollow = true;
  PanX = PanTargetX = kPanHomeX;
  PanY = PanTargetY = kPanHomeY;
  PanSpeed = 16;
  EncounterProgress = 0;
  MapSaveCount = DatabaseSaveCount = 0;
}

// The third arguments repeat the values Reset assigns, such as 4 for the saved speed and 16 for
// the pan speed, so the two have to change together.
void PartyCharacter::BindChunk(uint32_t id, CatalogVarData& d, bool reading) {
  switch (id) {
    case 101:
      d.Boolean("boarding", Boarding);
      break;
    case 102:
      d.Boolean("aboard", Aboard);
      break;
    case 103:
      d.Integer("vehicle", Vehicle);
      break;
    case 104:
      d.Boolean("leaving", Leaving);
      break;
    case 105:
      d.Integer("saved_speed", SavedSpeed, 4);
      break;
    case 108:
      d.Boolean("menu_requested", MenuRequested);
      break;
    case 111:
      d.Boolean("pan_follow", PanFollow, true);
      break;
    case 112:
      d.Integer("pan_x", PanX, kPanHomeX);
      break;
    case 113:
      d.Integer("pan_y", PanY, kPanHomeY);
      break;
    case 114:
      d.Integer("pan_target_x", PanTargetX, kPanHomeX);
      break;
    case 115:
      d.Integer("pan_target_y", PanTargetY, kPanHomeY);
      break;
    case 121:
      d.Integer("pan_speed", PanSpeed, 16);
      break;
    case 124:
      d.Integer("encounter_progress", EncounterProgress);
      break;
    case 125:
      d.Boolean("encounter_pending", EncounterPending);
      break;
    case 131:
      d.Integer("map_save_count", MapSaveCount);
      break;
    case 132:
      d.Integer("database_save_count", DatabaseSaveCount);
      break;
    default:
      Character::BindChunk(id, d, reading);
      break;
  }
}

void PartyCharacter::ReadFromStream(CatalogReader& in) {
  Character::ReadFromStream(in);
  SavedSpeed = ClampSpeed(SavedSpeed);
  // A pan that never moves would keep a waiting event waiting forever.
  if (PanSpeed < 1) PanSpeed = 1;
  // A vehicle number out of range becomes none, and without a vehicle the party can be neither
  // aboard nor boarding.
  if (Vehicle < kNoVehicle || Vehicle > Vehicle::kAirship) Vehicle = kNoVehicle;
  if (Vehicle == kNoVehicle) Aboard = Boarding = false;
}

void PartyCharacter::PrepareForSave(int32_t mapSaveCount, int32_t databaseSaveCount) {
  MapSaveCount = mapSaveCount;
  DatabaseSaveCount = databaseSaveCount;
}

// Null when no vehicle is ridden; callers then fall back to the behaviour on foot.
Vehicle* PartyCharacter::RiddenVehicle() const {
  return Vehicle >= Vehicle::kBoat && Vehicle <= Vehicle::kAirship ? &field_.Vehicle(Vehicle) : nullptr;
}

void PartyCharacter::StandStill() {
  Pattern = 1;
  AnimationCount = 0;
}

void PartyCharacter::RefreshSprite() {
  std::string name;
  int32_t index = 0, transparency = 0;
  if (!field_.LeaderSprite(name, index, transparency)) {
    SpriteName.clear();
    SpriteIndex = 0;
    Transparency = 0;
    return;
  }
  // The base version is called by name because the override would hand the leader's sprite to the
  // vehicle while aboard.
  Character::SetSprite(name, index);
  Transparency = transparency;
}

// An airship never blocks the party, wherever it stands.
bool PartyCharacter::CollidesWith(const Character& other, bool belowBlocks) const {
  if (other.VehicleKind() == Vehicle::kAirship) return false;
  return Character::CollidesWith(other, belowBlocks);
}

bool PartyCharacter::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (Aboard)
    if (veskan::Vehicle* v = RiddenVehicle()) return v->CanMove(fromX, fromY, toX, toY);
  return Character::CanMove(fromX, fromY, toX, toY);
}

void PartyCharacter::SetSprite(const std::string& name, int32_t index) {
  if (Aboard)
    if (veskan::Vehicle* v = RiddenVehicle()) {
      v->SetSprite(name, index);
      return;
    }
  Character::SetSprite(name, index);
}

void PartyCharacter::MoveTo(int32_t mapId, int32_t x, int32_t y) {
  // Kept before the base call changes the character's map, since the comparison below decides
  // whether a map must be loaded.
  const int32_t oldMap = MapId;
  Character::MoveTo(mapId, x, y);
  EncounterProgress = 0;
  MenuRequested = false;
  if (Aboard)
    if (veskan::Vehicle* v = RiddenVehicle()) v->MoveTo(mapId, x, y);
  GameMap& map = Map();
  if (mapId == oldMap) {
    // Positions are in 256ths of a tile. At X = 20 with the pan at home, 5120 - 2304 = 2816, so
    // the view starts at tile 11 and the party stands 9 tiles in.
    map.SetViewX(ClampToInt32(int64_t{X} * 256 - PanX));
    map.SetViewY(ClampToInt32(int64_t{Y} * 256 - PanY));
    map.Panorama().SetView(map.ViewX, map.ViewY);
  } else {
    StandStill();
    field_.LoadCurrentMap();
    // The map load puts the pan home; the view follows from it.
    PanX = PanTargetX = kPanHomeX;
    PanY = PanTargetY = kPanHomeY;
    if (const MapTree* tree = field_.MapTree) {
      field_.PlayMapMusic(mapId, Aboard);
      InheritedMapSettings& s = field_.Settings;
      // A setting no entry decides stays as it was.
      if (const SystemState* system = field_.System) {
        // The running values go in first, the map tree's entries then replace those they decide,
        // and the result is copied back so that the system state and the field settings agree.
        s.TeleportAllowed = system->TeleportAllowed;
        s.EscapeAllowed = system->EscapeAllowed;
        s.SaveAllowed = system->SaveAllowed;
        s.BattleBackground = system->BattleBackground;
      }
      if (auto v = tree->Permission(mapId, &MapInfo::TeleportPermission)) s.TeleportAllowed = *v;
      if (auto v = tree->Permission(mapId, &MapInfo::EscapePermission)) s.EscapeAllowed = *v;
      if (auto v = tree->Permission(mapId, &MapInfo::SavePermission)) s.SaveAllowed = *v;
      if (auto bg = tree->BattleBackground(mapId)) {
        s.BattleBackground = *bg;
        // A background named by the map tree replaces one taken from terrain, so the terrain is
        // cleared with it.
        s.BattleBackgroundTerrain = 0;
      }
      if (SystemState* system = field_.System) {
        system->TeleportAllowed = s.TeleportAllowed;
        system->EscapeAllowed = s.EscapeAllowed;
        system->SaveAllowed = s.SaveAllowed;
        system->BattleBackground = s.BattleBackground;
      }
    }
  }
  RefreshSprite();
}

void PartyCharacter::Draw(ScreenBoard& board) {
  // Aboard is set only when the boarding step ends, so the party is still drawn while walking onto
  // the vehicle.
  if (Aboard || Hidden) return;
  Character::Draw(board);
}

const TerrainRecord& PartyCharacter::TerrainHere() const {
  return TerrainCatalog::FindOrPlainLand(field_.Data ? &field_.Data->Terrain : nullptr, TerrainId());
}

// --- One frame

void PartyCharacter::Update() {
  Character::Update();
  // BoardOrLeave only starts the step onto a ship or boat; the vehicle's speed is taken here, once
  // the step is over, so the step itself runs at walking speed.
  if (Boarding && !Stepping()) {
    Boarding = false;
    Aboard = true;
    Direction = Facing = kLeft;
    if (veskan::Vehicle* v = RiddenVehicle()) Speed = v->Speed;
  }
  if (Leaving && !Stepping()) Leaving = false;
  if (Aboard)
    if (veskan::Vehicle* v = RiddenVehicle()) v->FollowParty(*this);
  UpdatePan();
  const MultiInput* input = field_.Input;
  if (input && input->IsPressed(liCancel) && field_.MenuAllowed() && !field_.MessageVisible() &&
      !field_.EventRunning())
    MenuRequested = true;
}

void PartyCharacter::DecideMove() {
  // A rising or descending airship uses up the frame: no route, menu or input is handled.
  if (StepAirship()) return;
  RunRoute(ForcedRoute, ForcedRouteIndex, true);
  if (field_.EventRunning()) {
    MenuRequested = false;
    return;
  }
  if (Running || ForcedRouteActive || field_.MessageVisible()) return;
  // A due battle goes ahead of the menu and drops its request. If no battle scene results, the
  // frame carries on as usual.
  if (EncounterPending) {
    MenuRequested = false;
    StartEncounterBattle();
    if (field_.InBattleScene()) return;
  }
  if (MenuRequested) {
    MenuRequested = false;
    if (field_.OpenMenu()) {
      StandStill();
      return;
    }
  }
  // Events underfoot are tried before walking, so one that starts keeps the party on its tile.
  TouchEventsHere(2, false);
  if (field_.EventStartPending()) return;
  WalkFromInput();
}

void PartyCharacter::WalkFromInput() {
  const MultiInput* input = field_.Input;
  const int direction = input ? DirectionOfInput(input->Direction) : -1;
  if (direction >= 0) {
    // Raised for this one attempt and then put back to the route's setting, so the walk-through
    // key has no effect on later moves.
    Through = RouteThrough || field_.WalkThroughHeld();
    Move(direction);
    Through = RouteThrough;
  }
  // Once a step has begun, touch and the decision key are skipped; the tests below are for a party
  // that stayed where it was.
  if (Stepping()) {
    field_.OnPartyStep();
    EncounterStep();
    return;
  }
  if (direction >= 0) {
    TouchEventsAhead(1, false);
    TouchEventsAhead(2, false);
  }
  // Vehicles come first: if the key boards or leaves one, no event is started by the same press.
  if (input && input->IsPressed(liDecision) && !BoardOrLeave()) {
    TouchEventsAhead(1, true);
    TouchEventsAhead(2, true);
    TouchEventsHere(0, true);
    TouchEventsAhead(0, true);
  }
}

// --- Events

bool PartyCharacter::StartEventsAt(int64_t x, int64_t y, int trigger, bool byKey, bool sameLayer) {
  bool any = false;
  for (int32_t i = 0, n = field_.CharacterCount(); i < n; ++i) {
    Character* e = field_.CharacterAt(i);
    if (!e || e->Id <= 0 || e->IsParty() || e->VehicleKind() != 0) continue;
    if (!e->Active || !e->HasActivePage() || e->X != x || e->Y != y) continue;
    if ((e->DrawLayer == kLayerSame) != sameLayer || e->PageTrigger() != trigger) continue;
    e->StartFromParty(byKey);
    // An event that starts cancels a due battle. The loop goes on, so several events on one tile
    // can start together.
    EncounterPending = false;
    any = true;
  }
  return any;
}

bool PartyCharacter::TouchEventsHere(int trigger, bool byKey) {
  if (InAirship()) return false;
  // Underfoot only events off the party's layer count; TouchEventsAhead looks for those on the
  // same layer.
  return StartEventsAt(X, Y, trigger, byKey, false);
}

bool PartyCharacter::TouchEventsAhead(int trigger, bool byKey) {
  if (InAirship()) return false;
  const GameMap& map = Map();
  const int dx = DeltaX(Direction), dy = DeltaY(Direction);
  int64_t x = X, y = Y;
  // For trigger 0, counters on the first three tiles let the fourth be reached, and a counter
  // there ends the search. Other triggers test just the next tile. Wrapping at each step carries
  // the reach over the edge of a looping map.
  for (int reach = 0; reach < kMaxReach; ++reach) {
    x = map.WrapX(x + dx);
    y = map.WrapY(y + dy);
    if (StartEventsAt(x, y, trigger, byKey, true)) return true;
    // Across a counter the action button reaches the tile beyond.
    if (trigger != 0 || !(map.UpperPassage(map.UpperTileAt(x, y)) & kCounterBit)) return false;
  }
  return false;
}

// --- Encounters

void PartyCharacter::EncounterStep() {
  if (field_.WalkThroughHeld() || Flying) return;
  const int32_t steps = field_.EncounterSteps();
  if (steps <= 0) return;
  const int32_t rate = TerrainHere().EncounterRate;
  // The sum is made in 64 bits and clamped, so a large stored progress cannot overflow.
  EncounterProgress = ClampToInt32(int64_t{EncounterProgress} + rate);
  if (EncounterDue(rate, EncounterProgress, steps, field_.Random())) {
    EncounterProgress = 0;
    // Only noted here: DecideMove starts the battle once the step is done.
    EncounterPending = true;
  }
}

void PartyCharacter::StartEncounterBattle() {
  // Cleared first, so a draw that yields no battle is not repeated each frame.
  EncounterPending = false;
  if (!field_.MapTree) return;
  const InheritedMapSettings& s = field_.Settings;
  const std::optional<EncounterBattle> battle =
      ChooseEncounterBattle(*field_.MapTree, field_.Data, MapId, X, Y, TerrainId(), s.BattleBackground,
                            s.BattleBackgroundTerrain, field_.Random());
  if (battle) field_.StartBattle(*battle);
}

}  // namespace veskan
