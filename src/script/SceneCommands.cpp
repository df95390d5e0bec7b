// Commands that hand the game to another scene (battle, shop, inn, name entry, save screen, menu,
// game over, title), and the map's animation command.
#include <algorithm>
#include <string>

#include "audio/AudioCalls.h"
#include "data/AnimationRecord.h"
#include "data/Database.h"
#include "data/MissingRecord.h"
#include "data/TerrainRecord.h"
#include "data/TroopRecord.h"
#include "data/Vocabulary.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "game/Scene.h"
#include "game/SceneRequests.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/ScreenEffects.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/MissingReferences.h"
#include "script/ParallelInterpreter.h"
#include "script/ScriptMessagePort.h"
#include "script/ShopStock.h"

namespace veskan {
namespace {

constexpr int kCurrencyText = 95;
constexpr int kGameOverMusic = 7;

// Reads as 0 when there is no system state.
int32_t Variable(const Interpreter& s, int32_t id) {
  return s.Game().System ? s.Game().System->GetVariable(id) : 0;
}

// The result of a scene reaches the opening command's frame later, if that frame still exists.
FrameHandle ResultHandle(Interpreter& s, const EventCommand& line) {
  // The slot for this indent is ensured before the handle to it is taken, so that a later
  // SetBranchResult has a place to write.
  s.TopFrame().EnsureBranchSlot(line.Indent);
  return s.HoldResult(line.Indent);
}

void HideMessageWindow(const Interpreter& s) {
  if (ScriptMessagePort* m = s.Messages()) m->Hide();
}

}  // namespace

namespace commands {

// --- Start battle

bool StartBattle(Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  FieldScene* field = s.Field();
  auto* battle = dynamic_cast<BattleStarter*>(game.Scene(scBattle));
  if (!field || !battle || !game.System) return true;
  const int32_t n = line.ParamCount();
  BattleRequest request;
  // Shorter lists end before this parameter, so the count is checked first: index 6 needs at least
  // seven parameters.
  request.SpecialKind = n >= 7 ? line.Param(6) : 0;
  const int32_t troopBy = line.Param(0);
  // With Param(0) = 1 and Param(1) = 12 the troop id is the value of variable 12. Any other
  // selector leaves id 0, which goes through the same lookup below.
  request.TroopId = troopBy == 0 ? line.Param(1) : troopBy == 1 ? Variable(s, line.Param(1)) : 0;
  const Database* db = game.Database;
  if (!db || !db->Troops.FindById(request.TroopId)) {
    ReportMissingRecord(kMissingTroop, "troop", request.TroopId, CommandSite(s),
                        "no battle is fought and the event goes on as after a victory");
    // No battle will call back, so the result is written here; the branches after the command then
    // find 0 as their outcome.
    s.SetBranchResult(ResultHandle(s, line), 0);
    return true;
  }
  const auto terrainBackdrop = [&](int32_t terrain) {
    // The id is kept even if the terrain has no record; only the backdrop then stays as it was.
    request.TerrainId = terrain;
    if (const TerrainRecord* t = db ? db->Terrain.FindById(terrain) : nullptr) request.Backdrop = t->Backdrop;
  };
  switch (line.Param(2)) {
    case 0:
      // A background set in the system state wins over the terrain. Only without one does the
      // terrain under the party decide.
      if (!game.System->BattleBackground.empty()) {
        request.Backdrop = game.System->BattleBackground;
        request.TerrainId =
            field->World().Characters ? field->World().Characters->Settings.BattleBackgroundTerrain : 0;
      } else if (field->World().Characters && field->World().Map) {
        terrainBackdrop(field->World().Characters->Party->TerrainId());
      }
      break;
    case 1:
      request.Backdrop = line.Text;
      request.TerrainId = 0;
      request.PlacementStyle = n >= 8 ? line.Param(7) : 1;
      break;
    case 2: {
      // A short form names no terrain: the first one, never the terrain 0 that does not exist.
      const int32_t terrain = std::max(n >= 9 ? line.Param(8) : 1, 1);
      if (db && !db->Terrain.FindById(terrain)) {
        ReportMissingRecord(kMissingTerrain, "terrain", terrain, CommandSite(s),
                            "the battle is fought on no terrain");
        request.TerrainId = 0;
        break;
      }
      terrainBackdrop(terrain);
      break;
    }
    default:
      break;
  }
  // Any positive value allows escape here, while EscapeEndsEvent below needs exactly 1: a 2 allows
  // escape but leaves that flag off.
  request.EscapeAllowed = line.Param(3) > 0;
  request.DefeatContinues = line.Param(4) > 0;
  request.FirstStrike = line.Param(5) != 0;
  request.StartedByEvent = true;
  const FrameHandle handle = ResultHandle(s, line);
  Interpreter* self = &s;
  // The outcome arrives after this handler has returned, so the callback copies the interpreter
  // pointer and the handle instead of referring to locals. The interpreter must still exist when
  // it is called.
  request.ResultCell = [self, handle](int32_t outcome) {
    self->SetBranchResult(handle, static_cast<uint8_t>(outcome));
  };
  battle->Request(request);
  // The field gets the final terrain, after the switch above has settled it, and must have it
  // before StartBattle runs.
  field->BattleStart.TerrainId = request.TerrainId;
  field->BattleStart.SpecialCondition = request.SpecialKind;
  field->StartBattle();
  // An event's battle never takes the terrain's random special conditions.
  field->BattleStart.SpecialCondition = request.SpecialKind;
  s.EscapeEndsEvent = line.Param(3) == 1;
  return true;
}

// --- Shop, inn, name entry

bool OpenShop(Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  auto* shop = dynamic_cast<ShopStarter*>(game.Scene(scShop));
  if (!shop || !game.System) return true;
  // Set before the scene changes; the inn sets the same flag before it asks its question.
  game.System->FaceShown = true;
  ShopRequest request;
  request.ShopKind = line.Param(0);
  request.MessageSet = line.Param(1);
  request.Goods = ShopStock(s, line);
  const FrameHandle handle = ResultHandle(s, line);
  // Until the shop says otherwise, nothing was bought or sold.
  s.SetBranchResult(handle, 1);
  Interpreter* self = &s;
  // May overwrite the 1 written above; the handle is copied because the shop reports after this
  // handler is done.
  request.ResultSink = [self, handle](uint8_t value) { self->SetBranchResult(handle, value); };
  shop->Open(request);
  HideMessageWindow(s);
  // The change of scene is what stops the script: RunParallelFrame, for one, returns as soon as
  // the current scene is not the field. The request must therefore be complete by now.
  game.System->CurrentScene = scShop;
  return true;
}

// A free inn is answered at once and the event goes on. A priced one builds a message page with
// the question and two choices, then holds the interpreter until the window has the answer, which
// arrives through the result handle.
bool Inn(Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  ScriptMessagePort* w = s.Messages();
  if (!w || !game.System || !game.Database) return true;
  // A negative price counts as free.
  const int32_t price = std::max(line.Param(1), 0);
  const auto& sets = game.Database->Vocabulary.Inns;
  const int32_t setIndex = line.Param(0);
  // Event data may name a set the vocabulary does not have.
  const InnTerms& set =
      sets[setIndex >= 0 && setIndex < static_cast<int32_t>(sets.size()) ? static_cast<size_t>(setIndex) : 0];
  const FrameHandle handle = ResultHandle(s, line);
  if (price == 0) {
    // The question and the result target are in place before AnswerInn, which answers that
    // question.
    w->SetInnQuestion(0);
    w->SetResultTarget(&s, handle);
    // Nothing is asked: the next step runs the inn, and the stay case follows.
    s.SetBranchResult(handle, 0);
    w->AnswerInn(0);
    return true;
  }
  game.System->FaceShown = true;
  w->StartPage();
  const std::string currency = game.Database->Vocabulary.Text(kCurrencyText);
  // The price stands between the first two texts: for 50 the line holds Texts[0], "50", the
  // currency and Texts[1]. Texts[2] is a second line only when it is not empty, which keeps the
  // page within four lines together with the two choices.
  w->AddLine("\\$" + set.Texts[0] + '\x01' + std::to_string(price) + currency + set.Texts[1]);
  if (!set.Texts[2].empty()) w->AddLine(set.Texts[2]);
  // Being short of gold changes only the code in front of the first choice, which is added either
  // way. With 30 gold and a price of 50 it gets \C[3]; gold equal to the price is enough for
  // \C[0].
  const bool short_ = game.Party && game.Party->Gold < price;
  w->AddChoice((short_ ? "\\C[3]" : "\\C[0]") + set.Texts[3]);
  w->AddChoice("\\C[0]" + set.Texts[4]);
  // Cancel answers 2 - 1 = 1, the same as picking the second choice.
  w->SetCancelChoice(2);
  w->SetInnQuestion(price);
  // Keeps the interpreter from running on while the question is open.
  s.WaitingForMessage = true;
  w->SetResultTarget(&s, handle);
  return false;
}

bool EnterHeroName(Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  auto* scene = dynamic_cast<NameEntryStarter*>(game.Scene(scName));
  if (!scene || !game.System) return true;
  // The hero is checked before the scene is opened, so a missing one leaves the message window and
  // the current scene untouched.
  if (!FindHeroFor(s, line.Param(0), "no name is entered")) return true;
  NameRequest request;
  request.HeroId = line.Param(0);
  request.CharPage = line.Param(1);
  request.StartWithName = line.Param(2) != 0;
  scene->Open(request);
  HideMessageWindow(s);
  game.System->CurrentScene = scName;
  return true;
}

// --- Save, menu, game over, title

bool OpenSaveScreenCommand(Interpreter& s, const EventCommand& /*line*/) {
  auto* save = dynamic_cast<SaveScreenStarter*>(s.Game().Scene(scSaveLoad));
  if (!s.Game().System || !save) return true;
  // In save mode, returning to the map afterwards.
  save->Open({});
  s.Game().System->CurrentScene = scSaveLoad;
  return true;
}

// Any nonzero parameter allows saving; 0 forbids it.
bool AllowSaving(Interpreter& s, const EventCommand& line) {
  if (s.Game().System) s.Game().System->SaveAllowed = line.Param(0) != 0;
  return true;
}

bool OpenMainMenu(Interpreter& s, const EventCommand& /*line*/) {
  // The scene must exist before it becomes current, or the game would be handed to nothing.
  if (!s.Game().System || !s.Game().Scene(scMenu)) return true;
  s.Game().System->CurrentScene = scMenu;
  return true;
}

bool AllowMenu(Interpreter& s, const EventCommand& line) {
  if (s.Game().System) s.Game().System->MenuAllowed = line.Param(0) != 0;
  return true;
}

bool GameOver(Interpreter& s, const EventCommand& /*line*/) {
  SystemState* system = s.Game().System;
  if (!system) return true;
  system->PlaySystemMusic(kGameOverMusic);
  // The scene to fade is chosen from CurrentScene, so this must come before scGameOver is stored.
  // Outside battle it is the field that fades.
  Scene* current = s.Game().Scene(system->CurrentScene == scBattle ? scBattle : scField);
  if (current && s.Game().Display) current->FadeOut(3);
  system->CurrentScene = scGameOver;
  return true;
}

// Sound stops and the display is reset before the title becomes the current scene. Returns false,
// unlike the other scene changes here, which return true.
bool ReturnToTitle(Interpreter& s, const EventCommand& /*line*/) {
  GameContext& game = s.Game();
  if (game.System) {
    game.System->StopMusic();
    AudioCalls::StopAllSounds(game.System->Services().Audio);
  }
  if (game.Display) game.Display->Reset();
  if (game.System) game.System->CurrentScene = scTitle;
  return false;
}

// On the map: the screen effects keep the animation's state; the field plays and draws it.
bool ShowMapAnimation(Interpreter& s, const EventCommand& line) {
  ScreenEffects* screen = s.Game().Screen;
  const Database* db = s.Game().Database;
  if (!screen || !db) return true;
  const AnimationRecord* found = db->Animations.FindById(line.Param(0));
  if (!found) {
    ReportMissingRecord(kMissingAnimation, "battle animation", line.Param(0), CommandSite(s),
                        "no animation is shown");
    return true;
  }
  const AnimationRecord& record = *found;
  int32_t target = line.Param(1);
  // 10005 stands for the event that is running. It is replaced by that event's id, since the
  // stored target must still mean the same event on later frames; without an event nothing is
  // shown.
  if (target == 10005) {
    target = s.CurrentEventId();
    if (target <= 0) return true;
  }
  // A missing event raises its fixed message here.
  if (!s.ResolveCharacter(target)) return true;
  screen->AnimationId = record.Id;
  screen->AnimationTarget = target;
  // Starting again from 0 also restarts an animation that is already playing, as there is one set
  // of these fields.
  screen->AnimationCounter = 0;
  screen->AnimationPlaying = true;
  screen->AnimationGlobal = line.Param(3) != 0;
  // Two game frames for each animation frame: a record of 15 frames waits 30.
  if (line.Param(2) != 0) s.WaitFrames = 2 * static_cast<int32_t>(record.Frames.Count());
  return true;
}

}  // namespace commands

}  // namespace veskan
