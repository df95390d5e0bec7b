/*
 * Picks event pages for a fight and runs their commands. StartMatchingPage walks the troop's pages
 * in order, tests their triggers with ConditionHolds and pushes the commands of the first match.
 * RunBattleFrame then steps through them, stopping for waits and messages. Both depend on PagesRun
 * only through the search: a started page is passed over until ClearPageMarks or Reset clears its
 * mark.
 */
#include "battle/BattleInterpreter.h"

#include <array>

#include "base/Errors.h"
#include "data/Catalog.h"
#include "data/FixedMessages.h"
#include "data/MissingRecord.h"
#include "data/TroopRecord.h"
#include "game/BattleEnv.h"
#include "game/Battler.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "script/ScriptMessagePort.h"

namespace veskan {
namespace {

using Trigger = BattlePageCondition;

// These masks only admit a page to a kind of check: one matching bit is enough, but then every
// condition set on the page is tested, also those of the other group.
constexpr uint16_t kBeforeActionBits =
    Trigger::Turn | Trigger::MonsterTurn | Trigger::HeroTurn | Trigger::CommandChosen;
constexpr uint16_t kAfterActionBits = Trigger::SwitchA | Trigger::SwitchB | Trigger::Variable |
                                      Trigger::Exhaustion | Trigger::MonsterHp | Trigger::HeroHp;
// After an action the state conditions are tested first; otherwise the turn conditions.
constexpr std::array<int, 10> kAfterActionOrder = {0, 1, 2, 4, 5, 6, 3, 7, 8, 9};
// The numbers are bit positions in the trigger's flags. Since all set conditions must hold, the
// order never changes the result, only which tests, and so which missing-record reports, are
// reached before one fails.
constexpr std::array<int, 10> kOtherOrder = {3, 7, 8, 9, 0, 1, 2, 4, 5, 6};

// The product is taken in 64 bits so that large HP cannot overflow. The result is rounded down: 1
// HP of 300 gives 0 percent.
int32_t HpPercent(const Battler& battler) {
  const int32_t max = battler.MaxHp();
  return max > 0 ? static_cast<int32_t>(int64_t{battler.Hp} * 100 / max) : 0;
}

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A page condition on a member left out of the battle or a hero the database lacks is not met.
constexpr const char* kPageCondition = "a battle event page's condition";
constexpr const char* kNotMet = "the condition is not met";

const Battler* TroopMember(const BattleEnv& env, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= env.Troop.size() || !env.Troop[static_cast<size_t>(slot)]) {
    // Reports count members from 1, so slot 2 is reported as 3; the largest value is left as it is
    // because adding 1 would overflow.
    ReportMissingRecord(kMissingMonster, "troop member", slot < INT32_MAX ? slot + 1 : slot, kPageCondition,
                        kNotMet);
    return nullptr;
  }
  return env.Troop[static_cast<size_t>(slot)];
}

const Hero* RuntimeHero(const BattleEnv& env, int32_t id) {
  const Hero* hero = env.Heroes ? env.Heroes->FindById(id) : nullptr;
  if (!hero) ReportMissingRecord(kMissingHero, "hero", id, kPageCondition, kNotMet);
  return hero;
}

}  // namespace

BattleInterpreter::BattleInterpreter(GameContext& game) : Interpreter(game) {
  TraceName = "battle";
  PagesRun.assign(kMarkedPages, 0);
}

void BattleInterpreter::Reset() {
  Interpreter::Reset();
  ClearPageMarks();
}

void BattleInterpreter::EndFrame() {
  Interpreter::EndFrame();
  // A key that closed the page's last message must not also choose a battle command.
  if (Game().Input) Game().Input->PollTwice();
}

void BattleInterpreter::ClearPageMarks() { std::fill(PagesRun.begin(), PagesRun.end(), 0); }

// Tests one condition by its bit position. Missing system, party, member or hero makes it false
// instead of stopping the battle here.
bool BattleInterpreter::ConditionHolds(const Trigger& t, int bit, const Battler* actor,
                                       const BattleEnv& env) {
  const SystemState* system = env.System;
  switch (bit) {
    case 0:
      return system && system->GetSwitch(t.Value(2));
    case 1:
      return system && system->GetSwitch(t.Value(3));
    case 2:
      return system && system->GetVariable(t.Value(4)) >= t.Value(5);
    case 3:
      return env.Party && Trigger::TurnMatches(t.Value(6), t.Value(7), env.Party->Turns);
    case 4:
      return env.Party && Within(env.Party->ExhaustionRate(), t.Value(8), t.Value(9));
    case 5: {
      const Battler* m = TroopMember(env, t.Value(10));
      // Without an actor, as at the start of the battle, HP conditions are not met, whatever the
      // HP.
      return m && actor && Within(HpPercent(*m), t.Value(11), t.Value(12));
    }
    case 6: {
      const Hero* h = RuntimeHero(env, t.Value(13));
      return h && actor && env.Party && env.Party->IsMember(h->Id) &&
             Within(HpPercent(*h), t.Value(14), t.Value(15));
    }
    case 7: {
      const Battler* m = TroopMember(env, t.Value(16));
      // With an actor, only that monster's own action counts; without one, its turn count alone
      // decides.
      if (!m || (actor && actor != m)) return false;
      return Trigger::TurnMatches(t.Value(17), t.Value(18), m->TurnCount);
    }
    case 8: {
      const Hero* h = RuntimeHero(env, t.Value(19));
      if (!h || (actor && actor != h)) return false;
      return Trigger::TurnMatches(t.Value(20), t.Value(21), h->TurnCount);
    }
    case 9: {
      const Hero* h = RuntimeHero(env, t.Value(22));
      // The hero must be the actor itself, so this never holds when the actor is null.
      return h && actor == h && h->LastCommand == t.Value(23);
    }
    default:
      return false;
  }
}

bool BattleInterpreter::StartMatchingPage(const TroopRecord& troop, int kind, const Battler* actor,
                                          const BattleEnv& env) {
  // Marks only grow here, and new ones start clear; a troop of 120 pages gets 120.
  if (PagesRun.size() < troop.Pages.Count()) PagesRun.resize(troop.Pages.Count(), 0);
  const auto& order = kind == ckAfterAction ? kAfterActionOrder : kOtherOrder;
  for (size_t i = 0; i < troop.Pages.Count(); ++i) {
    const BattlePageRecord& page = *troop.Pages.ItemAt(static_cast<int64_t>(i));
    const uint16_t bits = page.Trigger.Flags;
    // A page without any condition is never started.
    if (PagesRun[i] || bits == 0) continue;
    if (kind == ckBeforeAction && (bits & kBeforeActionBits) == 0) continue;
    if (kind == ckAfterAction && (bits & kAfterActionBits) == 0) continue;
    bool holds = true;
    for (int bit : order)
      if ((bits & (1u << bit)) && !ConditionHolds(page.Trigger, bit, actor, env)) {
        holds = false;
        break;
      }
    if (!holds) continue;
    // One page per call: later pages that also match wait for another call.
    PushCall(0, page.Commands);
    PagesRun[i] = 1;
    return true;
  }
  return false;
}

// Returns true as long as lines are pooled, even if they cannot be shown yet, so that no command
// overtakes them.
bool BattleInterpreter::ShowPoolLines() {
  ScriptMessagePort* m = Messages();
  if (!m || !m->PoolHasLines()) return false;
  if (!(m->IsVisible() && !m->AtFirstClosingStep()) && m->ShowPoolPage(true)) WaitingForMessage = true;
  return true;
}

bool BattleInterpreter::RunBattleFrame(bool anyMonsterLeft) {
  // A call made while another is still running does nothing and returns true.
  const RunGuard guard(*this);
  if (!guard.Entered()) return true;
  for (int budget = 0; budget < kCommandsPerFrame && IsRunning(); ++budget) {
    if (WaitFrames > 0) {
      // A wait of 3 uses up three calls; the next command can run in the fourth.
      --WaitFrames;
      return true;
    }
    if (ShowPoolLines()) return true;
    if (WaitingForMessage) {
      if (MessageVisible()) return true;
      WaitingForMessage = false;
    }
    if (Timing) ++TimeCount;
    // With the last monster gone the victory follows; the page's commands never run.
    if (!anyMonsterLeft) continue;
    if (!Step()) return false;
    // Game over or the title: the battle no longer runs.
    if (Game().System && Game().System->CurrentScene != scBattle) return true;
  }
  return true;
}

}  // namespace veskan
