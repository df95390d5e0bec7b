/*
 * Runs a gauge-driven battle from set-up to reward or defeat. Start places both sides and resets
 * the state; CommonUpdate then moves the gauges frame by frame. Full hero gauges enter ReadyList
 * and wait for QueueHero, while monsters choose by themselves, and both end up in Queue, whose
 * head ServeQueue carries out. Ends are first marked as pending and declared after a countdown.
 * Each way out passes through EndBattle, which leaves by throwing BattleEndSignal, so whoever
 * drives the frames must catch it. RunAutoBattle shows the order of calls.
 */
#include "battle/BattleCore.h"

#include <algorithm>
#include <cmath>

#include "data/BattleSettings.h"
#include "data/ConditionRecord.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "data/SystemRecord.h"
#include "data/TerrainRecord.h"
#include "data/TroopRecord.h"
#include "data/Vocabulary.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

using Act = BattlerAction;

// Vocabulary chunks the battle shows.
enum BattleText : int {
  btFirstStrike = 2, btEscapeFailed = 4, btVictory = 5, btDefeat = 6, btExp = 7, btGoldBefore = 8,
  btGoldAfter = 9, btItemFound = 10, btOpening = 38, btCurrency = 95
};
// System sounds and music of the battle.
enum : int { ssEscape = 5, ssItemUse = 11 };
enum : int { smVictory = 2, smGameOver = 7 };
constexpr uint8_t kVictoryPose = 14, kEscapePose = 16;

// Collects the level-up lines that heroes push while they gain experience.
struct MessageCollector : IPartyHooks {
  std::vector<std::string> Lines;
  void PushMessage(const std::string& raw) override { Lines.push_back(raw); }
};

// A hero's attack, skill or item has struck: the after-action pages are looked for.
bool Struck(const Act& action) {
  return (action.Kind == Act::akBasic && action.Basic == Act::baAttack) || action.Kind == Act::akSkill ||
         action.Kind == Act::akItem;
}

}  // namespace

BattleCore::BattleCore(BattleEnv& env, BattleView& view) : env_(env), view_(view), troop_(&env) {}

// Start filled this list from troop_, which dies with this object, so the environment must not
// keep it.
BattleCore::~BattleCore() { env_.Troop.clear(); }

// Slots outside the party give null, which lets callers pass the -1 of an empty ReadyList entry.
// Inside this class the name Hero means this method, so the type has to be written veskan::Hero.
Hero* BattleCore::Hero(int slot) const {
  if (!env_.Party || slot < 0 || slot >= env_.Party->MemberCount()) return nullptr;
  return env_.Party->Member(slot);
}

int BattleCore::HeroCount() const { return env_.Party ? env_.Party->MemberCount() : 0; }

// --- Set-up

void BattleCore::Start(const BattleRequest& request) {
  request_ = request;
  started_ = true;
  Phase = phPartyCommand;
  EndPhase = epFighting;
  DefeatPending = VictoryPending = false;
  Countdown = 0;
  Outcome = -1;
  MonsterTurnsAllowed = true;
  EventsDue = false;
  AutoBattle = false;
  std::fill(std::begin(ReadyList), std::end(ReadyList), -1);
  Queue.clear();
  DamageByHeroes = DamageByMonsters = 0;
  ExecutedActions = 0;

  // Kinds outside 0 to 4 are pulled to the nearest end, so 7 becomes 4. The first strike is
  // dropped for kinds 2 and 4, and the later gauges and messages rely on that.
  kind_ = std::clamp(request.SpecialKind, 0, 4);
  FirstStrike = request.FirstStrike && kind_ != 2 && kind_ != 4;
  const TerrainRecord* terrain =
      request.TerrainId > 0 && terrains_ ? terrains_->FindById(request.TerrainId) : nullptr;
  grid_ = BattleGrid::Of(terrain, request.PlacementStyle);
  rules_ = std::make_unique<BattleRules>(env_, kind_, this);

  const bool autoHeroes = env_.Database.Battle && env_.Database.Battle->AutoPlacement != 0;
  troop_.SetupTroop(
      request.TroopId, kind_, FirstStrike, autoHeroes, [this](Monster& m) { view_.LoadMonster(m); },
      [this](int32_t k, int32_t count, const Monster& m, int32_t& x, int32_t& y) {
        // The picture's half width goes into the horizontal placement, while half its height is
        // taken off the vertical result afterwards.
        x = MonsterX(kind_, grid_, m.PictureWidth / 2, k, count);
        y = MonsterY(kind_, grid_, k, count) - m.PictureHeight / 2;
      });
  rules_ = std::make_unique<BattleRules>(env_, kind_, this);
  env_.Troop = troop_.Members();
  SetupHeroes();
  if (env_.Party) env_.Party->Turns = 0;
  troop_.ResetTurns();

  // Round half to even, as the battle's own arithmetic does.
  const int32_t party = env_.Party ? std::max(env_.Party->AverageAgility(), 1) : 1;
  const double ratio = static_cast<double>(troop_.AverageAgility()) / party * 100.0;
  // The slower the troop is beside the party, the likelier the escape. Troop 60 against party 80
  // gives 75, so the chance is 75; 90 against 80 gives 112.5, rounded to 112, so 38. A troop at
  // half the party's agility or less reaches the cap of 100.
  EscapeChance = std::clamp(150 - static_cast<int32_t>(std::nearbyint(ratio)), 0, 100);

  view_.ShowBattle();
  const Vocabulary& words = VocabularyOf(env_);
  if (!words.Text(btOpening).empty()) Message(words.Text(btOpening), 10, 80);
  if (kind_ == 1 || kind_ == 3 || (FirstStrike && kind_ == 0))
    Message(words.Text(btFirstStrike), 30, 70);
  else if (kind_ == 2 || kind_ == 4)
    view_.Wait(30, 70);

  std::vector<int32_t> heroXs;
  for (int i = 0; i < HeroCount(); ++i)
    if (veskan::Hero* h = Hero(i); h && h->Present) heroXs.push_back(h->X);
  for (int i = 0; i < HeroCount(); ++i) {
    veskan::Hero& h = *Hero(i);
    bool mirrored = false;
    bool leftOfAll = true, anyRight = false;
    // Only present monsters count. With none present leftOfAll keeps its starting value of true,
    // which is why the last case below also asks for a living monster.
    for (const Monster& m : troop_) {
      if (!m.Present) continue;
      anyRight = anyRight || m.X >= h.X;
      leftOfAll = leftOfAll && h.X < m.X;
    }
    if (kind_ == 2)
      mirrored = anyRight;
    else if (kind_ == 3 || kind_ == 4)
      mirrored = i % 2 == 1;
    else
      mirrored = leftOfAll && troop_.AliveCount() > 0;
    h.Mirrored = mirrored ? 1 : 0;
  }
  troop_.UpdateFacing(kind_, heroXs);
  // Runs after everyone is placed and facing, and before the gauges may start, so pages see the
  // finished set-up. No battler is acting yet, hence the null.
  if (CheckEvents) CheckEvents(nullptr, 3);
  // Layout 0 has no party command.
  if (!env_.Database.Battle || env_.Database.Battle->Layout == 0) Fight(false);
  Note("start troop " + std::to_string(request.TroopId) + " kind " + std::to_string(kind_) + " escape " +
       std::to_string(EscapeChance));
}

// Expects kind_, grid_ and FirstStrike to be settled, since places and starting gauges depend on
// them.
void BattleCore::SetupHeroes() {
  const int count = HeroCount();
  bool frontFree = false;
  for (int i = 0; i < count; ++i)
    if (veskan::Hero* h = Hero(i); h->Row == 0 && !h->IsDisabled()) frontFree = true;
  for (int i = 0; i < count; ++i) {
    veskan::Hero& h = *Hero(i);
    // When no hero able to fight stands in row 0, the whole party is moved there, the disabled
    // ones included. This comes before PlaceHero, which reads the row.
    if (!frontFree) h.Row = h.RequestedRow = 0;
    h.RequestedRow = h.Row;
    h.PoseState = 0;
    h.ActState = 0;
    h.Action.Reset();
    h.TurnCount = 0;
    PlaceHero(h, i, count);
    // Disabled heroes are placed and reset like the others but keep the gauge they had.
    if (h.IsDisabled()) continue;
    if (kind_ == 1 || kind_ == 3)
      h.Gauge = Battler::kMaxGauge;
    else if (kind_ == 2 || kind_ == 4)
      h.Gauge = 0;
    else
      h.Gauge = FirstStrike || h.Preemptive() ? Battler::kMaxGauge : Battler::kMaxGauge / 2;
  }
}

void BattleCore::PlaceHero(veskan::Hero& hero, int slot, int count) {
  const bool front = hero.Row == 0;
  const int32_t r = front ? 24 : 0;
  int32_t x, y;
  if (env_.Database.Battle && env_.Database.Battle->AutoPlacement != 0) {
    x = HeroX(kind_, grid_, front, slot, count);
    y = HeroY(kind_, grid_, slot, count) - 24;
  } else {
    const HeroRecord& record = hero.Record();
    x = kind_ == 2 ? 320 - r - record.BattleX : record.BattleX - r;
    y = record.BattleY;
  }
  // Keeps the hero at least 24 from the left edge. Outside kind 2, a front hero with BattleX 30
  // would stand at 30 - 24 = 6 and is moved to 24. Position, home and movement target start equal,
  // so nobody begins by walking.
  hero.X = hero.HomeX = hero.MoveX = std::max(x, 24);
  hero.Y = hero.HomeY = hero.MoveY = y;
}

// --- Frames

void BattleCore::CommonUpdate() {
  for (Monster& m : troop_) m.UpdateFrame();
  for (int i = 0; i < HeroCount(); ++i) {
    veskan::Hero& h = *Hero(i);
    h.UpdateFlashAndShake();
    if (view_.EventsWaiting()) continue;
    h.UpdatePopup();
    h.AdvancePoseTicks();
    h.UpdateBattlePose(kind_ == 2 || kind_ == 4);
  }
  if (EndPhase == epFighting) {
    if (DefeatPending || VictoryPending) {
      // Set to kEndCountdown by EndChecks and lowered once per frame, which gives the last blow
      // time to be seen. Until it runs out the return below holds back gauges, events and timers.
      if (--Countdown < 1) {
        // Does not return, because EndBattle throws; the victory below is therefore reached only
        // when no defeat is pending.
        if (DefeatPending) DeclareDefeat();
        DeclareVictory();
      }
      return;
    }
    EndChecks();
    // Gauges stand still while the view is busy, but the end checks above do not wait for it.
    if (!view_.Busy()) UpdateGauges();
  }
  if (UpdateEvents) UpdateEvents();
  if (env_.Party && env_.Party->AnyTimerRunsInBattle() && env_.Party->UpdateTimers()) EndBattle(boAborted);
}

// Safe to repeat: once an end is pending or declared it changes nothing, so the countdown is not
// restarted. With no hero present it ends the battle at once by throwing. Defeat is tested before
// victory, so if both sides fall together the party loses.
void BattleCore::EndChecks() {
  if (EndPhase != epFighting || DefeatPending || VictoryPending) return;
  if (!AnyHeroPresent()) EndBattle(boEscape);
  if (AllHeroesDisabled()) {
    DefeatPending = true;
    Countdown = kEndCountdown;
  } else if (troop_.AliveCount() == 0) {
    VictoryPending = true;
    Countdown = kEndCountdown;
  }
}

bool BattleCore::AnyHeroPresent() const {
  for (int i = 0; i < HeroCount(); ++i)
    if (Hero(i)->Present) return true;
  return false;
}

bool BattleCore::AllHeroesDisabled() const {
  // An empty party cannot fight: it is beaten at once.
  for (int i = 0; i < HeroCount(); ++i)
    if (!Hero(i)->IsDisabled()) return false;
  return true;
}

int32_t BattleCore::GaugeStep(const Battler& battler, int32_t agilitySum) const {
  // The battler's agility is weighed against the sum of all present. With a sum of 400, agility 99
  // gives 40000 / 100 = 400 and so a step of kMaxGauge / 400; agility 199 gives 200 and a step
  // twice as large. The 1 added keeps an agility of 0 from dividing by zero.
  const int64_t per = int64_t{agilitySum} * 100 / (int64_t{battler.Agility()} + 1);
  // A sum of 0 (nobody present) would divide by zero; such a gauge simply fills at once.
  return static_cast<int32_t>(Battler::kMaxGauge / std::max<int64_t>(per, 1));
}

void BattleCore::UpdateGauges() {
  if (AllHeroesDisabled()) return;
  int32_t sum = 0;
  for (int i = 0; i < HeroCount(); ++i)
    if (Hero(i)->Present) sum += Hero(i)->Agility();
  for (const Monster& m : troop_)
    if (m.Present) sum += m.Agility();
  const bool waitMode = env_.System && env_.System->BattleOption;
  // No gauge grows while the party command is open. In wait mode they grow only in phGauges, so
  // choosing a hero's command stops time as well.
  const bool grows = Phase != phPartyCommand && (!waitMode || Phase == phGauges);

  for (int i = 0; i < HeroCount(); ++i) {
    veskan::Hero& h = *Hero(i);
    if (!h.CanAct() || h.ActState != 0 || h.Hp <= 0 || !h.Present) continue;
    if (grows) h.Gauge += GaugeStep(h, sum);
    if (h.Gauge > Battler::kMaxGauge) {
      h.Gauge = Battler::kMaxGauge;
      // The capped gauge passes the mark again on the next growing frame, so without this test the
      // same hero would fill several entries. Taking the first free entry keeps the list in the
      // order in which heroes became ready.
      if (!InReadyList(i))
        for (int& entry : ReadyList)
          if (entry < 0) {
            entry = i;
            break;
          }
    }
  }
  for (Monster& m : troop_) {
    if (!m.IsAlive()) continue;
    // At most one monster starts a turn per frame: the break also leaves later monsters without
    // growth in this frame. While monster turns are not allowed, a full gauge simply waits.
    if (m.Gauge > Battler::kMaxGauge && MonsterTurnsAllowed) {
      m.Gauge = 0;
      // Stops this gauge from growing until ServeQueue has finished the action and sets the state
      // back to 0.
      m.ActState = 1;
      ActingBattlerId = 0;
      BeginTurn(m);
      break;
    }
    if (m.ActState == 0 && grows) m.Gauge += GaugeStep(m, sum);
  }
  if (Phase == phGauges) DropUnableReadyHero();
}

// Takes out at most one hero per call, since the removal shifts the entries being walked; others
// follow in later frames.
void BattleCore::DropUnableReadyHero() {
  for (int i = 0; i < kReadySlots; ++i) {
    const veskan::Hero* h = Hero(ReadyList[i]);
    if (ReadyList[i] >= 0 && (!h || !h->CanAct() || h->Hp <= 0)) {
      RemoveFromReadyList(ReadyList[i]);
      return;
    }
  }
}

bool BattleCore::InReadyList(int slot) const {
  return std::find(std::begin(ReadyList), std::end(ReadyList), slot) != std::end(ReadyList);
}

void BattleCore::RemoveFromReadyList(int slot) {
  // Closes the gap and refills the end with -1, keeping the order: taking 0 out of 2, 0, 3 leaves
  // 2, 3, -1. FirstReadyHero depends on this, as it reads just the first entry and takes -1 to
  // mean nobody.
  int* end = std::remove(std::begin(ReadyList), std::end(ReadyList), slot);
  std::fill(end, std::end(ReadyList), -1);
}

int BattleCore::FirstReadyHero() const { return ReadyList[0]; }

// Counts the turn, tells the listener, then queues the battler. Raising the party's turn count
// also ends the chance of a sure escape, which needs it to be 0.
void BattleCore::BeginTurn(Battler& battler) {
  if (env_.Party) ++env_.Party->Turns;
  battler.CountOwnTurn();
  if (TurnStarted) TurnStarted(battler);
  if (battler.IsMonster()) {
    // A monster not present by now is not queued. A present one chooses its action here, whereas a
    // hero brings one already chosen unless it is automatic.
    if (battler.Present) {
      Queue.push_back(&battler);
      Queue.back()->ChooseAction();
    }
  } else {
    Queue.push_back(&battler);
    if (battler.Action.Kind == Act::akAutomatic) battler.ChooseAction();
  }
}

// Expects the hero's Action to be filled in. Target and acting id are stored before BeginTurn, so
// its listener and later battle branches already see this hero's choice.
void BattleCore::QueueHero(int slot) {
  veskan::Hero* hero = Hero(slot);
  if (!hero) return;
  LastTargetKind = hero->Action.TargetKind;
  LastTargetIndex = hero->Action.TargetIndex;
  ActingBattlerId = hero->Id;
  BeginTurn(*hero);
  // Only a hero taken from the ready list pays with the gauge; one queued in another way keeps it.
  if (InReadyList(slot)) {
    RemoveFromReadyList(slot);
    hero->Gauge = 0;
    hero->ActState = 1;
  }
  if (Phase == phHeroCommand) Phase = phGauges;
}

void BattleCore::Fight(bool automatic) {
  AutoBattle = automatic;
  Phase = phGauges;
}

bool BattleCore::SureEscapePossible() const {
  return request_.EscapeAllowed && env_.Party && env_.Party->Turns == 0 && (FirstStrike || kind_ == 1 || kind_ == 3);
}

bool BattleCore::CommandEscapePossible() const { return request_.EscapeAllowed && kind_ <= 3; }

// Only starts the escape: the phase changes and the able heroes take the pose. The caller has to
// notice phEscaping and call RunEscape, as RunAutoBattle does.
bool BattleCore::TrySureEscape() {
  if (!SureEscapePossible()) return false;
  view_.PlaySystemSound(ssEscape);
  Phase = phEscaping;
  for (int i = 0; i < HeroCount(); ++i)
    if (!Hero(i)->IsDisabled()) Hero(i)->SetPose(kEscapePose);
  return true;
}

void BattleCore::RunEscape() {
  for (int i = 0; i < HeroCount(); ++i) Hero(i)->Action.Reset();
  view_.PlaySystemSound(ssEscape);
  view_.Wait(10, 30);
  EndBattle(boEscape);
}

void BattleCore::ServeQueue() {
  if (VictoryPending || DefeatPending || Queue.empty()) return;
  Battler& head = *Queue.front();
  if (CheckEvents) CheckEvents(&head, 1);
  // An unfinished action stays at the head and is tried again at the next call, so the event check
  // above also runs again each time.
  if (!Execute(head)) return;
  // The action's line goes with the action, so the after-action check below can start pages.
  view_.ShowLine("");
  // Every monster action leads to the check, but a hero's only when it was an attack, skill or
  // item, not when defending or escaping.
  if (CheckEvents && (head.IsMonster() || Struck(head.Action))) CheckEvents(&head, 2);
  // A defence is left standing so that it still shows in Action after the turn; other actions are
  // cleared.
  if (!(head.Action.Kind == Act::akBasic && head.Action.Basic == Act::baDefend)) head.Action.Kind = Act::akNone;
  head.ActState = 0;
  EventsDue = true;
  // The queue may have changed while the action and its events ran, so the head is removed only if
  // it is still this battler. The end checks come last because they can throw.
  if (!Queue.empty() && Queue.front() == &head) Queue.erase(Queue.begin());
  EndChecks();
}

void BattleCore::ChooseAttackOnFirstMonster(veskan::Hero& hero) const {
  hero.Action.Reset();
  hero.Action.Kind = Act::akBasic;
  hero.Action.Basic = Act::baAttack;
  hero.Action.TargetKind = Act::tgMonster;
  hero.Action.TargetIndex = 0;
  for (const Monster& m : troop_)
    if (m.IsAlive()) {
      // Monster ids count from 1 and target indexes from 0, so id 3 becomes index 2. With no
      // monster alive the index stays 0.
      hero.Action.TargetIndex = m.Id - 1;
      break;
    }
}

// --- The trace

void BattleCore::Note(const std::string& text) {
  if (Trace) Trace->push_back(text);
}

void BattleCore::Died(Battler& target) {
  if (target.IsMonster()) {
    view_.PlaySystemSound(bsEnemyDefeated);
    static_cast<Monster&>(target).CollapseTimer = Monster::kCollapseFrames;
  }
  view_.Died(target);
  actionNote_ += " " + target.Name() + " falls";
}

void BattleCore::Damaged(Battler& target, int32_t amount) {
  if (target.IsMonster()) static_cast<Monster&>(target).BlinkTimer = Monster::kBlinkFrames;
  // The pose is for a hero who was really hurt and is still standing; a miss for 0 or a fatal blow
  // does not show it.
  if (target.IsHero() && amount > 0 && target.Hp > 0) static_cast<veskan::Hero&>(target).ShowDamagePose();
  view_.Damaged(target, amount);
  actionNote_ += " " + target.Name() + " -" + std::to_string(amount);
}

void BattleCore::Missed(Battler& target) {
  target.ShowText(VocabularyOf(env_).Text(39));
  view_.Missed(target);
  actionNote_ += " " + target.Name() + " miss";
}

void BattleCore::Message(const std::string& raw, int minimum, int maximum) {
  view_.ShowLine(raw);
  view_.Wait(minimum, maximum);
}

// --- The ends

void BattleCore::DeclareVictory() {
  // Leaving epFighting first keeps CommonUpdate from counting down or checking the ends again.
  EndPhase = epVictory;
  for (int i = 0; i < HeroCount(); ++i)
    if (Hero(i)->Hp > 0) Hero(i)->SetPose(kVictoryPose);
  view_.PlaySystemMusic(smVictory);
  view_.Wait(30, 30);
  view_.ShowLine("");
  int32_t exp = 0, gold = 0;
  std::vector<int32_t> drops;
  for (const Monster& m : troop_) {
    if (!m.Present) continue;
    exp += m.Experience();
    gold += m.Gold();
    if (m.DropItem() <= 0) continue;
    // The draw is made even for a chance of 0, which never drops, so that the sequence of
    // numbers stays that of the data's intent.
    const int32_t r = env_.RandomBelow(100);
    if (m.DropChance() > 0 && m.DropChance() >= r) drops.push_back(m.DropItem());
  }
  GiveRewards(exp, gold, drops);
  EndBattle(boVictory);
}

// Shows the spoils first, then hands them out, then shows the level-up lines. Experience or gold
// of 0 gets no line, nor does a drop without an item record.
void BattleCore::GiveRewards(int32_t exp, int32_t gold, const std::vector<int32_t>& drops) {
  const Vocabulary& words = VocabularyOf(env_);
  std::vector<std::string> lines;
  lines.push_back(words.Text(btVictory) + "\\|");
  const std::string sep(1, '\x01');
  if (exp > 0) lines.push_back(std::to_string(exp) + sep + words.Text(btExp) + "\\.");
  if (gold > 0)
    lines.push_back(words.Text(btGoldBefore) + sep + std::to_string(gold) + words.Text(btCurrency) +
                    words.Text(btGoldAfter) + "\\.");
  for (int32_t item : drops)
    if (const ItemRecord* record = FindItemRecord(env_, item))
      lines.push_back(record->Name + words.Text(btItemFound) + "\\.");
  view_.ShowMessages(lines);

  MessageCollector collector;
  IPartyHooks* before = env_.Hooks;
  // Level-up lines are caught during GainExp so they can be shown together afterwards. The
  // collector lives only in this method, so the earlier hooks must be put back before it ends.
  env_.Hooks = &collector;
  for (int i = 0; i < HeroCount(); ++i)
    if (Hero(i)->Hp > 0) Hero(i)->GainExp(exp, true);
  env_.Hooks = before;
  if (env_.Party) {
    env_.Party->GainGold(gold);
    for (int32_t item : drops) env_.Party->GainItem(item, 1);
  }
  if (!collector.Lines.empty()) view_.ShowMessages(collector.Lines);
  Note("victory exp " + std::to_string(exp) + " gold " + std::to_string(gold) + " drops " +
       std::to_string(drops.size()));
}

void BattleCore::DeclareDefeat() {
  EndPhase = epDefeat;
  view_.PlaySystemMusic(smGameOver);
  view_.Wait(60, 60);
  view_.ShowMessages({VocabularyOf(env_).Text(btDefeat)});
  Note("defeat");
  EndBattle(boDefeat);
}

// The single exit: it reports the result, releases the heroes, hides the battle, counts it and
// throws. Code after a call to it does not run. An aborted battle is counted as fought, but not as
// won, lost or escaped.
void BattleCore::EndBattle(int32_t outcome) {
  // Stored before the throw, because RunAutoBattle reads it after catching the signal.
  Outcome = outcome;
  if (outcome == boEscape) Note("escape");
  if (outcome == boAborted) Note("aborted");
  if (request_.ResultCell) request_.ResultCell(outcome);
  if (env_.Heroes)
    for (veskan::Hero& h : *env_.Heroes) h.EndBattle();
  view_.HideBattle();
  EndPhase = epEnded;
  Queue.clear();
  if (env_.Party) {
    env_.Party->CountBattle();
    if (outcome == boVictory) env_.Party->CountVictory();
    if (outcome == boEscape) env_.Party->CountEscape();
    if (outcome == boDefeat) env_.Party->CountDefeat();
  }
  throw BattleEndSignal();
}

}  // namespace veskan

namespace veskan {

// Replaces the party with the test party from the system record, or with the initial party if that
// list is empty. Without a party or heroes it does nothing.
void SetupBattleTestParty(BattleEnv& env) {
  if (!env.Party || !env.Heroes) return;
  Party& party = *env.Party;
  while (party.MemberCount() > 0) party.RemoveMember(party.Member(0)->Id);
  const SystemRecord& system = SystemOf(env);
  if (system.BattleTestParty.Count() > 0) {
    for (const TestHeroRecord& member : system.BattleTestParty) {
      Hero* hero = env.Heroes->FindById(member.HeroId);
      // Unknown heroes and those beyond the party's limit are passed over without ending the
      // set-up.
      if (!hero || party.MemberCount() >= Party::kMaxMembers) continue;
      // Levels are only raised: a hero at 10 with a test level of 5 stays at 10.
      if (member.Level > hero->Level) hero->RaiseLevel(member.Level - hero->Level, false);
      for (int slot = 0; slot < Hero::kEquipSlots; ++slot)
        hero->SetEquipmentDirect(slot, member.EquipmentAt(slot));
      party.AddMember(member.HeroId);
    }
  } else {
    for (uint16_t id : system.InitialParty)
      if (env.Heroes->FindById(id) && party.MemberCount() < Party::kMaxMembers) party.AddMember(id);
  }
  // Comes after levels and equipment are set, so that recovery works on the heroes' final values.
  for (int i = 0; i < party.MemberCount(); ++i) party.Member(i)->FullRecovery();
  if (!env.Database.Items) return;
  // Exactly what the battle lets the party use (the scene is the battle by now); a skill item
  // whose skill record is gone is left out rather than ending the test.
  for (const ItemRecord& item : *env.Database.Items) {
    if (item.ItemType == ItemRecord::SkillItem && !FindSkillRecord(env, item.SkillId)) continue;
    if (party.CanUseItem(item.Id)) party.GainItem(item.Id, Party::kMaxItemCount);
  }
}

}  // namespace veskan

namespace veskan {

// Plays a battle without a player: each ready hero attacks the first living monster. The result is
// the outcome, or the -1 set by Start if maxFrames pass without an end.
int32_t RunAutoBattle(BattleCore& core, const BattleRequest& request, int maxFrames) {
  try {
    core.Start(request);
    for (int frame = 0; frame < maxFrames; ++frame) {
      core.CommonUpdate();
      if (core.Phase == BattleCore::phPartyCommand) core.Fight(false);
      // Ends because QueueHero takes the slot out of the ready list, which brings the next hero to
      // the front or leaves -1.
      for (int slot = core.FirstReadyHero(); slot >= 0; slot = core.FirstReadyHero()) {
        core.ChooseAttackOnFirstMonster(*core.Hero(slot));
        core.QueueHero(slot);
      }
      if (core.Phase == BattleCore::phEscaping) core.RunEscape();
      core.ServeQueue();
    }
  } catch (const BattleEndSignal&) {
  }
  return core.Outcome;
}

}  // namespace veskan
