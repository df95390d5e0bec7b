/*
 * Runs a battle frame by frame: draws it, takes the player's commands and shows messages, flashes
 * and animations. Request stores a battle; the next Update builds a new BattleCore in Setup, then
 * steps the core, the windows and the handler of the current phase. The end arrives as a
 * BattleEndSignal caught in Update, which normally leads to AfterBattle. Wait, ShowMessages and
 * PlayAnimation run frames of their own through RunFrame and block their caller meanwhile.
 */
#include "battle/BattleScene.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Log.h"
#include "battle/BattleAftermath.h"
#include "battle/BattleChoices.h"
#include "battle/BattleInterpreter.h"
#include "data/BattleCommandRecord.h"
#include "data/BattleSettings.h"
#include "data/Database.h"
#include "data/MonsterRecord.h"
#include "data/ResourceLocator.h"
#include "data/Vocabulary.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/SystemState.h"
#include "graphics/DecodedImage.h"
#include "graphics/Display.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenEffects.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

using Act = BattlerAction;
enum : int { ssCursor = 0, ssDecision = 1, ssCancel = 2, ssBuzzer = 3 };
// Battle command types of the database.
enum : int32_t { ctAttack = 0, ctSkill = 1, ctSkillSubset = 2, ctDefend = 3, ctItem = 4, ctEscape = 5 };
// A battle animation is waited for at most this long (records may claim any frame count).
constexpr int kMaxAnimationFrames = 2000;
// The vocabulary's row command, shown as the hero command's last line.
constexpr int kRowCommandText = 119;
// Messages wait for the player at most this long in a run without input (about a minute).
constexpr int kMaxMessageFrames = 3600;

}  // namespace

// --- The scene

BattleScene::BattleScene(GameContext& context)
    : Scene(context),
      lineWindow_(context),
      messageWindow_(context),
      partyWindow_(context),
      commandWindow_(context),
      targetWindow_(context),
      statusWindow_(context),
      entryWindow_(context),
      allyWindow_(context),
      conditionWindow_(context) {}

BattleScene::~BattleScene() = default;

// Drops a battle without applying an outcome: AfterBattle is not called, and a request still
// waiting is forgotten.
void BattleScene::Reset() {
  core_.reset();
  pending_ = false;
  choice_ = chNone;
  activeHero_ = -1;
  StopAnimations();
  for (Window* w : std::initializer_list<Window*>{&lineWindow_, &messageWindow_, &partyWindow_,
                                                          &commandWindow_, &targetWindow_, &statusWindow_,
                                                          &entryWindow_, &allyWindow_,
                                                          &conditionWindow_})
    w->Hide();
}

// Takes effect at the next Update. A request made while a battle runs replaces that battle,
// because pending_ alone makes Update call Setup.
void BattleScene::Request(const BattleRequest& request) {
  request_ = request;
  pending_ = true;
}

int BattleScene::Layout() const {
  const Database* db = Context().Database;
  return db ? std::clamp(db->Battle.Layout, 0, 2) : 0;
}

void BattleScene::Update() {
  try {
    // An ended core stays in place until the next Setup, so entering the scene again must not
    // carry on with it.
    if (pending_ || !core_ || core_->EndPhase == BattleCore::epEnded)
      if (!Setup()) return;
    core_->CommonUpdate();
    UpdateBackground();
    UpdateWindows();
    switch (core_->Phase) {
      case BattleCore::phPartyCommand:
        UpdatePartyCommand();
        break;
      // The queue is served here and in phHeroCommand alike, so queued actions go on while the
      // player chooses. UpdateHeroPicking runs first and may itself switch the phase.
      case BattleCore::phGauges:
        UpdateHeroPicking();
        core_->ServeQueue();
        break;
      case BattleCore::phHeroCommand:
        UpdateHeroCommand();
        core_->ServeQueue();
        break;
      case BattleCore::phEscaping:
        core_->RunEscape();
        break;
    }
  } catch (const BattleEndSignal&) {
    // The signal unwinds whatever was running, nested waits included, so nothing after the
    // throwing call runs in this frame.
    if (!EndedByGameOver()) AfterBattle();
  }
}

// False means that there is nothing to fight and the field is now the current scene. Update must
// then stop, as core_ may be null.
bool BattleScene::Setup() {
  GameContext& context = Context();
  if (!pending_ && !context.Flags.IsBattleTest) {
    Log::Warn("the battle scene was entered without a battle to fight");
    context.System->CurrentScene = scField;
    return false;
  }
  context.System->CurrentScene = scBattle;
  if (!pending_) {
    // Entered without a request (a battle test): the command line's troop and settings.
    const GameFlags& flags = context.Flags;
    request_ = BattleRequest{};
    request_.TroopId = std::max(flags.BattleTestArgs[0], 1);
    request_.PlacementStyle = flags.BattleTestArgs[1];
    request_.SpecialKind = flags.BattleTestArgs[2];
    request_.TerrainId = flags.BattleTestArgs[3];
    if (context.Database) request_.Backdrop = context.Database->System.BattleTestBackdrop;
    SetupBattleTestParty(*context.BattleEnv);
    context.System->PlaySystemMusic(1);
    context.System->PlaySystemSound(4);
  }
  // Cleared before Start, so a battle that ends while starting is not set up a second time.
  pending_ = false;
  Trace.clear();
  core_ = std::make_unique<BattleCore>(*context.BattleEnv, *this);
  // The core holds a pointer to the scene's own Trace, which must therefore outlive it.
  core_->Trace = &Trace;
  if (context.Database) core_->SetTerrains(&context.Database->Terrain);
  choice_ = chNone;
  activeHero_ = -1;
  LoadBackdrop();
  // Emptied before Start. LoadMonster fills it slot by slot, and clearing it later would lose
  // pictures loaded by then.
  monsterPictures_.clear();
  LoadHeroPoses();
  SetUpEvents();
  core_->Start(request_);
  statusWindow_.Show(*core_, Layout());
  // The party window opens here only in layouts 1 and 2, and only if Start left the core in the
  // party command phase.
  if (Layout() != 0 && core_->Phase == BattleCore::phPartyCommand) {
    const Vocabulary& words = VocabularyOf(*context.BattleEnv);
    SetupBattleWindow(partyWindow_, context, 0, 160, 80, 76);
    partyWindow_.SetLines({words.Text(101), words.Text(102), words.Text(103)},
                          {true, true, core_->SureEscapePossible()});
    partyWindow_.SetCursorVisible(true);
    partyWindow_.SetCursorActive(true);
  }
  return true;
}

void BattleScene::AfterBattle() {
  GameContext& context = Context();
  const int32_t outcome = core_ ? core_->Outcome : boAborted;
  // Set before the branches below, so battle tests and lost battles leave their result behind too.
  context.LastBattleResult = outcome;
  for (Window* w : std::initializer_list<Window*>{&lineWindow_, &messageWindow_, &partyWindow_,
                                                          &commandWindow_, &targetWindow_, &statusWindow_,
                                                          &entryWindow_, &allyWindow_,
                                                          &conditionWindow_})
    w->Hide();
  SystemState& system = *context.System;
  if (context.Flags.IsBattleTest) {
    // Minimum and maximum are equal, so a key can't shorten these 30 frames.
    Wait(30, 30);
    system.CurrentScene = scGameOver;
    return;
  }
  const Database* db = context.Database;
  const bool settingsEndGame = !db || db->Battle.DefeatContinues == 0;
  // A defeat ends the game unless the request lets it continue. A battle not started by an event
  // also continues if the database's DefeatContinues is nonzero; without a database it ends the
  // game.
  if (outcome == boDefeat && !request_.DefeatContinues && (request_.StartedByEvent || settingsEndGame)) {
    system.CurrentScene = scGameOver;
    return;
  }
  system.CurrentScene = scField;
  // The music first: a lost battle may move the party to a map that plays its own.
  system.PlayMusic(system.BattleReturnMusic);
  BattleAftermath::Apply(context, request_, outcome);
  context.Display->ScreenBoard.Brightness = 100;
}

// --- Waits and what the battle reports

void BattleScene::RunFrame() {
  GameContext& context = Context();
  // One whole frame inside a blocking call. It steps the core and redraws, but calls no phase
  // handler and updates only the line and message windows, not the command windows.
  context.System->CountFrame();
  context.Input->Poll();
  core_->CommonUpdate();
  UpdateBackground();
  lineWindow_.Update();
  messageWindow_.Update();
  RenderFrame();
}

// Wait(10, 30) runs 11 frames before a key can end it and 30 at most. The old waiting_ is put
// back, so a wait inside another leaves the outer one's flag set.
void BattleScene::Wait(int minimum, int maximum) {
  const MultiInput& input = *Context().Input;
  const bool was = waiting_;
  waiting_ = true;
  for (int frame = 0; frame < maximum; ++frame) {
    RunFrame();
    if (frame >= minimum && (input.IsPressed(liDecision) || input.IsPressed(liShift))) break;
  }
  waiting_ = was;
  // Keeps the key that ended the wait from also choosing a command.
  ClearInput();
}

void BattleScene::ShowLine(const std::string& raw) {
  if (raw.empty()) {
    lineWindow_.Hide();
    return;
  }
  lineWindow_.Setup(0, 0, false, 32, 320);
  lineWindow_.SetLines({raw}, {true});
}

// Six lines make pages of four and two; an empty list only hides the window.
void BattleScene::ShowMessages(const std::vector<std::string>& raws) {
  const MultiInput& input = *Context().Input;
  // Four lines to a page, each page until the decision key.
  for (size_t first = 0; first < raws.size(); first += 4) {
    std::vector<std::string> page(raws.begin() + static_cast<long>(first),
                                  raws.begin() + static_cast<long>(std::min(raws.size(), first + 4)));
    messageWindow_.Setup(0, 160, false, 80, 320);
    messageWindow_.SetLines(page, {});
    const bool was = waiting_;
    waiting_ = true;
    for (int frame = 0; frame < kMaxMessageFrames; ++frame) {
      RunFrame();
      if (input.IsPressed(liDecision)) break;
    }
    waiting_ = was;
    ClearInput();
  }
  messageWindow_.Hide();
}

// Blocks until the animation is over. Unlike in Wait, no key shortens it and the input is not
// cleared afterwards.
void BattleScene::PlayAnimation(int32_t animationId, const std::vector<Battler*>& targets) {
  StartAnimation(animationId, targets);
  const bool was = waiting_;
  waiting_ = true;
  for (int frame = 0; frame < kMaxAnimationFrames && AnimationPlaying(); ++frame) RunFrame();
  waiting_ = was;
}

void BattleScene::PlaySystemSound(int sound) { Context().System->PlaySystemSound(sound); }

void BattleScene::PlaySystemMusic(int slot) { Context().System->PlaySystemMusic(slot); }

void BattleScene::PlaySound(const SoundRecord& sound) { Context().System->PlaySound(sound); }

void BattleScene::FlashScreen(int r, int g, int b, int strength, int frames) {
  // The screen's own effects come first and the hooks are the fallback; with neither, the flash is
  // dropped.
  if (ScreenEffects* screen = Context().Screen) return screen->Flash(r, g, b, strength, frames, ScreenEffects::kFlashOnce);
  if (IPartyHooks* hooks = Context().BattleEnv->Hooks) hooks->FlashScreen(r, g, b, strength, frames);
}

void BattleScene::ShowBattle() {
  Context().Display->ScreenBoard.Brightness = 100;
  ShowScene(Context().System->GetTransition(3));
}

void BattleScene::HideBattle() { HideScene(Context().System->GetTransition(4)); }

// --- Graphics

void BattleScene::LoadBackdrop() {
  backdrop_.Clear();
  // Terrain frames win over a picture. Without them the name comes from the request, then from its
  // terrain, then from the system's BattleBackground.
  if (LoadTerrainFrames()) return;
  std::string name = request_.Backdrop;
  const Database* db = Context().Database;
  if (name.empty() && db && request_.TerrainId > 0)
    if (const TerrainRecord* terrain = db->Terrain.FindById(request_.TerrainId)) name = terrain->Backdrop;
  if (name.empty()) name = Context().System->BattleBackground;
  LoadBattlePicture(Context().Resources, name, "Backdrop", backdrop_);
}

void BattleScene::ChangeBackdrop(const std::string& name) {
  request_.Backdrop = name;
  // With the id kept, an empty name would bring back the terrain's backdrop instead of the
  // system's.
  request_.TerrainId = 0;
  LoadBackdrop();
}

// Monster Ids must start at 1. Each slot owns two sheets, plain then mirrored: Id 3 uses entries 4
// and 5. The vector only grows here, so loading one monster leaves the others' pictures alone.
void BattleScene::LoadMonster(Monster& monster) {
  const size_t slot = static_cast<size_t>(monster.Id - 1);
  if (monsterPictures_.size() < 2 * (slot + 1)) monsterPictures_.resize(2 * (slot + 1));
  // These references are taken after the resize, which could move the entries.
  auto& plain = monsterPictures_[2 * slot];
  auto& mirrored = monsterPictures_[2 * slot + 1];
  plain = std::make_unique<Sheet>();
  mirrored = std::make_unique<Sheet>();
  const MonsterRecord& record = monster.Record();
  if (LoadBattlePicture(Context().Resources, record.Graphic, "Monster", *plain)) {
    // Loaded a second time, because the mirroring below changes its sheet in place.
    LoadBattlePicture(Context().Resources, record.Graphic, "Monster", *mirrored);
    for (Sheet* s : {plain.get(), mirrored.get()}) {
      s->Transparent = true;
      s->ShiftHue(record.Hue);
    }
    mirrored->MirrorHorizontal();
  }
  // Set even when loading failed; DrawBattlers skips a sheet of width 0.
  monster.PictureWidth = plain->Width();
  monster.PictureHeight = plain->Height();
}

void BattleScene::LoadHeroPoses() { sheets_.Clear(); }

// Paints from back to front, so the order of the calls decides what covers what. Until the core
// has started, only the background is drawn.
void BattleScene::Draw() {
  ScreenBoard& board = Context().Display->ScreenBoard;
  board.Clear();
  DrawBackground(board);
  if (!core_ || !core_->Started()) return;
  DrawBattlers(board);
  DrawAnimations(board);
  DrawPopups(board);
  statusWindow_.Draw(board);
  statusWindow_.DrawGauges(board, Context().System->SystemGraphic());
  partyWindow_.Draw(board);
  entryWindow_.Draw(board);
  allyWindow_.Draw(board);
  allyWindow_.DrawGauges(board, Context().System->SystemGraphic());
  targetWindow_.Draw(board);
  commandWindow_.Draw(board);
  // While a monster is being chosen, a visible condition window takes the line window's place.
  if (choice_ == chMonster && conditionWindow_.IsVisible())
    conditionWindow_.Draw(board);
  else
    lineWindow_.Draw(board);
  messageWindow_.Draw(board);
  DrawEventWindow(board);
  DrawTargetCursor(board);
  DrawStatusSelection(board);
  DrawTimers(board);
}

// Draws battlers by depth, with those lower on the screen in front. A monster at Y 100 with a
// height of 64 has key 132 and lies behind a hero at Y 110, whose key is 134. A bursting monster
// gets 1000 more, which puts it in front.
void BattleScene::DrawBattlers(ScreenBoard& board) {
  struct Order {
    int32_t Index;
    int32_t Key;
    int Kind;  // 0 monster, 1 hero
  };
  std::vector<Order> order;
  // A dead monster stays in the list while its collapse or burst still runs.
  for (const Monster& m : core_->Troop())
    if (m.IsAlive() || m.CollapseTimer > 0 || m.BurstTimer > 0)
      order.push_back({m.Id - 1, m.Y + m.PictureHeight / 2 + (m.BurstTimer > 0 ? 1000 : 0), 0});
  for (int i = 0; i < core_->HeroCount(); ++i) order.push_back({i, core_->Hero(i)->Y + 24, 1});
  std::stable_sort(order.begin(), order.end(), [&](const Order& a, const Order& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    // On equal keys the lower index is drawn later and so ends up in front.
    return a.Index > b.Index;
  });
  for (const Order& o : order) {
    if (o.Kind == 0) {
      const Monster& m = *core_->Troop().ItemAt(o.Index);
      const size_t slot = static_cast<size_t>(o.Index);
      if (2 * slot + 1 >= monsterPictures_.size() || !monsterPictures_[2 * slot]) continue;
      if (m.BlinkTimer % 10 >= 5) continue;
      Sheet& sheet = *monsterPictures_[2 * slot + (m.Mirrored ? 1 : 0)];
      if (sheet.Width() == 0) continue;
      // A collapse starts to fade below 37 (37 * 7 = 259, capped to 255 further down) and a burst
      // below 22 (22 * 12 = 264). If both timers run, the collapse decides.
      int opacity = m.CollapseTimer > 0 ? m.CollapseTimer * 7 : m.BurstTimer > 0 ? m.BurstTimer * 12 : 255;
      if (m.SemiTransparent()) opacity = opacity * 160 / 255;
      sheet.Opacity = std::min(opacity, 255);
      ApplyBattlerFlash(sheet, m);
      ScreenColour(sheet);
      const int bob = m.Flying() ? static_cast<int>(Sin256[static_cast<size_t>(m.BobPhase % 256)] * 4) : 0;
      board.Draw(ShakeX() + m.X + m.ShakeOffset - sheet.Width() / 2, ShakeY() + m.Y + bob - sheet.Height() / 2,
                 sheet.GetBounds(), sheet);
    } else {
      DrawHero(board, o.Index);
    }
  }
}

// --- The player's commands

void BattleScene::UpdateWindows() {
  for (Window* w : std::initializer_list<Window*>{&lineWindow_, &partyWindow_, &commandWindow_,
                                                          &targetWindow_, &statusWindow_, &entryWindow_,
                                                          &allyWindow_})
    w->Update();
  // Redrawn on every eighth frame, so the window may show values that are a few frames old.
  if (Context().System->FrameCount % 8 == 0) statusWindow_.Redraw(*core_);
}

void BattleScene::UpdatePartyCommand() {
  const MultiInput& input = *Context().Input;
  if (!input.IsPressed(liDecision)) return;
  switch (partyWindow_.CursorIndex) {
    case 0:
    case 1:
      PlaySystemSound(ssDecision);
      core_->Fight(partyWindow_.CursorIndex == 1);
      SlideWindows(true);
      break;
    default:
      if (core_->TrySureEscape()) {
        PlaySystemSound(ssDecision);
      } else {
        PlaySystemSound(ssBuzzer);
      }
      break;
  }
}

// Deals with at most one ready hero per call in layout 0, and does nothing while a choice is open.
void BattleScene::UpdateHeroPicking() {
  if (choice_ != chNone) return;
  if (Layout() != 0) return UpdateStatusPicking();
  const int slot = core_->FirstReadyHero();
  if (slot < 0) return;
  Hero& hero = *core_->Hero(slot);
  // These heroes take no orders: they are queued at once with an automatic action and no window
  // opens. Reset must precede the new kind, or it could wipe it.
  if (core_->AutoBattle || hero.AutoBattle || hero.IsBerserk() || hero.IsConfused()) {
    hero.Action.Reset();
    hero.Action.Kind = Act::akAutomatic;
    core_->QueueHero(slot);
    return;
  }
  OpenHeroCommand(slot);
}

// The three fields change together: choice_ stops UpdateHeroPicking from opening another hero's
// commands, and Phase sends Update to UpdateHeroCommand from the next frame on.
void BattleScene::OpenHeroCommand(int slot) {
  activeHero_ = slot;
  choice_ = chCommand;
  core_->Phase = BattleCore::phHeroCommand;
  ShowHeroCommands(slot, true);
}

void BattleScene::ShowHeroCommands(int slot, bool active) {
  const Hero& hero = *core_->Hero(slot);
  const BattleEnv& env = *Context().BattleEnv;
  std::vector<std::string> lines;
  std::vector<bool> enabled;
  commandTypes_.clear();
  commandIds_.clear();
  for (const HeroCommandEntry& entry : HeroCommandEntries(hero, env, core_->CommandEscapePossible())) {
    lines.push_back(entry.Name);
    enabled.push_back(entry.Enabled);
    commandTypes_.push_back(entry.Type);
    commandIds_.push_back(entry.Id);
  }
  // The row command closes the list.
  lines.push_back(VocabularyOf(env).Text(kRowCommandText));
  enabled.push_back(true);
  const int x = Layout() == 0 ? 28 : Layout() == 1 ? 244 : 0;
  SetupBattleWindow(commandWindow_, Context(), x, Layout() == 2 ? 80 : 160, 80, 76);
  commandWindow_.SetLines(lines, enabled);
  commandWindow_.SetCursorVisible(active);
  commandWindow_.SetCursorActive(active);
}

}  // namespace veskan
