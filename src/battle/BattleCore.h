#pragma once
// The rules of one battle apart from its screen: set-up of troop and party, the time gauges, the
// turn queue, the execution of actions and the ends of the battle with their rewards. The battle
// scene drives it with the player's commands and shows what it reports; the simulator drives it
// alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BattlePlacement.h"
#include "battle/BattleRules.h"
#include "battle/Monster.h"
#include "game/SceneRequests.h"

namespace veskan {

class Hero;
class SkillRecord;
class ItemRecord;
class BattlerLookRecord;
class TerrainCatalog;
class SoundRecord;

// Leaves the battle's update at once when the battle has ended.
class BattleEndSignal : public std::exception {
 public:
  const char* what() const noexcept override { return "battle ended"; }
};

// What the battle asks of its screen. Every default does nothing, which is what a battle
// fought without a screen needs.
class BattleView : public BattleEffects {
 public:
  // Frames of the screen while nothing else happens: at least `minimum`, a key press may end
  // the wait after that, at most `maximum`.
  virtual void Wait(int /*minimum*/, int /*maximum*/) {}
  // One line on the battle message window (an empty text clears it).
  virtual void ShowLine(const std::string& /*raw*/) {}
  // Lines shown on the message window until the player dismisses them.
  virtual void ShowMessages(const std::vector<std::string>& /*raws*/) {}
  // A battle animation on battlers (null: the screen); returns when it has played.
  virtual void PlayAnimation(int32_t /*animationId*/, const std::vector<Battler*>& /*targets*/) {}
  virtual void PlaySystemMusic(int /*slot*/) {}
  // A sound of the database (a switch skill's).
  virtual void PlaySound(const SoundRecord& /*sound*/) {}
  // Loads a monster's graphic and sets its picture size.
  virtual void LoadMonster(Monster& /*monster*/) {}
  // The scene is shown (battle start) or hidden (battle end).
  virtual void ShowBattle() {}
  virtual void HideBattle() {}
  // True while a wait or animation keeps the gauges still.
  virtual bool Busy() const { return false; }
  // True while a battle page waits for time or a key: the heroes hold their poses meanwhile.
  virtual bool EventsWaiting() const { return false; }
};

class BattleCore : public BattleEffects {
 public:
  enum Phase { phPartyCommand = 0, phGauges = 1, phHeroCommand = 2, phEscaping = 4 };
  enum EndPhase { epFighting = 0, epDefeat = 1, epVictory = 2, epEnded = 3 };
  static constexpr int kEndCountdown = 60;
  static constexpr int kReadySlots = 4;

  BattleCore(BattleEnv& env, BattleView& view);
  ~BattleCore() override;

  // The terrains whose grids place the battlers; without them the backdrop's grid is used.
  void SetTerrains(const TerrainCatalog* terrains) { terrains_ = terrains; }
  // Sets the battle up from the request (the scene's first update).
  void Start(const BattleRequest& request);
  // One frame of the battle outside the windows: effects, end checks and the gauges. Raises
  // BattleEndSignal when the battle has ended.
  void CommonUpdate();
  // Serves the head of the action queue (phases 1 and 2).
  void ServeQueue();
  // Phase 4: the party runs.
  void RunEscape();
  // The party command: fight (each hero as its own setting says) or auto (every hero).
  void Fight(bool automatic);
  // A sure escape from the party command; false (buzzer) when it is not possible now.
  bool TrySureEscape();
  bool SureEscapePossible() const;
  bool CommandEscapePossible() const;
  // The hero at party slot `slot` has its action: its turn starts and it joins the queue.
  void QueueHero(int slot);
  // The first hero of the ready list, -1 when none.
  int FirstReadyHero() const;
  // Takes heroes out of the ready list who can no longer act (one per call).
  void DropUnableReadyHero();

  // An event ends the battle at once (outcome 3); raises BattleEndSignal.
  [[noreturn]] void Abort() { EndBattle(boAborted); }

  // The attack a plain battle gives a hero: the first living monster.
  void ChooseAttackOnFirstMonster(veskan::Hero& hero) const;

  veskan::Troop& Troop() { return troop_; }
  const veskan::Troop& Troop() const { return troop_; }
  veskan::Hero* Hero(int slot) const;
  int HeroCount() const;
  const BattleRequest& Request() const { return request_; }
  int32_t Kind() const { return kind_; }
  const BattleGrid& Grid() const { return grid_; }
  bool Started() const { return started_; }

  int Phase = phPartyCommand;
  int EndPhase = epFighting;
  int Countdown = 0;
  bool DefeatPending = false, VictoryPending = false;
  int32_t EscapeChance = 0;
  bool FirstStrike = false;
  bool AutoBattle = false;
  bool EventsDue = false;
  // Cleared by the event command that makes the party escape.
  bool MonsterTurnsAllowed = true;
  // Outcome of the battle once ended, -1 before.
  int32_t Outcome = -1;
  int ReadyList[kReadySlots] = {-1, -1, -1, -1};
  std::vector<Battler*> Queue;
  int32_t LastTargetKind = 0, LastTargetIndex = 0, ActingBattlerId = 0;
  // One line per executed action, for replays and golden tests; off unless set.
  std::vector<std::string>* Trace = nullptr;
  // Sums of the battle, for the simulator.
  int64_t DamageByHeroes = 0, DamageByMonsters = 0;
  int32_t ExecutedActions = 0;
  // Hooks of the battle events: before and after an action, and at the start of the battle.
  std::function<void(Battler* actor, int kind)> CheckEvents;
  // A battler's turn starts (its turn counts have gone up).
  std::function<void(Battler& battler)> TurnStarted;
  // Once a frame inside CommonUpdate: the message windows and the running battle event page.
  std::function<void()> UpdateEvents;
  // The end checks, for the battle events between two pages.
  void CheckEnd() { EndChecks(); }

 private:
  // BattleEffects, forwarded to the view with the trace kept here.
  void PlaySystemSound(int sound) override { view_.PlaySystemSound(sound); }
  void FlashScreen(int r, int g, int b, int strength, int frames) override {
    view_.FlashScreen(r, g, b, strength, frames);
  }
  void ClearMessageLine() override { view_.ClearMessageLine(); }
  void Died(Battler& target) override;
  void Damaged(Battler& target, int32_t amount) override;
  void Missed(Battler& target) override;

  void SetupHeroes();
  void PlaceHero(veskan::Hero& hero, int slot, int count);
  void UpdateGauges();
  int32_t GaugeStep(const Battler& battler, int32_t agilitySum) const;
  void BeginTurn(Battler& battler);
  void EndChecks();
  bool AllHeroesDisabled() const;
  bool AnyHeroPresent() const;
  void RemoveFromReadyList(int slot);
  bool InReadyList(int slot) const;

  // Execution of one action; true when done.
  bool Execute(Battler& actor);
  bool ActionDropped(Battler& actor) const;
  void TickAllConditions(Battler& actor);
  void PerformBasic(Battler& actor);
  void PerformAttack(Battler& actor, bool twice);
  // A hero's strikes: a step forward when its weapon says so, the strikes of each hand, home.
  void PerformHeroAttack(veskan::Hero& hero, const std::vector<Battler*>& targets);
  // The strike multiplier when the hero's last command is its combo command of an attack or
  // skill type, else 1.
  int ComboMultiplier(const veskan::Hero& hero) const;
  // The steps of a hero's action by its movement (1 step, 2 jump, 3 up to the one monster).
  void StepForward(veskan::Hero& hero, int movement, bool afterImages, const std::vector<Battler*>& targets);
  void StepHome(veskan::Hero& hero);
  // A ranged strike's flight, with the strike's animation where it meets the target.
  void FlyProjectile(veskan::Hero& hero, const ItemRecord& weapon, const BattlerLookRecord& data, int mode,
                     const std::vector<Battler*>& hit, int32_t animation);
  void PerformSkill(Battler& actor, int32_t skillId, bool showName, bool paySp);
  void PerformItem(veskan::Hero& hero);
  void PerformEscapeCommand(Battler& actor);
  bool SkillEffect(Battler& a, const SkillRecord& s, Battler& t);
  // A skill aimed at the other side comes back when a target reflects skills: onto the caster,
  // or onto the caster's whole side for a whole-side skill.
  bool Reflected(const Battler& caster, const std::vector<Battler*>& targets) const;
  std::vector<Battler*> ReflectedTargets(Battler& caster) const;
  void MedicineEffect(int32_t itemId, Battler& t);
  // The targets of an action: a dead single target is replaced by the first living member.
  std::vector<Battler*> Targets(const Battler& actor, bool mayBeDead) const;
  void Message(const std::string& raw, int minimum = 10, int maximum = 40);
  void Note(const std::string& text);

  [[noreturn]] void DeclareVictory();
  [[noreturn]] void DeclareDefeat();
  [[noreturn]] void EndBattle(int32_t outcome);
  void GiveRewards(int32_t exp, int32_t gold, const std::vector<int32_t>& drops);

  BattleEnv& env_;
  BattleView& view_;
  const TerrainCatalog* terrains_ = nullptr;
  veskan::Troop troop_;
  std::unique_ptr<BattleRules> rules_;
  BattleRequest request_;
  BattleGrid grid_;
  int32_t kind_ = 0;
  bool started_ = false;
  std::string actionNote_;
};

}  // namespace veskan

namespace veskan {

// The database's battle-test party (the starting party when it lists nobody) at its levels and
// with its equipment, fully recovered, with 99 of every item usable in battle.
void SetupBattleTestParty(BattleEnv& env);

// Fights a battle without a screen, every hero attacking the first living monster; returns the
// outcome, or -1 when it is still undecided after `maxFrames`.
int32_t RunAutoBattle(BattleCore& core, const BattleRequest& request, int maxFrames);

}  // namespace veskan
