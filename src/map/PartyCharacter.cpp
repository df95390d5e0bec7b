#include "map/PartyCharacter.h"

#include "data/EventRecord.h"

#include <algorithm>
#include <cmath>

#include "game/SystemState.h"
#include "game/Party.h"
#include "game/Hero.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapTree.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/Panorama.h"
#include "input/MultiInput.h"
#include "map/GameMap.h"
#include "base/Arith.h"
#include "base/Log.h"
#include "base/Random.h"

namespace veskan {
namespace {

constexpr int32_t kPanSpeedTable[7] = {0, 4, 8, 16, 32, 64, 128};
constexpr uint8_t kSceneMenu = 1, kSceneBattle = 2;
constexpr int kCounterBit = 0x40;
// The action button reaches across at most this many tiles of counters.
constexpr int kMaxReach = 4;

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

const TerrainRecord& TerrainById(const Database* db, int32_t id) {
  static const TerrainRecord kPlainLand;
  const TerrainRecord* t = db ? db->Terrain.FindById(id) : nullptr;
  return t ? *t : kPlainLand;
}

}  // namespace

// --- The field's characters

FieldCharacters::FieldCharacters(GameMap& map, veskan::Random& random)
    : CharSetGraphic(std::make_unique<veskan::CharSetGraphic>()), map_(map), random_(random) {
  Party = std::make_unique<PartyCharacter>(*this);
  for (int32_t type = 1; type <= 3; ++type)
    Vehicles[static_cast<size_t>(type - 1)] = std::make_unique<veskan::Vehicle>(*this, type);
}

FieldCharacters::~FieldCharacters() = default;

void FieldCharacters::ResetAll() {
  Party->Reset();
  for (auto& v : Vehicles) v->Reset();
  Settings = {};
}

int32_t FieldCharacters::EncounterSteps() const {
  if (map_.EncounterStepsOverride != -1) return map_.EncounterStepsOverride;
  const MapInfo* entry = MapTree ? MapTree->FindById(Party->MapId) : nullptr;
  return entry ? entry->EncounterSteps : 0;
}

// A vehicle whose start map is 0 is on no map at all, whatever the party's map.
bool FieldCharacters::VehicleHere(const Character& vehicle) const {
  return vehicle.MapId > 0 && vehicle.MapId == Party->MapId;
}

int32_t FieldCharacters::CharacterCount() const {
  int32_t n = static_cast<int32_t>(map_.Events.size()) + 1;
  for (const auto& v : Vehicles) n += VehicleHere(*v);
  return n;
}

Character* FieldCharacters::CharacterAt(int32_t i) const {
  if (i < 0) return nullptr;
  const size_t events = map_.Events.size();
  if (static_cast<size_t>(i) < events)
    return dynamic_cast<Character*>(map_.Events[static_cast<size_t>(i)].get());
  int32_t k = i - static_cast<int32_t>(events);
  if (k == 0) return Party.get();
  for (const auto& v : Vehicles)
    if (VehicleHere(*v) && --k == 0) return v.get();
  return nullptr;
}

const Character& FieldCharacters::Hero() const { return *Party; }

int32_t FieldCharacters::AnimationCounter() const { return System ? System->FrameCount : 0; }

bool FieldCharacters::WalkThroughHeld() const { return TestPlay && Input && Input->IsHeld(liControl); }

bool FieldCharacters::PageConditionHolds(const EventPageCondition& c) const {
  using C = EventPageCondition;
  if (c.Flags & (C::kSwitchA | C::kSwitchB | C::kVariable)) {
    if (!System) return false;
    if ((c.Flags & C::kSwitchA) && !System->GetSwitch(c.SwitchA)) return false;
    if ((c.Flags & C::kSwitchB) && !System->GetSwitch(c.SwitchB)) return false;
    if (c.Flags & C::kVariable) {
      const int32_t v = System->GetVariable(c.VariableId), w = c.VariableValue;
      // An operator the editor never writes does not fail the condition.
      switch (c.CompareOp) {
        case 0: if (v != w) return false; break;
        case 1: if (v < w) return false; break;
        case 2: if (v > w) return false; break;
        case 3: if (v <= w) return false; break;
        case 4: if (v >= w) return false; break;
        case 5: if (v == w) return false; break;
        default: break;
      }
    }
  }
  if (c.Flags & (C::kItem | C::kHero | C::kTimer1 | C::kTimer2)) {
    if (!Members) return false;
    if ((c.Flags & C::kItem) && !Members->HasItem(c.ItemId)) return false;
    if ((c.Flags & C::kHero) && !Members->IsMember(c.HeroId)) return false;
    if ((c.Flags & C::kTimer1) && Members->TimerSeconds(0) > c.Timer1Seconds) return false;
    if ((c.Flags & C::kTimer2) && Members->TimerSeconds(1) > c.Timer2Seconds) return false;
  }
  return true;
}

bool FieldCharacters::MessageKeepsEventsRunning() const {
  return System && System->MessageKeepsEventsRunning;
}

bool FieldCharacters::MenuAllowed() const { return !System || System->MenuAllowed; }

void FieldCharacters::SetSwitch(int32_t id, bool on) {
  if (System) System->SetSwitch(id, on);
}

void FieldCharacters::PlaySound(const MoveCommand& command) {
  if (!System) return;
  SoundRecord sound;
  sound.Name = command.SoundName;
  sound.Volume = command.Volume;
  sound.Tempo = command.Tempo;
  sound.Balance = command.Balance;
  System->PlaySound(sound);
}

void FieldCharacters::PlayMapMusic(int32_t mapId, bool aboard) {
  if (!MapTree || !System) return;
  // Mode 1 keeps what plays; mode 2 plays the deciding entry's music, or keeps it for when the
  // party leaves its vehicle; no deciding entry leaves the music as it was.
  const MapInfo* entry = MapTree->MusicEntry(mapId);
  if (!entry || entry->MusicMode != MapInfo::kMusicPlay) return;
  if (aboard) System->FieldMusic = entry->Music;
  else System->PlayMusic(entry->Music);
}

void FieldCharacters::SaveFieldMusic() {
  if (System) System->FieldMusic = System->CurrentMusic;
}

void FieldCharacters::PlayVehicleMusic(int32_t vehicleType) {
  if (System && vehicleType >= 1 && vehicleType <= 3)
    System->PlaySystemMusic(SystemRecord::Vehicle1Music + vehicleType - 1);
}

void FieldCharacters::ResumeFieldMusic() {
  if (!System) return;
  MusicRecord music = System->FieldMusic;
  music.FadeIn = 0;
  System->PlayMusic(music);
}

bool FieldCharacters::OpenMenu() {
  if (!MenuSceneExists || !System) {
    Log::WarnOnce("field:menu", "the menu is not available yet; the menu call is ignored");
    return false;
  }
  System->CurrentScene = kSceneMenu;
  System->PlaySystemSound(SystemRecord::DecisionSound);
  return true;
}

bool FieldCharacters::StartBattle(const EncounterBattle& battle) {
  LastEncounter = battle;
  ++EncountersRequested;
  Log::Info("random encounter: troop " + std::to_string(battle.TroopId) + ", terrain " +
            std::to_string(battle.TerrainId) + (battle.FirstStrike ? ", first strike" : "") +
            " (no battle scene yet; the field carries on)");
  return false;
}

bool FieldCharacters::InBattleScene() const { return System && System->CurrentScene == kSceneBattle; }

void FieldCharacters::LoadCurrentMap() {
  CharSetGraphic->ClearUse();
  map_.LoadCurrentMap(true);
  CharSetGraphic->Transparent = true;
  // The sets this map shows stay cached; the purge frees the others beyond the cache's floor.
  for (int32_t i = 0, n = CharacterCount(); i < n; ++i)
    if (const Character* c = CharacterAt(i); c && !c->SpriteName.empty())
      CharSetGraphic->Request(c->SpriteName, false);
  for (const auto& v : Vehicles)
    if (!v->SpriteName.empty()) CharSetGraphic->Request(v->SpriteName, false);
  CharSetGraphic->Purge();
}

void FieldCharacters::OnPartyStep() {
  if (!Members) return;
  Members->CountStep();
  for (int slot = 0; slot < Members->MemberCount(); ++slot)
    if (veskan::Hero* hero = Members->Member(slot)) hero->StepConditionEffects();
}

bool FieldCharacters::LeaderSprite(std::string& name, int32_t& index, int32_t& transparency) const {
  if (Members) {
    const veskan::Hero* leader = Members->MemberCount() > 0 ? Members->Member(0) : nullptr;
    if (!leader) return false;
    name = leader->CharacterFile();
    index = leader->CharacterIndex();
    transparency = leader->CharacterTransparent() ? 3 : 0;
    return true;
  }
  // Until the party's members exist, the database's first starting hero leads.
  if (!Data || Data->System.InitialPartySize() == 0) return false;
  const HeroRecord* hero = Data->Heroes.FindById(Data->System.InitialPartyAt(0));
  if (!hero) return false;
  name = hero->CharSet;
  index = hero->CharIndex;
  transparency = hero->CharTransparent ? 3 : 0;
  return true;
}

// --- The party's character

int32_t PartyCharacter::PanSpeedTable(int32_t speed) { return kPanSpeedTable[ClampSpeed(speed)]; }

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
  if (Vehicle < kNoVehicle || Vehicle > Vehicle::kAirship) Vehicle = kNoVehicle;
  if (Vehicle == kNoVehicle) Aboard = Boarding = false;
}

void PartyCharacter::PrepareForSave(int32_t mapSaveCount, int32_t databaseSaveCount) {
  MapSaveCount = mapSaveCount;
  DatabaseSaveCount = databaseSaveCount;
}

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
  Character::SetSprite(name, index);
  Transparency = transparency;
}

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
  const int32_t oldMap = MapId;
  Character::MoveTo(mapId, x, y);
  EncounterProgress = 0;
  MenuRequested = false;
  if (Aboard)
    if (veskan::Vehicle* v = RiddenVehicle()) v->MoveTo(mapId, x, y);
  GameMap& map = Map();
  if (mapId == oldMap) {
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
  if (Aboard || Hidden) return;
  Character::Draw(board);
}

// --- Moving and the view

void PartyCharacter::AdvanceMove(int32_t amount) {
  const bool wasJumping = Jumping;
  Character::AdvanceMove(amount);
  if (PanFollow) FollowWithView(amount, wasJumping);
  if (!ForcedRouteActive && Remaining == 0) {
    TouchEventsHere(1, false);
    TouchEventsHere(2, false);
  }
}

void PartyCharacter::FollowWithView(int32_t amount, bool afterJump) {
  GameMap& map = Map();
  int64_t l = int64_t{X} * 256 - map.ViewX - PanX;
  int64_t o = int64_t{Y} * 256 - map.ViewY - PanY;
  // On a repeating map the nearer copy of the party decides.
  if (map.LoopsHorizontally() && map.Width() > 0) {
    const int64_t w = int64_t{map.Width()} * 256;
    l = FloorMod(l + w / 2, w) - w / 2;
  }
  if (map.LoopsVertically() && map.Height() > 0) {
    const int64_t h = int64_t{map.Height()} * 256;
    o = FloorMod(o + h / 2, h) - h / 2;
  }
  if (afterJump) {
    const int64_t a = amount;
    if (o > 0 && JumpFromY < Y) map.ScrollDown(ClampToInt32(a * (int64_t{Y} - JumpFromY)));
    if (l < 0 && X < JumpFromX) map.ScrollLeft(ClampToInt32(a * (int64_t{JumpFromX} - X)));
    if (l > 0 && JumpFromX < X) map.ScrollRight(ClampToInt32(a * (int64_t{X} - JumpFromX)));
    if (o < 0 && Y < JumpFromY) map.ScrollUp(ClampToInt32(a * (int64_t{JumpFromY} - Y)));
    if (!Jumping) {
      // The arc's scrolling leaves the view between tiles; the end of the jump snaps it back.
      map.SetViewX(ClampToInt32(RoundHalfEven(map.ViewX / 256.0) * 256));
      map.SetViewY(ClampToInt32(RoundHalfEven(map.ViewY / 256.0) * 256));
    }
    return;
  }
  const int dx = DeltaX(Direction), dy = DeltaY(Direction);
  if (dx > 0 && l > 0) map.ScrollRight(amount);
  if (dx < 0 && l < 0) map.ScrollLeft(amount);
  if (dy < 0 && o < 0) map.ScrollUp(amount);
  if (dy > 0 && o > 0) map.ScrollDown(amount);
}

void PartyCharacter::UpdatePan() {
  GameMap& map = Map();
  const int64_t speed = std::max(PanSpeed, 1);
  if (PanTargetX < PanX) {
    const int32_t v = static_cast<int32_t>(std::max<int64_t>(int64_t{PanX} - speed, PanTargetX));
    if (map.ScrollRight(ClampToInt32(int64_t{PanX} - v))) PanX = v;
  } else if (PanX < PanTargetX) {
    const int32_t v = static_cast<int32_t>(std::min<int64_t>(int64_t{PanX} + speed, PanTargetX));
    if (map.ScrollLeft(ClampToInt32(int64_t{v} - PanX))) PanX = v;
  }
  if (PanTargetY < PanY) {
    const int32_t v = static_cast<int32_t>(std::max<int64_t>(int64_t{PanY} - speed, PanTargetY));
    if (map.ScrollDown(ClampToInt32(int64_t{PanY} - v))) PanY = v;
  } else if (PanY < PanTargetY) {
    const int32_t v = static_cast<int32_t>(std::min<int64_t>(int64_t{PanY} + speed, PanTargetY));
    if (map.ScrollUp(ClampToInt32(int64_t{v} - PanY))) PanY = v;
  }
}

void PartyCharacter::PanScreen(int direction, int32_t tiles, int32_t speed) {
  const int64_t d = int64_t{tiles} * 256;
  switch (direction) {
    case kUp:
      PanTargetY = ClampToInt32(PanTargetY + d);
      break;
    case kRight:
      PanTargetX = ClampToInt32(PanTargetX - d);
      break;
    case kDown:
      PanTargetY = ClampToInt32(PanTargetY - d);
      break;
    case kLeft:
      PanTargetX = ClampToInt32(PanTargetX + d);
      break;
    default:
      break;
  }
  PanSpeed = PanSpeedTable(speed);
}

void PartyCharacter::ResetPan(int32_t speed) {
  PanTargetX = kPanHomeX;
  PanTargetY = kPanHomeY;
  PanSpeed = PanSpeedTable(speed);
}

int32_t PartyCharacter::PanFramesLeft() const {
  const int64_t speed = std::max(PanSpeed, 1);
  const int64_t fx = (std::llabs(int64_t{PanTargetX} - PanX) + speed - 1) / speed;
  const int64_t fy = (std::llabs(int64_t{PanTargetY} - PanY) + speed - 1) / speed;
  return ClampToInt32(std::max(fx, fy));
}

namespace {

// Map units the view can still scroll on one axis toward `sign` (+1 right or down, -1 left or
// up), as the view's clamping allows; `size` in map units, `screen` the screen's extent.
int64_t ViewRoom(int64_t view, int64_t size, int64_t screen, bool loops, int sign, int64_t wanted) {
  if (loops) return wanted;
  const int64_t farthest = sign > 0 ? size - screen : std::min<int64_t>(0, size - screen);
  return std::max<int64_t>(0, sign > 0 ? farthest - view : view - farthest);
}

int64_t PanAxisFrames(int64_t pan, int64_t target, int64_t speed, int64_t view, int64_t size, int64_t screen,
                      bool loops) {
  const int64_t wanted = std::llabs(target - pan);
  // A falling pan offset scrolls the view forward (right or down).
  const int64_t room = ViewRoom(view, size, screen, loops, target < pan ? 1 : -1, wanted);
  return (std::min(wanted, room) + speed - 1) / speed;
}

}  // namespace

int32_t PartyCharacter::PanFramesUntilStopped() const {
  const GameMap& map = Map();
  const int64_t speed = std::max(PanSpeed, 1);
  const int64_t fx = PanAxisFrames(PanX, PanTargetX, speed, map.ViewX, int64_t{map.Width()} * 256,
                                   GameMap::kScreenWidthUnits, map.LoopsHorizontally());
  const int64_t fy = PanAxisFrames(PanY, PanTargetY, speed, map.ViewY, int64_t{map.Height()} * 256,
                                   GameMap::kScreenHeightUnits, map.LoopsVertically());
  return ClampToInt32(std::max(fx, fy));
}

// --- One frame

void PartyCharacter::Update() {
  Character::Update();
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
  if (StepAirship()) return;
  RunRoute(ForcedRoute, ForcedRouteIndex, true);
  if (field_.EventRunning()) {
    MenuRequested = false;
    return;
  }
  if (Running || ForcedRouteActive || field_.MessageVisible()) return;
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
  TouchEventsHere(2, false);
  if (field_.EventStartPending()) return;
  WalkFromInput();
}

void PartyCharacter::WalkFromInput() {
  const MultiInput* input = field_.Input;
  const int direction = input ? DirectionOfInput(input->Direction) : -1;
  if (direction >= 0) {
    Through = RouteThrough || field_.WalkThroughHeld();
    Move(direction);
    Through = RouteThrough;
  }
  if (Stepping()) {
    field_.OnPartyStep();
    EncounterStep();
    return;
  }
  if (direction >= 0) {
    TouchEventsAhead(1, false);
    TouchEventsAhead(2, false);
  }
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
    EncounterPending = false;
    any = true;
  }
  return any;
}

bool PartyCharacter::TouchEventsHere(int trigger, bool byKey) {
  if (InAirship()) return false;
  return StartEventsAt(X, Y, trigger, byKey, false);
}

bool PartyCharacter::TouchEventsAhead(int trigger, bool byKey) {
  if (InAirship()) return false;
  const GameMap& map = Map();
  const int dx = DeltaX(Direction), dy = DeltaY(Direction);
  int64_t x = X, y = Y;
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
  const int32_t rate = TerrainById(field_.Data, TerrainId()).EncounterRate;
  EncounterProgress = ClampToInt32(int64_t{EncounterProgress} + rate);
  if (EncounterDue(rate, EncounterProgress, steps, field_.Random())) {
    EncounterProgress = 0;
    EncounterPending = true;
  }
}

void PartyCharacter::StartEncounterBattle() {
  EncounterPending = false;
  if (!field_.MapTree) return;
  const InheritedMapSettings& s = field_.Settings;
  const std::optional<EncounterBattle> battle =
      ChooseEncounterBattle(*field_.MapTree, field_.Data, MapId, X, Y, TerrainId(), s.BattleBackground,
                            s.BattleBackgroundTerrain, field_.Random());
  if (battle) field_.StartBattle(*battle);
}

// --- Vehicles

bool PartyCharacter::BoardOrLeave() {
  GameMap& map = Map();
  if (Direction >= 4) Direction = Facing;
  // The passage tables below know the four straight directions only.
  if (Direction >= 4) return false;
  const int64_t fx = map.WrapX(int64_t{X} + DeltaX(Direction)),
                fy = map.WrapY(int64_t{Y} + DeltaY(Direction));
  static constexpr int kEnterBit[4] = {0, 1, 3, 2};
  static constexpr int kLeaveBit[4] = {3, 2, 0, 1};
  if (Aboard && Vehicle == Vehicle::kAirship) {
    veskan::Vehicle& airship = field_.Vehicle(Vehicle::kAirship);
    if (airship.AscentCount > 0 || airship.DescentCount > 0) return false;
    Direction = Facing = kLeft;
    airship.DescentCount = Vehicle::kAscentStart;
    return true;
  }
  if (Aboard) {
    veskan::Vehicle* vehicle = RiddenVehicle();
    if (!vehicle || !map.IsOnMap(fx, fy)) return false;
    if (!map.IsPassable(static_cast<int32_t>(fx), static_cast<int32_t>(fy), 0, kEnterBit[Direction]))
      return false;
    for (int32_t i = 0, n = field_.CharacterCount(); i < n; ++i) {
      const Character* e = field_.CharacterAt(i);
      if (e && e->Id > 0 && e->Active && e->HasActivePage() && e->DrawLayer == kLayerSame && e->X == fx &&
          e->Y == fy)
        return false;
    }
    vehicle->FaceLeft();
    Aboard = false;
    Leaving = true;
    Speed = ClampSpeed(SavedSpeed);
    Through = true;
    Move(Direction);
    Through = RouteThrough;
    Vehicle = kNoVehicle;
    field_.ResumeFieldMusic();
    return true;
  }
  veskan::Vehicle& airship = field_.Vehicle(Vehicle::kAirship);
  if (SharesStillTileWith(airship)) {
    Vehicle = Vehicle::kAirship;
    Aboard = true;
    Direction = Facing = kLeft;
    airship.AscentCount = Vehicle::kAscentStart;
    Flying = airship.Flying = true;
    SavedSpeed = Speed;
    Speed = airship.Speed;
    field_.SaveFieldMusic();
    field_.PlayVehicleMusic(Vehicle::kAirship);
    return true;
  }
  if (!map.IsPassable(X, Y, 0, kLeaveBit[Direction])) return false;
  veskan::Vehicle* target = nullptr;
  for (int32_t type : {Vehicle::kShip, Vehicle::kBoat}) {
    veskan::Vehicle& v = field_.Vehicle(type);
    if (v.MapId == MapId && v.X == fx && v.Y == fy) {
      target = &v;
      break;
    }
  }
  if (!target) return false;
  Through = true;
  Move(Direction);
  Through = Hidden || RouteThrough;
  Boarding = true;
  // The vehicle boarded is the one followed once aboard.
  Vehicle = target->VehicleType;
  SavedSpeed = Speed;
  field_.SaveFieldMusic();
  field_.PlayVehicleMusic(target->VehicleType);
  return true;
}

bool PartyCharacter::StepAirship() {
  if (!Flying) return false;
  veskan::Vehicle& airship = field_.Vehicle(Vehicle::kAirship);
  if (airship.AscentCount > 0) {
    airship.AscentCount = std::max(airship.AscentCount - Vehicle::kAscentStep, 0);
    return true;
  }
  if (airship.DescentCount <= 0) return false;
  airship.DescentCount = std::max(airship.DescentCount - Vehicle::kAscentStep, 0);
  if (airship.DescentCount > 0) return true;
  if (!CanLandAirship()) {
    airship.AscentCount = Vehicle::kAscentStart;
    return true;
  }
  Aboard = false;
  Direction = Facing = kDown;
  Vehicle = kNoVehicle;
  Speed = ClampSpeed(SavedSpeed);
  Flying = airship.Flying = false;
  airship.FaceLeft();
  field_.ResumeFieldMusic();
  return true;
}

bool PartyCharacter::CanLandAirship() const {
  const GameMap& map = Map();
  if (!TerrainById(field_.Data, TerrainId()).AirshipLands) return false;
  for (int32_t i = 0, n = field_.CharacterCount(); i < n; ++i) {
    const Character* c = field_.CharacterAt(i);
    if (!c || c->X != X || c->Y != Y) continue;
    if (c->Id > 0 && c->Active && c->HasActivePage()) return false;
  }
  for (int32_t type : {Vehicle::kBoat, Vehicle::kShip}) {
    const veskan::Vehicle& v = field_.Vehicle(type);
    if (v.MapId == MapId && v.X == X && v.Y == Y) return false;
  }
  return (map.UpperPassage(map.UpperTileAt(X, Y)) & 0x0F) && (map.LowerPassage(map.LowerTileAt(X, Y)) & 0x0F);
}

void PartyCharacter::LeaveVehicle() {
  if (!Aboard) return;
  veskan::Vehicle* vehicle = RiddenVehicle();
  if (vehicle) {
    vehicle->DescentCount = 0;
    vehicle->FaceLeft();
    vehicle->Flying = false;
  }
  Aboard = false;
  Vehicle = kNoVehicle;
  Speed = ClampSpeed(SavedSpeed);
  Flying = false;
  field_.ResumeFieldMusic();
}

}  // namespace veskan
