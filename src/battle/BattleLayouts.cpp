// Layouts 1 and 2 of the battle screen: the party command slides aside for the fight and back,
// and heroes whose gauges are full are picked in the status window.
#include "battle/BattleScene.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/SystemState.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

using Act = BattlerAction;
enum : int { ssCursor = 0, ssDecision = 1, ssCancel = 2 };
constexpr int kSlideSteps = 9;
// The picked hero flashes white on every change of selection and every 30 frames.
constexpr int kFlashEvery = 30;

// Any one of these makes the hero act without being picked or given a command.
bool TakesItsOwnTurn(const BattleCore& core, const Hero& hero) {
  return core.AutoBattle || hero.AutoBattle || hero.IsBerserk() || hero.IsConfused();
}

}  // namespace

// Runs nine whole frames before it returns, so callers go on only when the windows have arrived.
// Layout 0 does not slide.
void BattleScene::SlideWindows(bool away) {
  if (Layout() == 0) return;
  auto place = [&](int offset) {
    partyWindow_.WindowX = offset;
    // Fixed distances from the party window make the windows move as one row.
    statusWindow_.WindowX = offset + 76;
    if (Layout() == 1) commandWindow_.WindowX = offset + 320;
  };
  if (away) {
    for (int i = 1; i <= kSlideSteps; ++i) {
      // The offset goes from -12 to -76, which brings the status window exactly to x 0. The way
      // back goes from -64 to 0.
      place(-8 * i - 4);
      RunFrame();
    }
  } else {
    for (int i = kSlideSteps - 1; i >= 0; --i) {
      place(-8 * i);
      RunFrame();
    }
  }
}

void BattleScene::SelectStatusHero(int slot) {
  statusWindow_.SetCursor(slot);
  // Restarting the timer puts the next repeated flash a full 30 frames after this one.
  statusFlashTimer_ = 0;
  if (Hero* hero = core_->Hero(slot)) {
    hero->Flash(31, 31, 31, 24, 16);
    ShowHeroCommands(slot, false);
    activeHero_ = slot;
  }
}

// One frame of picking, in order of precedence: cancel, nobody ready, heroes acting by themselves,
// then cursor and decision.
void BattleScene::UpdateStatusPicking() {
  const MultiInput& input = *Context().Input;
  if (input.IsPressed(liCancel)) {
    // Back to the party command, Escape greyed as a sure escape allows.
    PlaySystemSound(ssCancel);
    // Cleared before the slide, whose frames would otherwise still show the selection.
    statusPicking_ = false;
    statusWindow_.SetCursorVisible(false);
    commandWindow_.Hide();
    partyWindow_.SetLines({partyWindow_.Line(0), partyWindow_.Line(1), partyWindow_.Line(2)},
                          {true, true, core_->SureEscapePossible()});
    SlideWindows(false);
    core_->Phase = BattleCore::phPartyCommand;
    return;
  }
  const int first = core_->FirstReadyHero();
  if (first < 0) {
    statusPicking_ = false;
    statusWindow_.SetCursorVisible(false);
    return;
  }
  for (int slot : core_->ReadyList) {
    Hero* hero = slot >= 0 ? core_->Hero(slot) : nullptr;
    if (!hero || !TakesItsOwnTurn(*core_, *hero)) continue;
    hero->Action.Reset();
    hero->Action.Kind = Act::akAutomatic;
    core_->QueueHero(slot);
    // Leaves after one hero, so the loop does not go on reading the ready list once QueueHero has
    // run.
    return;
  }
  if (!statusPicking_) {
    statusPicking_ = true;
    statusWindow_.SetCursorVisible(true);
    SelectStatusHero(first);
  }
  auto full = [&](int slot) {
    const Hero* h = core_->Hero(slot);
    return h && h->Gauge >= Battler::kMaxGauge && h->CanAct();
  };
  const int count = core_->HeroCount();
  const int at = statusWindow_.CursorIndex;
  if (input.IsRepeated(liDown) || input.IsRepeated(liUp)) {
    // Going up adds count - 1 to avoid a negative remainder: with four heroes, slot 0 leads to (0
    // + 3) % 4 = 3. The loop ends before it comes back to the current slot, so a lone full hero
    // causes no sound.
    const int step = input.IsRepeated(liDown) ? 1 : count - 1;
    for (int n = 1; n < count; ++n) {
      const int slot = (at + step * n) % count;
      if (!full(slot)) continue;
      PlaySystemSound(ssCursor);
      SelectStatusHero(slot);
      break;
    }
  }
  if (++statusFlashTimer_ >= kFlashEvery) {
    statusFlashTimer_ = 0;
    if (Hero* hero = core_->Hero(statusWindow_.CursorIndex)) hero->Flash(31, 31, 31, 24, 16);
  }
  // Checked again here, because the hero under the cursor may have become unable to act since it
  // was selected.
  if (input.IsPressed(liDecision) && full(statusWindow_.CursorIndex)) {
    PlaySystemSound(ssDecision);
    statusPicking_ = false;
    statusWindow_.SetCursorVisible(false);
    OpenHeroCommand(statusWindow_.CursorIndex);
  }
}

// Marks the picked hero on the field as well as in the window, 8 pixels left of and 40 above its
// position.
void BattleScene::DrawStatusSelection(ScreenBoard& board) {
  if (!statusPicking_ || Layout() == 0) return;
  const Hero* hero = core_->Hero(statusWindow_.CursorIndex);
  if (!hero) return;
  Context().System->SystemGraphic().DrawBattleCursorA(board, hero->X - 8, hero->Y - 40,
                                                      static_cast<int>(Context().System->FrameCount));
}

}  // namespace veskan
