// The commands of battle pages that work on the running battle: escapes, the monsters' HP, SP,
// conditions and presence, the backdrop, battle animations, the battle branch and its end.
#include "script/BattleCommands.h"

#include <algorithm>
#include <vector>

#include "base/Errors.h"
#include "battle/BattleCore.h"
#include "battle/BattleScene.h"
#include "battle/Monster.h"
#include "data/AnimationRecord.h"
#include "data/Database.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "script/EventCode.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

// The same number as ssEscape in BattleCore.cpp, so a fleeing monster and the fleeing party sound
// alike; change both together.
constexpr int kEscapeSound = 5;

// Without a system state a variable reads as 0, so commands that take an amount from it still run.
int32_t Variable(const Interpreter& s, int32_t id) {
  return s.Game().System ? s.Game().System->GetVariable(id) : 0;
}

// The cast gives null when the battle scene slot is empty or holds another type. Callers test for
// null before use, because event commands can run outside a battle.
BattleScene* BattleSceneOf(const Interpreter& s) {
  return dynamic_cast<BattleScene*>(s.Game().Scene(scBattle));
}

BattleCore* RunningBattle(const Interpreter& s) {
  BattleScene* scene = BattleSceneOf(s);
  return scene ? scene->RunningBattle() : nullptr;
}

// Troop member `index` (0-based); a missing one raises the fixed message.
Monster& MonsterAt(BattleCore& battle, int32_t index) {
  Troop& troop = battle.Troop();
  if (index < 0 || index >= static_cast<int32_t>(troop.Count()))
    throw GameError("Event script referenced a monster that does not exist.");
  return *troop.ItemAt(index);
}

// A monster that flees plays the escape sound and leaves the battle.
void Flee(GameContext& game, Monster& m) {
  // Hidden or already departed monsters are skipped, so when the whole troop flees the sound is
  // asked for once per monster still present.
  if (!m.Present) return;
  if (game.System) game.System->PlaySystemSound(kEscapeSound);
  // Clearing the flag also costs the party the reward: DeclareVictory in BattleCore.cpp takes
  // experience, gold and drops only from monsters that are present.
  m.Present = 0;
}

// Parameter 0 picks the test and the others are its operands. Unknown tests are false, and so is a
// test whose system state, hero or battle is absent. The exception is the variable test, which
// compares with 0 when there is no system state.
bool BattleCondition(Interpreter& s, const EventCommand& line) {
  const SystemState* system = s.Game().System;
  BattleCore* battle = RunningBattle(s);
  switch (line.Param(0)) {
    case 0:
      // Parameter 2 is 0 to ask for a switch that is on: the comparison then needs GetSwitch to be
      // true, and with any other value it needs false.
      return system && system->GetSwitch(line.Param(1)) == (line.Param(2) == 0);
    case 1: {
      const int32_t other = line.Param(2) == 0 ? line.Param(3) : Variable(s, line.Param(3));
      return CompareByOperator(Variable(s, line.Param(1)), other, line.Param(4));
    }
    case 2: {
      const Hero* hero = s.Game().Heroes ? s.Game().Heroes->FindById(line.Param(1)) : nullptr;
      return hero && hero->CanAct();
    }
    case 3:
      // An index outside the troop does not make the condition false; MonsterAt throws.
      return battle && MonsterAt(*battle, line.Param(1)).CanAct();
    case 4:
      // Reads the target that QueueHero stored from the hero's action, and holds only for target
      // kinds 3 and 4.
      return battle && (battle->LastTargetKind == 3 || battle->LastTargetKind == 4) &&
             battle->LastTargetIndex == line.Param(1);
    case 5: {
      // ActingBattlerId is the hero's id from QueueHero and is set to 0 when a monster's turn
      // begins, so a hero's earlier command does not match during a monster's turn.
      if (!battle || battle->ActingBattlerId != line.Param(1)) return false;
      const Hero* hero = s.Game().Heroes ? s.Game().Heroes->FindById(line.Param(1)) : nullptr;
      return hero && hero->LastCommand == line.Param(2);
    }
    default:
      return false;
  }
}

}  // namespace

namespace commands {

// Parameter 0 selects who escapes: 0 the party, 1 the whole troop, 2 one monster. A refused escape
// still returns true, as a successful one does, and leaves the battle unchanged.
bool ForceEscape(Interpreter& s, const EventCommand& line) {
  BattleCore* battle = RunningBattle(s);
  if (!battle || !battle->Request().EscapeAllowed) return true;
  // The third parameter may be absent, so the count is tested before it is read; absent means the
  // battle kind does not block cases 0 and 1.
  const bool surrounded = line.ParamCount() >= 3 && line.Param(2) != 0;
  const int32_t kind = battle->Kind();
  switch (line.Param(0)) {
    case 0:
      if (kind == 4 && surrounded) return true;
      // The party does not leave here. The chance becomes certain, monsters stop getting turns,
      // and each hero able to act is given the escape action, which takes effect when that action
      // is carried out.
      battle->EscapeChance = 100;
      battle->MonsterTurnsAllowed = false;
      s.Game().MonsterTurnsAllowed = false;
      for (int i = 0; i < battle->HeroCount(); ++i) {
        Hero* hero = battle->Hero(i);
        if (!hero || hero->IsDisabled()) continue;
        hero->Action.Kind = BattlerAction::akBasic;
        hero->Action.Basic = BattlerAction::baEscape;
      }
      break;
    case 1:
      if (kind == 3 && surrounded) return true;
      battle->EscapeChance = 100;
      for (size_t i = 0; i < battle->Troop().Count(); ++i)
        Flee(s.Game(), *battle->Troop().ItemAt(static_cast<int64_t>(i)));
      break;
    case 2: {
      if (kind == 3) return true;
      battle->EscapeChance = 100;
      const int32_t index = line.Param(1);
      // The range is tested before MonsterAt is called, so a bad index is ignored here instead of
      // raising its error.
      if (index >= 0 && index < static_cast<int32_t>(battle->Troop().Count()))
        Flee(s.Game(), MonsterAt(*battle, index));
      break;
    }
    default:
      break;
  }
  return true;
}

// Parameter 2 says how the amount is found (fixed, variable or percentage) and parameter 1 whether
// it is gained or lost. An unknown way leaves the amount at 0.
bool ChangeMonsterHp(Interpreter& s, const EventCommand& line) {
  BattleCore* battle = RunningBattle(s);
  if (!battle) return true;
  Monster& m = MonsterAt(*battle, line.Param(0));
  int32_t amount = 0;
  switch (line.Param(2)) {
    case 0:
      amount = line.Param(3);
      break;
    case 1:
      amount = Variable(s, line.Param(3));
      break;
    case 2:
      // A percentage of the HP it has now, never less than 1.
      amount = std::max<int32_t>(1, static_cast<int32_t>(static_cast<int64_t>(line.Param(3)) * m.Hp / 100));
      break;
    default:
      break;
  }
  const int32_t before = m.Hp;
  if (line.Param(1) == 0) {
    m.GainHp(amount);
  } else if (line.Param(1) == 1) {
    if (line.Param(4) != 0 && amount > 0)
      m.LoseHp(amount, true);
    else
      m.WoundHp(amount);
  }
  // Only a change from living to 0 HP starts the collapse, so a monster that was already down does
  // not play the sound or fall again. It repeats the steps of BattleCore::Died for this path,
  // which does not go through it.
  if (before >= 1 && m.Hp == 0) {
    if (s.Game().System) s.Game().System->PlaySystemSound(bsEnemyDefeated);
    m.CollapseTimer = Monster::kCollapseFrames;
  }
  return true;
}

bool ChangeMonsterSp(Interpreter& s, const EventCommand& line) {
  BattleCore* battle = RunningBattle(s);
  if (!battle) return true;
  Monster& m = MonsterAt(*battle, line.Param(0));
  const int32_t by = line.Param(2);
  // Any source other than 0 (fixed) or 1 (variable) gives an amount of 0.
  const int32_t amount = by == 0 ? line.Param(3) : by == 1 ? Variable(s, line.Param(3)) : 0;
  if (line.Param(1) == 0)
    m.GainSp(amount);
  else if (line.Param(1) == 1)
    m.LoseSp(amount);
  return true;
}

bool ChangeMonsterCondition(Interpreter& s, const EventCommand& line) {
  BattleCore* battle = RunningBattle(s);
  if (!battle) return true;
  Monster& m = MonsterAt(*battle, line.Param(0));
  if (line.Param(1) == 0)
    m.AddCondition(line.Param(2));
  else if (line.Param(1) == 1)
    m.RemoveCondition(line.Param(2));
  return true;
}

bool ShowHiddenMonster(Interpreter& s, const EventCommand& line) {
  BattleCore* battle = RunningBattle(s);
  if (!battle) return true;
  // The reverse of Flee: only the presence flag changes, so the monster appears with the HP and
  // conditions it already has.
  MonsterAt(*battle, line.Param(0)).Present = 1;
  return true;
}

bool ChangeBattleBackground(Interpreter& s, const EventCommand& line) {
  BattleScene* scene = BattleSceneOf(s);
  if (scene && scene->RunningBattle()) scene->ChangeBackdrop(line.Text);
  return true;
}

bool ShowBattleAnimation(Interpreter& s, const EventCommand& line) {
  BattleScene* scene = BattleSceneOf(s);
  BattleCore* battle = scene ? scene->RunningBattle() : nullptr;
  if (!battle) return true;
  const int32_t animationId = line.Param(0);
  const int32_t target = line.Param(1);
  // No animation: nothing to show (an attack's silent pause is the battle's own).
  if (animationId <= 0) return true;
  std::vector<Battler*> targets;
  // The party is aimed at only when there are more than four parameters and the fourth is set;
  // shorter commands aim at the troop. A negative target means everyone on that side.
  if (line.ParamCount() > 4 && line.Param(3) != 0) {
    if (target < 0) {
      for (int i = 0; i < battle->HeroCount(); ++i) targets.push_back(battle->Hero(i));
    } else if (s.Game().Party) {
      // Here the target is a hero's id, not a slot. A hero outside the party has no place on the
      // screen, so the command ends with nothing shown.
      const int slot = s.Game().Party->SlotOf(target);
      if (slot < 0) return true;
      targets.push_back(battle->Hero(slot));
    }
  } else if (target < 0) {
    for (size_t i = 0; i < battle->Troop().Count(); ++i)
      targets.push_back(battle->Troop().ItemAt(static_cast<int64_t>(i)));
  } else {
    targets.push_back(&MonsterAt(*battle, target));
  }
  scene->StartAnimation(animationId, targets);
  if (line.Param(2) != 0 && s.Game().Database)
    if (const AnimationRecord* a = s.Game().Database->Animations.FindById(animationId))
      s.WaitFrames = 2 * static_cast<int32_t>(a->Frames.Count());
  return true;
}

bool BattleBranch(Interpreter& s, const EventCommand& line) {
  const bool holds = BattleCondition(s, line);
  // The condition is worked out first, and the branch is entered only if the interpreter is still
  // running after that.
  if (s.IsRunning()) s.EnterBranch(line, holds);
  return true;
}

// Returns false even when there is no battle to abort, unlike the other commands here, which
// return true.
bool EndBattle(Interpreter& s, const EventCommand& /*line*/) {
  if (BattleCore* battle = RunningBattle(s)) battle->Abort();
  return false;
}

}  // namespace commands

}  // namespace veskan
