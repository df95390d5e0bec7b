// The conditions a conditional branch can test.
#include "audio/AudioCalls.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/Character.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "script/EventCode.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/MissingReferences.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

// Mode 0 asks for at least `bound`; every other mode, not just 1, asks for at most. Both are
// inclusive, so a value equal to the bound holds either way.
bool AtLeastOrAtMost(int32_t value, int32_t bound, int32_t mode) {
  return mode == 0 ? value >= bound : value <= bound;
}

bool HeroCondition(const GameContext& game, const EventCommand& line) {
  const int32_t heroId = line.Param(1), test = line.Param(2), value = line.Param(3);
  // Asked before the hero is looked up, so this test needs no hero list and reports no missing
  // hero.
  if (test == 0) return game.Party && game.Party->IsMember(heroId);
  if (!game.Heroes) return false;
  const Hero* found =
      FindHeroAt(game, heroId, "a branch on hero " + std::to_string(heroId), "the branch is not taken");
  if (!found) return false;
  const Hero& hero = *found;
  switch (test) {
    case 1:
      return hero.Name() == line.Text;
    case 2:
      return hero.Level >= value;
    case 3:
      return hero.Hp >= value;
    case 4:
      return hero.KnowsSkill(value);
    case 5:
      for (int slot = 0; slot < Hero::kEquipSlots; ++slot)
        if (hero.EquipmentAt(slot) == value) return true;
      return false;
    case 6:
      return hero.HasCondition(value);
    default:
      return false;
  }
}

}  // namespace

bool CompareByOperator(int32_t a, int32_t b, int32_t op) {
  switch (op) {
    case 0:
      return a == b;
    case 1:
      return a >= b;
    case 2:
      return a <= b;
    case 3:
      return a > b;
    case 4:
      return a < b;
    case 5:
      return a != b;
    default:
      return false;
  }
}

// Param(0) picks the kind of test, and the other parameters change meaning with it. Without the
// state a test needs the answer is false, even when the branch asks for a switch to be off or an
// item to be absent.
bool EvaluateCondition(Interpreter& s, const EventCommand& line) {
  const GameContext& game = s.Game();
  const SystemState* system = game.System;
  const Party* party = game.Party;
  switch (line.Param(0)) {
    case 0:
      // Param(2) 0 asks for on, any other value for off: with the switch off and Param(2) 1, false
      // == false holds.
      return system && system->GetSwitch(line.Param(1)) == (line.Param(2) == 0);
    case 1: {
      if (!system) return false;
      // Param(2) 0 takes Param(3) as the number itself, otherwise as the id of a variable.
      // Parameters 1, 5, 0, 10, 1 hold when variable 5 is at least 10.
      const int32_t operand = line.Param(2) == 0 ? line.Param(3) : system->GetVariable(line.Param(3));
      return CompareByOperator(system->GetVariable(line.Param(1)), operand, line.Param(4));
    }
    case 2:
      return party && AtLeastOrAtMost(party->TimerSeconds(0), line.Param(1), line.Param(2));
    case 3:
      return party && AtLeastOrAtMost(party->Gold, line.Param(1), line.Param(2));
    case 4:
      return party && party->HasItem(line.Param(1)) == (line.Param(2) == 0);
    case 5:
      return HeroCondition(game, line);
    case 6: {
      // Null comes back only without field characters or for "this event" when no event runs; an
      // unknown code throws instead.
      const Character* c = s.ResolveCharacter(line.Param(1));
      return c && line.Param(2) >= 0 && line.Param(2) <= 3 && c->Facing == line.Param(2);
    }
    case 7: {
      const FieldScene* field = s.Field();
      if (!field || !field->World().Characters) return false;
      // Vehicle is one higher than the number in the command: Param(1) 0 matches Vehicle 1.
      const PartyCharacter& p = *field->World().Characters->Party;
      // Boarding counts too: the vehicle is set while the party is still walking on.
      return p.Vehicle - 1 == line.Param(1);
    }
    case 8:
      // TopFrame needs a running list, hence the order. StartList sets the flag on the first
      // frame; PushCall does not pass it on to a called one.
      return s.IsRunning() && s.TopFrame().StartedByKey;
    case 9:
      return system && AudioCalls::MusicLooped(game.Audio);
    case 10:
      return party && AtLeastOrAtMost(party->TimerSeconds(1), line.Param(1), line.Param(2));
    default:
      return false;
  }
}

}  // namespace veskan
