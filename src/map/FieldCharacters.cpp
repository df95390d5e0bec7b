/*
 * Answers what the map's characters ask of the rest of the game, and owns the party, the three
 * vehicles and the character set cache they share. System, Members, Data, MapTree and Input may be
 * null and are tested before use, so a missing part gives a plain default instead of a crash.
 * CharacterCount and CharacterAt share one numbering: the map's events, then the party, then the
 * vehicles standing on the party's map. RefreshPages makes the events choose their pages, and
 * PageConditionHolds answers for one page's condition.
 */
#include "map/FieldCharacters.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "base/Log.h"
#include "data/Database.h"
#include "data/MapTree.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/CharSetGraphic.h"
#include "input/MultiInput.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "map/PartyCharacter.h"

namespace veskan {
namespace {

// Values of System->CurrentScene: OpenMenu writes the first and InBattleScene compares with the
// second, so both must agree with the scene numbers used elsewhere.
constexpr uint8_t kSceneMenu = 1, kSceneBattle = 2;

}  // namespace

// The party and the vehicles receive this object as their host while it is still under
// construction, so a derived class's overrides are not in force during their constructors.
FieldCharacters::FieldCharacters(GameMap& map, veskan::Random& random)
    : CharSetGraphic(std::make_unique<veskan::CharSetGraphic>()), map_(map), random_(random) {
  Party = std::make_unique<PartyCharacter>(*this);
  // Types count from 1 and the array from 0: type 3 goes to slot 2, where Vehicle(3) looks for it.
  for (int32_t type = 1; type <= 3; ++type)
    Vehicles[static_cast<size_t>(type - 1)] = std::make_unique<veskan::Vehicle>(*this, type);
}

// Defined here because the unique_ptr members need their complete types to delete them, and the
// header only declares PartyCharacter.
FieldCharacters::~FieldCharacters() = default;

void FieldCharacters::ResetAll() {
  Party->Reset();
  for (auto& v : Vehicles) v->Reset();
  Settings = {};
}

// An override of 0 is a real setting; only -1 hands the question to the map tree. A map without an
// entry there gives 0.
int32_t FieldCharacters::EncounterSteps() const {
  if (map_.EncounterStepsOverride != -1) return map_.EncounterStepsOverride;
  const MapInfo* entry = MapTree ? MapTree->FindById(Party->MapId) : nullptr;
  return entry ? entry->EncounterSteps : 0;
}

// A vehicle whose start map is 0 is on no map at all, whatever the party's map.
bool FieldCharacters::VehicleHere(const Character& vehicle) const {
  return vehicle.MapId > 0 && vehicle.MapId == Party->MapId;
}

// With 5 events and one vehicle on the party's map this is 5 + 1 + 1 = 7. The number changes when
// a vehicle or the party changes maps.
int32_t FieldCharacters::CharacterCount() const {
  int32_t n = static_cast<int32_t>(map_.Events.size()) + 1;
  for (const auto& v : Vehicles) n += VehicleHere(*v);
  return n;
}

// Null for an index out of range, and also for an event entry that is not a Character, since the
// cast then fails.
Character* FieldCharacters::CharacterAt(int32_t i) const {
  if (i < 0) return nullptr;
  const size_t events = map_.Events.size();
  if (static_cast<size_t>(i) < events)
    return dynamic_cast<Character*>(map_.Events[static_cast<size_t>(i)].get());
  // With 5 events, index 5 gives k = 0, the party, and index 6 gives k = 1, the first vehicle
  // present. The test for presence comes before the decrement, so a vehicle elsewhere uses up no
  // number.
  int32_t k = i - static_cast<int32_t>(events);
  if (k == 0) return Party.get();
  for (const auto& v : Vehicles)
    if (VehicleHere(*v) && --k == 0) return v.get();
  return nullptr;
}

const Character& FieldCharacters::Hero() const { return *Party; }

int32_t FieldCharacters::AnimationCounter() const { return System ? System->FrameCount : 0; }

bool FieldCharacters::WalkThroughHeld() const { return TestPlay && Input && Input->IsHeld(liControl); }

// Each flagged part must hold, and a page without flags holds even with System and Members null. A
// null one fails only the pages that flag something read from it.
bool FieldCharacters::PageConditionHolds(const EventPageCondition& c) const {
  using C = EventPageCondition;
  if (c.Flags & (C::kSwitchA | C::kSwitchB | C::kVariable)) {
    if (!System) return false;
    if ((c.Flags & C::kSwitchA) && !System->GetSwitch(c.SwitchA)) return false;
    if ((c.Flags & C::kSwitchB) && !System->GetSwitch(c.SwitchB)) return false;
    if (c.Flags & C::kVariable) {
      // Each case tests the opposite of its comparison and fails on it. With operator 1 and value
      // 5, a variable of 5 passes and 4 fails.
      const int32_t v = System->GetVariable(c.VariableId), w = c.VariableValue;
      // An operator the editor never writes does not fail the condition.
      switch (c.CompareOp) {
        case 0:
          if (v != w) return false;
          break;
        case 1:
          if (v < w) return false;
          break;
        case 2:
          if (v > w) return false;
          break;
        case 3:
          if (v <= w) return false;
          break;
        case 4:
          if (v >= w) return false;
          break;
        case 5:
          if (v == w) return false;
          break;
        default:
          break;
      }
    }
  }
  if (c.Flags & (C::kItem | C::kHero | C::kTimer1 | C::kTimer2)) {
    if (!Members) return false;
    if ((c.Flags & C::kItem) && !Members->HasItem(c.ItemId)) return false;
    if ((c.Flags & C::kHero) && !Members->IsMember(c.HeroId)) return false;
    // A timer condition holds at or below its limit: for a limit of 10 seconds, 10 passes and 11
    // fails.
    if ((c.Flags & C::kTimer1) && Members->TimerSeconds(0) > c.Timer1Seconds) return false;
    if ((c.Flags & C::kTimer2) && Members->TimerSeconds(1) > c.Timer2Seconds) return false;
  }
  return true;
}

void FieldCharacters::RefreshPages() {
  if (pageInputs_.Unchanged(map_.Events, System, Members)) return;
  ++PageRefreshes;
  for (const auto& c : map_.Events)
    if (MapEvent* e = c->AsEvent()) e->SelectPage();
  pageInputs_.Remember(map_.Events);
}

// Each key packs two numbers into 64 bits, the more important one in the high half. Adding
// INT32_MIN before the unsigned cast keeps negative coordinates in order: -1 becomes 0x7FFFFFFF
// and 0 becomes 0x80000000.
void FieldCharacters::SortForDrawing(std::vector<MapCharacter*>& list) const {
  drawKeys_.clear();
  uint32_t order = 0;
  for (MapCharacter* c : list)
    drawKeys_.push_back({int64_t{c->Layer()} << 32 | uint32_t(int64_t{c->ScreenY()} + INT32_MIN),
                         int64_t{c->IsParty()} << 32 | uint32_t(int64_t{c->ScreenX()} + INT32_MIN), order++,
                         c});
  std::sort(drawKeys_.begin(), drawKeys_.end(), [](const DrawKey& a, const DrawKey& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.then != b.then) return a.then < b.then;
    // std::sort may swap equal elements, so the position in the list settles ties and characters
    // on one spot do not flicker.
    return a.order < b.order;
  });
  for (size_t i = 0; i < list.size(); ++i) list[i] = drawKeys_[i].character;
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
  // While aboard, the piece is only stored, and ResumeFieldMusic plays it later.
  if (aboard)
    System->FieldMusic = entry->Music;
  else
    System->PlayMusic(entry->Music);
}

void FieldCharacters::SaveFieldMusic() {
  if (System) System->FieldMusic = System->CurrentMusic;
}

// The three pieces have consecutive numbers, so type 2 plays Vehicle1Music + 1. Other types play
// nothing.
void FieldCharacters::PlayVehicleMusic(int32_t vehicleType) {
  if (System && vehicleType >= 1 && vehicleType <= 3)
    System->PlaySystemMusic(SystemRecord::Vehicle1Music + vehicleType - 1);
}

void FieldCharacters::ResumeFieldMusic() {
  if (!System) return;
  // A copy, so that dropping the fade-in leaves the stored record as it was.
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

// Only records and logs the battle; false tells the caller that the scene has not changed.
bool FieldCharacters::StartBattle(const EncounterBattle& battle) {
  LastEncounter = battle;
  ++EncountersRequested;
  Log::Info("random encounter: troop " + std::to_string(battle.TroopId) + ", terrain " +
            std::to_string(battle.TerrainId) + (battle.FirstStrike ? ", first strike" : "") +
            " (no battle scene yet; the field carries on)");
  return false;
}

bool FieldCharacters::InBattleScene() const { return System && System->CurrentScene == kSceneBattle; }

// The use marks are cleared first and the purge comes last, so that the requests in between mark
// what has to stay.
void FieldCharacters::LoadCurrentMap() {
  CharSetGraphic->ClearUse();
  map_.LoadCurrentMap(true);
  CharSetGraphic->Transparent = true;
  // The sets this map shows stay cached; the purge frees the others beyond the cache's floor.
  for (int32_t i = 0, n = CharacterCount(); i < n; ++i)
    if (const Character* c = CharacterAt(i); c && !c->SpriteName.empty())
      CharSetGraphic->Request(c->SpriteName, false);
  // CharacterAt leaves out vehicles on other maps, so their sets are requested here.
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

// On false the three outputs are left untouched. A party that exists but is empty gives false and
// does not fall back to the database.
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

}  // namespace veskan
