/*
 * Runs the map one frame at a time and draws it. Update steps the common events, characters,
 * message window, timers, effects, pictures and main interpreter in a fixed order and then carries
 * out a requested teleport; Draw places the characters between two passes of tiles. The characters
 * put their questions to the scene through SceneCharacters, and the map reports each scroll of its
 * view through EffectsFollowView. Teleports are only noted when asked for and performed late in
 * the frame. A change of scene is made by writing CurrentScene, which Update checks near its end.
 */
#include "map/FieldScene.h"

#include <algorithm>

#include "audio/AudioCalls.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SceneRequests.h"
#include "game/SystemState.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/Display.h"
#include "graphics/Panorama.h"
#include "graphics/Picture.h"
#include "graphics/ScreenEffects.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "map/CommonEvents.h"
#include "map/Encounter.h"
#include "map/EventRunner.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapCharacter.h"
#include "map/MapEvent.h"
#include "map/PartyCharacter.h"

namespace veskan {
namespace {

// Bit of a tile's passage value that moves the tile to the second drawing pass, above the
// characters on the party's level.
constexpr int kStarBit = 0x10;

// The field's characters, whose questions the scene answers.
class SceneCharacters : public FieldCharacters {
 public:
  // Runs while the scene itself is still being constructed, so it may only store the reference and
  // must not ask the scene anything.
  SceneCharacters(FieldScene& scene, GameMap& map, veskan::Random& random)
      : FieldCharacters(map, random), scene_(scene) {}

  bool EventRunning() const override { return scene_.EventRunning(); }
  bool MessageVisible() const override { return scene_.MessageVisible(); }
  bool EventStartPending() const override { return scene_.EventStartPending(); }
  GameContext* Game() const override { return &scene_.Context(); }
  bool StartBattle(const EncounterBattle& battle) override { return scene_.StartEncounterBattle(battle); }
  void ApplyScreenColor(Sheet& sheet) const override {
    if (const ScreenEffects* screen = scene_.Context().Screen) screen->ApplyScreenColor(sheet);
  }
  void DrawVehicleShadow(ScreenBoard& board, int x, int y, int strength) const override {
    if (System) System->SystemGraphic().DrawVehicleShadow(board, x, y, strength);
  }
  // The battle request goes through the base, which records and logs it.
  bool RecordEncounter(const EncounterBattle& battle) { return FieldCharacters::StartBattle(battle); }

 private:
  // The scene owns the world that holds these characters, so the reference outlives its use.
  FieldScene& scene_;
};

}  // namespace

// The weather's phase and the map-fixed pictures keep to the map as its view scrolls.
class FieldScene::EffectsFollowView : public ViewFollower {
 public:
  explicit EffectsFollowView(GameContext& context) : context_(context) {}
  // Turns signed distances into calls by direction with positive amounts: a dx of -16 becomes
  // ScrollLeft(16), and 0 calls nothing. The context is read on each move, so effects or pictures
  // installed later are followed too.
  void ViewMoved(int32_t dx, int32_t dy) override {
    ScreenEffects* screen = context_.Screen;
    Pictures* pictures = context_.Pictures;
    if (dx > 0) {
      if (screen) screen->ScrollRight(dx);
      if (pictures) pictures->ScrollRight(dx);
    } else if (dx < 0) {
      if (screen) screen->ScrollLeft(-dx);
      if (pictures) pictures->ScrollLeft(-dx);
    }
    if (dy > 0) {
      if (screen) screen->ScrollDown(dy);
      if (pictures) pictures->ScrollDown(dy);
    } else if (dy < 0) {
      if (screen) screen->ScrollUp(-dy);
      if (pictures) pictures->ScrollUp(-dy);
    }
  }

 private:
  GameContext& context_;
};

FieldScene::FieldScene(GameContext& context, std::unique_ptr<FieldWorld> world)
    : Scene(context), world_(std::move(world)), viewFollower_(std::make_unique<EffectsFollowView>(context)) {
  // The parameter is empty once moved from, so the world has to be reached through world_ from
  // here on.
  world_->UseCharacters(std::make_unique<SceneCharacters>(*this, *world_->Map, world_->Random()));
  // The map gets a bare pointer while viewFollower_ keeps ownership, so the follower must not be
  // replaced without telling the map.
  world_->Map->ViewFollower = viewFollower_.get();
}

FieldScene::~FieldScene() = default;

// Clearing Started makes the next Update fade in again, and clearing the request keeps an old
// teleport from moving the party after the reset.
void FieldScene::Reset() {
  Scene::Reset();
  Started = false;
  TeleportPending = false;
  TeleportMapId = TeleportX = TeleportY = TeleportDirection = 0;
}

void FieldScene::TransitionCentre(int& x, int& y) const {
  const PartyCharacter& party = *world_->Characters->Party;
  x = party.ScreenX();
  // Half a 16-pixel tile above the party's ScreenY: 136 gives 128.
  y = party.ScreenY() - 8;
}

// --- One frame

void FieldScene::Update() {
  // True only on the first frame after a reset or after leaving for another scene, since both
  // clear Started.
  if (!Started) {
    FadeIn(10);
    Started = true;
  }
  FieldCharacters& characters = *world_->Characters;
  characters.Shake[0] = ShakeX;
  characters.Shake[1] = ShakeY;
  // Asked again each frame, so a menu scene registered later is noticed.
  characters.MenuSceneExists = Context().Scene(scMenu) != nullptr;
  CloseFinishedMessage();
  // The flags are cleared before the common events step, so one that is raised during that step
  // still counts in UpdateCharacters.
  ClearUpdatedFlags();
  StepCommonEvents();
  UpdateCharacters();
  UpdateMessageWindow();
  UpdateTimers();
  UpdateScreenEffects();
  UpdatePictures();
  RunMainInterpreter();
  world_->Panorama->Update();
  // Comes after the interpreter, so a teleport its commands request is normally carried out in the
  // same frame.
  PerformTeleport();
  PrefetchNearbyMap();
  MarkLastClosingFrame();
  // Any step above may have chosen another scene. The field then fades out, and Started is cleared
  // so that it fades in on return.
  if (Context().System->CurrentScene != scField) {
    FadeOut(10);
    Started = false;
    return;
  }
  CheckDebugKey();
}

// Called before the window's own update, so it sees the closing step as the previous update left
// it.
void FieldScene::CloseFinishedMessage() {
  if (messageWindow_ && messageWindow_->ClosingStep() > 0) messageWindow_->ClearStaysOpen();
}

void FieldScene::UpdateMessageWindow() {
  if (messageWindow_) messageWindow_->Update();
}

void FieldScene::MarkLastClosingFrame() {
  // Under lag the last frame of the window's closing would be skipped and the window seen to hang.
  if (messageWindow_ && messageWindow_->ClosingStep() == 7) DrawUnderLag = true;
}

void FieldScene::UpdateTimers() {
  // On the map a timer that runs out only stops; the battle is what it ends.
  if (Party* party = Context().Party) party->UpdateTimers();
}

bool FieldScene::EventRunning() const {
  const EventRunner* events = Context().MainEvents;
  return events && events->IsRunning();
}

// Common events are asked first; otherwise one started map event is enough. Inside the loop c is a
// map character and hides the context of the same name.
bool FieldScene::EventStartPending() const {
  const GameContext& c = Context();
  if (c.CommonEvents && c.CommonEvents->ReadyAutorun()) return true;
  for (const auto& c : world_->Map->Events)
    if (const MapEvent* e = c->AsEvent(); e && e->Started) return true;
  return false;
}

void FieldScene::StepCommonEvents() {
  if (CommonEvents* common = Context().CommonEvents) common->ParallelSteps();
}

void FieldScene::RunMainInterpreter() {
  if (EventRunner* events = Context().MainEvents) events->RunMainFrame();
}

// The screen effects and the pictures join the frame at these steps, in this order.
void FieldScene::UpdateScreenEffects() {
  ScreenEffects* screen = Context().Screen;
  // Without screen effects the map animation is not advanced either, and the shake keeps its last
  // values.
  if (!screen) return;
  screen->Update();
  mapAnimation_.Update(Context(), *world_);
  // Copied after the update so that Draw shifts the map by this frame's shake.
  ShakeX = screen->ShakeX;
  ShakeY = screen->ShakeY;
}

void FieldScene::UpdatePictures() {
  if (Pictures* pictures = Context().Pictures) pictures->UpdateAll();
}

void FieldScene::ClearUpdatedFlags() {
  const GameMap& map = *world_->Map;
  // Clearing flags cannot change the number of characters, so it is read once; UpdateCharacters
  // asks again on each round because an update might change it.
  for (int32_t i = 0, n = map.CharacterCount(); i < n; ++i) map.CharacterAt(i)->UpdatedThisFrame = false;
}

void FieldScene::UpdateCharacters() {
  const GameMap& map = *world_->Map;
  // A character moved along by another one this frame is not updated twice.
  for (int32_t i = 0; i < map.CharacterCount(); ++i) {
    MapCharacter* c = map.CharacterAt(i);
    if (c->UpdatedThisFrame) continue;
    // Set before the call, so that a character reached again from within its own update already
    // counts as done.
    c->UpdatedThisFrame = true;
    c->Update();
  }
}

// Runs after Update has checked for a change of scene, so going to the debug scene causes no
// fade-out in this frame.
void FieldScene::CheckDebugKey() {
  GameContext& c = Context();
  if (c.Flags.IsTestPlay && c.Scene(scDebug) && c.Input->IsKeyDown(platform::Key::F9))
    c.System->CurrentScene = scDebug;
}

// --- Drawing

void FieldScene::Draw() {
  // Update may have asked for this frame to be drawn despite lag; drawing it now settles that.
  DrawUnderLag = false;
  BuildCharacterLists();
  ScreenBoard& board = Context().Display->ScreenBoard;
  board.Clear();
  const GameMap& map = *world_->Map;
  // Truncating division keeps a negative view (a map smaller than the screen) on the pixel grid.
  const int64_t vx = int64_t{map.ViewX} - 16 * ShakeX;
  const int64_t vy = int64_t{map.ViewY} - 16 * ShakeY;
  // View positions are in sixteenths of a pixel, 256 to a tile. A ViewX of 1000 without shake
  // gives column 3 and offset 14, pixel 62 in all; a ViewX of -100 gives column 0 and offset -6,
  // which puts the map's first column at pixel 6.
  firstColumn_ = static_cast<int>(vx / 256);
  firstRow_ = static_cast<int>(vy / 256);
  offsetX_ = static_cast<int>((vx / 16) % 16);
  offsetY_ = static_cast<int>((vy / 16) % 16);
  // The colour goes into the sheets, so it must be applied before any tile is drawn from them.
  ApplyScreenColorToMap();
  DrawTiles(false);
  for (MapCharacter* c : below_) c->Draw(board);
  // Drawn between the two tile passes, so that star tiles cover these characters and the other
  // tiles lie under them.
  DrawSameLevel();
  DrawTiles(true);
  for (MapCharacter* c : above_) c->Draw(board);
  // The flying airship is above everything on the map.
  if (flyingAirship_) flyingAirship_->Draw(board);
  DrawOverlays();
}

// Sorts the visible events by layer into lists that are emptied and refilled for each drawing.
// They hold bare pointers into the map and the characters, so they must be rebuilt before use once
// either has changed.
void FieldScene::BuildCharacterLists() {
  below_.clear();
  same_.clear();
  above_.clear();
  const GameMap& map = *world_->Map;
  for (const auto& e : map.Events) {
    if (!e->IsVisibleOnScreen()) continue;
    switch (e->Layer()) {
      case MapCharacter::kLayerBelow:
        below_.push_back(e.get());
        break;
      case MapCharacter::kLayerAbove:
        above_.push_back(e.get());
        break;
      default:
        same_.push_back(e.get());
        break;
    }
  }
  const FieldCharacters& characters = *world_->Characters;
  // The party joins without the visibility test that events and vehicles have to pass.
  same_.push_back(characters.Party.get());
  // Cleared each time, so that an airship that has landed or left the map is not drawn on top
  // again.
  flyingAirship_ = nullptr;
  for (int32_t type = Vehicle::kBoat; type <= Vehicle::kAirship; ++type) {
    Vehicle& v = characters.Vehicle(type);
    if (v.MapId != characters.Party->MapId || !v.IsVisibleOnScreen()) continue;
    // Only an airship in flight is kept apart; a landed one is sorted among the party's level like
    // the boat and the ship.
    if (type == Vehicle::kAirship && v.Flying)
      flyingAirship_ = &v;
    else
      same_.push_back(&v);
  }
  characters.SortForDrawing(below_);
  characters.SortForDrawing(same_);
  characters.SortForDrawing(above_);
}

// Covers one cell more on each side than the offset needs in one direction, because the offset can
// be of either sign: with 14, column 20 starts at pixel 306, and with -6, column -1 starts at -10.
void FieldScene::DrawTiles(bool starPass) {
  ScreenBoard& board = Context().Display->ScreenBoard;
  const GameMap& map = *world_->Map;
  ChipSetGraphic& chipSet = *world_->ChipSet;
  Panorama& panorama = *world_->Panorama;
  const int32_t counter = Context().System->FrameCount;
  for (int i = -1; i <= 15; ++i) {
    for (int j = -1; j <= 20; ++j) {
      const int64_t x = int64_t{firstColumn_} + j, y = int64_t{firstRow_} + i;
      const int32_t lower = map.LowerTileAt(x, y);
      // A negative lower tile means there is nothing to draw here, so the panorama and the upper
      // tile are skipped too.
      if (lower < 0) continue;
      const int32_t upper = map.UpperTileAt(x, y);
      const bool lowerStar = map.LowerPassage(lower) & kStarBit;
      const bool upperStar = upper >= 0 && (map.UpperPassage(upper) & kStarBit);
      const int px = 16 * j - offsetX_, py = 16 * i - offsetY_;
      // The panorama shows only through lower tiles that are not solid. It is drawn in the first
      // pass alone, since in the second it would cover the characters.
      if (!starPass && !chipSet.IsTileSolid(lower)) panorama.DrawCell(board, px, py, ShakeY, ShakeX);
      // Comparing the star with the pass puts each tile into exactly one of the two passes.
      if (lowerStar == starPass) chipSet.DrawTile(board, px, py, counter, lower);
      if (upper >= 0 && upperStar == starPass) chipSet.DrawTile(board, px, py, counter, upper);
    }
  }
}

void FieldScene::DrawSameLevel() {
  ScreenBoard& board = Context().Display->ScreenBoard;
  // Row by row, so that a character lower on the screen covers the one above it.
  for (int i = -1; i <= 16; ++i) {
    // Row i covers the ScreenY values above top up to and including top + 16. With offset 0, a
    // ScreenY of 32 belongs to row 1 (17 to 32) and not to row 2, so no character is drawn twice.
    // Within a row the order from SortForDrawing holds.
    const int top = 16 * i - offsetY_;
    for (MapCharacter* c : same_) {
      const int y = c->ScreenY();
      if (y > top && y <= top + 16) c->Draw(board);
    }
  }
}

// Tone and flash reach the map through each sheet's screen colour, never the finished screen.
void FieldScene::ApplyScreenColorToMap() {
  const ScreenEffects* screen = Context().Screen;
  if (!screen) return;
  screen->ApplyScreenColor(world_->ChipSet->Sheet);
  screen->ApplyScreenColor(world_->Panorama->Sheet);
}

// The weather, the pictures, the battle animation, the message window, the timers and the
// frame picture are drawn here, in this order, by their own code.
void FieldScene::DrawOverlays() {
  ScreenBoard& board = Context().Display->ScreenBoard;
  if (ScreenEffects* screen = Context().Screen) screen->DrawWeather(board);
  if (Pictures* pictures = Context().Pictures) pictures->DrawAll(board);
  mapAnimation_.Draw(board, Context(), *world_);
  if (messageWindow_) messageWindow_->Draw(board);
}

// --- Sequences

void FieldScene::StartBattle() {
  // BattleStart's terrain and special condition must be set before this is called, because the end
  // of the method reads them.
  SystemState& system = *Context().System;
  ScreenBoard& screen = Context().Display->ScreenBoard;
  if (messageWindow_) messageWindow_->StartClosing();
  if (system.GetTransition(0) != kTransitionNone) world_->Characters->Party->StandStill();
  RenderFrame();
  // Saved before the battle music starts, so that the map's own piece is the one remembered.
  system.BattleReturnMusic.Assign(system.CurrentMusic);
  AudioCalls::StopAllSounds(system.Services().Audio);
  system.PlaySystemSound(4);
  system.PlaySystemMusic(1);
  system.FaceName.clear();
  // Noted before HideScene changes the screen. A screen that is already dark gets no flash.
  BattleStart.ScreenWasErased = screen.Brightness == 0;
  if (!BattleStart.ScreenWasErased) FlashScene();
  HideScene(system.GetTransition(2));
  system.CurrentScene = scBattle;
  // A special condition that is already set wins, and a terrain number below 1 decides nothing.
  // Otherwise the terrain chooses, drawing its random numbers through the function passed to it.
  if (BattleStart.SpecialCondition != 0 || BattleStart.TerrainId < 1) return;
  const TerrainRecord* terrain = world_->Database->Terrain.FindById(BattleStart.TerrainId);
  if (terrain)
    BattleStart.SpecialCondition =
        terrain->ChooseSpecialBattle([this] { return Context().Random.Next(100); });
}

bool FieldScene::StartEncounterBattle(const EncounterBattle& battle) {
  FieldCharacters& characters = *world_->Characters;
  if (!Context().Scene(scBattle)) {
    // SceneCharacters::StartBattle leads back to this method, so calling it here would recurse
    // without end; RecordEncounter goes straight to the base class instead.
    if (auto* mine = dynamic_cast<SceneCharacters*>(&characters)) return mine->RecordEncounter(battle);
    return characters.StartBattle(battle);
  }
  characters.LastEncounter = battle;
  ++characters.EncountersRequested;
  // The battle scene gets its request before StartBattle runs the transition and switches to it. A
  // scene that is not a BattleStarter is still entered, but without a request.
  if (auto* scene = dynamic_cast<BattleStarter*>(Context().Scene(scBattle))) {
    BattleRequest request;
    request.TroopId = battle.TroopId;
    request.Backdrop = battle.Background;
    request.TerrainId = battle.TerrainId;
    request.SpecialKind = battle.SpecialCondition;
    request.EscapeAllowed = battle.EscapeAllowed;
    request.DefeatContinues = battle.DefeatSurvived;
    request.FirstStrike = battle.FirstStrike;
    request.StartedByEvent = battle.StartedByEvent;
    scene->Request(request);
  }
  BattleStart.TerrainId = battle.TerrainId;
  BattleStart.SpecialCondition = battle.SpecialCondition;
  StartBattle();
  return true;
}

// Plays the whole night inside one call: the screen fades out, the members recover, the inn music
// runs, and the earlier music and the picture return.
void FieldScene::RunInn() {
  SystemState& system = *Context().System;
  MusicRecord remembered;
  // Copied before the fade and the inn music, so that the piece to return to is not lost.
  remembered.Assign(system.CurrentMusic);
  system.FadeOutMusic(800);
  if (messageWindow_) messageWindow_->StartClosing();
  world_->Characters->Party->StandStill();
  FadeOut(3);
  system.PlaySystemMusic(3);
  if (Party* party = Context().Party)
    for (int i = 0; i < party->MemberCount(); ++i)
      if (Hero* hero = party->Member(i)) hero->FullRecovery();
  AudioManager* audio = system.Services().Audio;
  // Ends when the music stops or has looped once; kMaxInnFrames limits the wait when neither
  // happens. Only the display is served here, so the field stands still meanwhile.
  for (int frame = 0; frame < kMaxInnFrames; ++frame) {
    if (!AudioCalls::IsMusicPlaying(audio) || AudioCalls::MusicLooped(audio)) break;
    Context().Display->Present();
    Context().Display->WaitFrame();
  }
  system.PlayMusic(remembered);
  FadeIn(3);
}

// Game over needs a party with members of whom none can act; an empty party does not count as
// beaten.
void FieldScene::CheckGameOver() {
  // The wait below runs whole frames of the field, whose interpreter may ask again.
  if (checkingGameOver_ || !partyStatus_) return;
  if (!partyStatus_->HasMembers() || partyStatus_->AnyMemberCanAct()) return;
  checkingGameOver_ = true;
  // Lowers the flag on every way out of the method, an exception included, so that later checks
  // are not blocked.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{checkingGameOver_};
  if (Context().System->CurrentScene == scField && messageWindow_) {
    messageWindow_->StartClosing();
    // The whole field, interpreter included, keeps running while the window closes.
    while (messageWindow_->IsVisible()) {
      Update();
      RenderFrame();
    }
  }
  Context().System->PlaySystemMusic(7);
  // Written after the wait, so it replaces any scene that the frames run there may have chosen.
  Context().System->CurrentScene = scGameOver;
  FadeOut(3);
}

// Only notes the destination for PerformTeleport; a second request before then replaces the first.
// Images are fetched only for a map that is neither the party's own nor the one already requested.
void FieldScene::RequestTeleport(int32_t mapId, int32_t x, int32_t y, int32_t direction) {
  // The new map's pictures decode while the screen is erased.
  FieldCharacters& characters = *world_->Characters;
  if (mapId != characters.Party->MapId && (!TeleportPending || mapId != TeleportMapId))
    world_->Map->PrefetchImages(mapId, characters.CharSets());
  TeleportPending = true;
  TeleportMapId = mapId;
  TeleportX = x;
  TeleportY = y;
  TeleportDirection = direction;
}

void FieldScene::PerformTeleport() {
  if (!TeleportPending) return;
  ScreenBoard& screen = Context().Display->ScreenBoard;
  PartyCharacter& party = *world_->Characters->Party;
  // The party stepping off its vehicle finishes that first.
  if (party.Leaving) return;
  if (messageWindow_) messageWindow_->StartClosing();
  // Remembered before anything is hidden, so that a screen that was dark beforehand is not shown
  // again at the end.
  const bool erased = screen.Brightness <= 0;
  const SystemState& system = *Context().System;
  if (!erased && system.GetTransition(0) != kTransitionNone) {
    party.StandStill();
    HideScene(system.GetTransition(0));
  }
  // Kept for the whole loop, while mapBefore covers one pass; several teleports in one frame can
  // lead back to the starting map.
  const int32_t mapAtStart = party.MapId;
  // A teleport asked for while the events settle is carried out next frame (see the constant).
  for (int pass = 0; TeleportPending && pass < kMaxTeleportPassesPerFrame; ++pass) {
    // Lowered before the move, so that a request made while the events settle stays up for the
    // next pass.
    TeleportPending = false;
    const int32_t mapBefore = party.MapId;
    party.MoveTo(TeleportMapId, TeleportX, TeleportY);
    // Another map stops the flash, erases the pictures and ends a map animation here.
    if (party.MapId != mapBefore) LeaveMapEffects();
    if (screen.Brightness == 0) party.StandStill();
    if (TeleportDirection >= 1 && TeleportDirection <= 4) {
      // Requests count directions from 1 and the party from 0, so 3 becomes 2. A value outside 1
      // to 4 keeps the party's direction.
      party.Direction = static_cast<uint8_t>(TeleportDirection - 1);
      party.UpdateFacing();
    }
    // Gives the events one update at the destination before the picture returns.
    SettleEvents();
    Context().Display->ResetTiming();
  }
  // A teleport within the map leaves the queue as it is, since the exits are the same.
  if (party.MapId != mapAtStart) QueueNearbyMaps();
  if (!erased) ShowScene(system.GetTransition(1));
}

// Collects the maps that this map's teleport commands lead to. Exits to 7, 3, 7 and 9 are kept as
// 7, 3, 9 and then reversed, so that taking from the back yields 7 first.
void FieldScene::QueueNearbyMaps() {
  // Enough for a town's exits; each costs a read of the map file on some later frame.
  constexpr size_t kMaxNearbyMaps = 16;
  constexpr int32_t kTeleportCode = 10810;
  nearbyMaps_.clear();
  const int32_t here = world_->Characters->Party->MapId;
  for (const EventRecord& e : world_->Map->Unit().Events)
    for (const EventPageRecord& page : e.Pages)
      for (const EventCommand& line : page.Commands) {
        // The first parameter is read as the map number, so a command without parameters is passed
        // over. Once the list is full, the loops run on without adding anything.
        if (line.Code != kTeleportCode || line.Params.empty() || nearbyMaps_.size() == kMaxNearbyMaps) continue;
        const int32_t id = line.Params[0];
        if (id <= 0 || id == here || std::find(nearbyMaps_.begin(), nearbyMaps_.end(), id) != nearbyMaps_.end())
          continue;
        nearbyMaps_.push_back(id);
      }
  // Taken from the back: the first exit in the map's order goes first.
  std::reverse(nearbyMaps_.begin(), nearbyMaps_.end());
}

// Fetches for one map per call to spread the cost over frames, and holds back while a teleport is
// still waiting.
void FieldScene::PrefetchNearbyMap() {
  if (nearbyMaps_.empty() || TeleportPending) return;
  const int32_t id = nearbyMaps_.back();
  // Removed before the fetch, so each queued map is tried once, whatever comes of it.
  nearbyMaps_.pop_back();
  world_->Map->PrefetchImages(id, world_->Characters->CharSets());
}

// Called only when a teleport has really changed the map, so moving within one map keeps the flash
// and the pictures.
void FieldScene::LeaveMapEffects() {
  if (ScreenEffects* screen = Context().Screen) {
    screen->StopFlash();
    screen->AnimationPlaying = false;
  }
  if (Pictures* pictures = Context().Pictures) pictures->EraseAll();
}

// Steps the common events and then each map event once, leaving out the party and the vehicles.
// Unlike UpdateCharacters it does not test the flags, and it reads the list's size on each round
// because an update might change it.
void FieldScene::SettleEvents() {
  const GameMap& map = *world_->Map;
  for (const auto& e : map.Events) e->UpdatedThisFrame = false;
  StepCommonEvents();
  for (size_t i = 0; i < map.Events.size(); ++i) map.Events[i]->Update();
}

}  // namespace veskan
