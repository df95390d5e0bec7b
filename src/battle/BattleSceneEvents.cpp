// The battle scene's side of the battle events: it owns the battle interpreter, looks for pages
// when the battle asks (before and after actions, at the start), and runs a started page to its
// end in a nested frame loop before the battle goes on.
#include "battle/BattleInterpreter.h"
#include "battle/BattleScene.h"
#include "data/TroopRecord.h"
#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "script/ScriptMessagePort.h"

namespace veskan {
namespace {

// A page that never lets go (a loop of waits) still ends the battle's patience at last: about
// ten minutes of frames, after which its frames are dropped and the battle goes on.
constexpr int kMaxPageFrames = 36000;

}  // namespace

bool BattleScene::EventsRunning() const { return scripter_ && scripter_->IsRunning(); }

bool BattleScene::EventsWaiting() const {
  return scripter_ && (scripter_->IsWaiting() || scripter_->WaitingForKey || scripter_->WaitingForAnyKey);
}

ScriptMessagePort* BattleScene::EventWindow() const { return Context().Messages; }

bool BattleScene::EndedByGameOver() const {
  return Context().System && Context().System->CurrentScene == scGameOver && core_ && core_->Outcome < 0;
}

void BattleScene::SetUpEvents() {
  if (!scripter_) scripter_ = std::make_unique<BattleInterpreter>(Context());
  // Frames left behind by a battle that ended during a page are dropped here.
  scripter_->Reset();
  StopAnimations();
  core_->CheckEvents = [this](Battler* actor, int kind) { CheckEvents(actor, kind); };
  core_->TurnStarted = [this](Battler&) { scripter_->ClearPageMarks(); };
  core_->UpdateEvents = [this] { UpdateEvents(); };
}

void BattleScene::CheckEvents(Battler* actor, int kind) {
  const Database* db = Context().Database;
  const BattleEnv* env = Context().BattleEnv;
  const TroopRecord* troop =
      env && env->Database.Troops ? env->Database.Troops->FindById(core_->Request().TroopId) : nullptr;
  if (!troop || troop->Pages.Count() == 0 || !db) return;
  ScriptMessagePort* window = EventWindow();
  if (kind == BattleInterpreter::ckAfterAction) {
    if (lineWindow_.IsReady() || (window && window->IsReady())) return;
    if (scripter_->IsWaiting() || scripter_->WaitingForAnyKey || scripter_->WaitingForKey) return;
  }
  core_->CheckEnd();
  for (;;) {
    for (int frame = 0; EventsRunning() && Context().System->CurrentScene == scBattle; ++frame) {
      if (frame >= kMaxPageFrames) {
        scripter_->Frames.PopAll();
        break;
      }
      RunEventFrame();
    }
    if (Context().System->CurrentScene == scGameOver) throw BattleEndSignal();
    core_->CheckEnd();
    if (!scripter_->StartMatchingPage(*troop, kind, actor, *env)) return;
  }
}

void BattleScene::RunEventFrame() {
  GameContext& context = Context();
  context.System->CountFrame();
  context.Input->Poll();
  const uint64_t before = scripter_->CommandsRun;
  const int32_t waitBefore = scripter_->WaitFrames;
  core_->CommonUpdate();
  // A command that could not proceed cleared the events-due flag; the page must still run to
  // its end, so it is run here whenever the common update left it alone this frame.
  const bool ran = scripter_->CommandsRun != before || scripter_->WaitFrames != waitBefore;
  if (EventsRunning() && !ran && !AnimationPlaying())
    scripter_->RunBattleFrame(core_->Troop().AliveCount() > 0);
  if (context.System->CurrentScene == scGameOver) return;
  if (EventsRunning()) RenderFrame();
}

void BattleScene::UpdateEvents() {
  StepAnimations();
  ScriptMessagePort* window = EventWindow();
  if (window && !scripter_->IsWaiting()) window->Update();
  if (core_->EventsDue && !AnimationPlaying() && EventsRunning())
    if (!scripter_->RunBattleFrame(core_->Troop().AliveCount() > 0)) core_->EventsDue = false;
}

void BattleScene::DrawEventWindow(ScreenBoard& board) {
  if (ScriptMessagePort* window = EventWindow(); window && window->IsVisible()) window->Draw(board);
}

}  // namespace veskan
