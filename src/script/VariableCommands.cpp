// Control variables (10220): each target variable is combined with an operand read from the game
// state, in 64-bit arithmetic, and kept within the variable limit.
#include <cstdint>

#include "audio/AudioManager.h"
#include "base/Errors.h"
#include "data/Catalog.h"
#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/Character.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/MissingReferences.h"
#include "script/StateOperands.h"

namespace veskan {
namespace {

enum Operation { opSet = 0, opAdd, opSubtract, opMultiply, opDivide, opRemainder };
enum OperandKind {
  okConstant = 0, okVariable, okIndirect, okRandom, okItem, okHero, okCharacter, okParty, okMonster
};

int32_t RandomBetween(Random& random, int32_t a, int32_t b) {
  int64_t lo = std::min(a, b), hi = std::max(a, b);
  // A span the generator cannot draw from is cut to the values a variable can hold.
  if (hi - lo + 1 > INT32_MAX) {
    lo = std::max<int64_t>(lo, -kVariableLimit);
    hi = std::min<int64_t>(hi, kVariableLimit);
  }
  return static_cast<int32_t>(lo + random.Next(static_cast<int32_t>(hi - lo + 1)));
}

int32_t ItemOperand(const Party& party, int32_t item, int32_t field) {
  switch (field) {
    case 0:
      return party.ItemCount(item);
    case 1:
      return party.EquippedCount(item);
    default:
      return 0;
  }
}

int32_t HeroOperand(const Hero& hero, int32_t field) {
  switch (field) {
    case 0: return hero.Level;
    case 1: return hero.Experience;
    case 2: return hero.Hp;
    case 3: return hero.Sp;
    case 4: return hero.MaxHp();
    case 5: return hero.MaxSp();
    case 6: return hero.Attack();
    case 7: return hero.Defense();
    case 8: return hero.Spirit();
    case 9: return hero.Agility();
    default:
      return field >= 10 && field < 10 + Hero::kEquipSlots ? hero.EquipmentAt(field - 10) : 0;
  }
}

// Facing as the digit of the numeric pad that points that way.
int32_t NumpadFacing(uint8_t facing) {
  switch (facing) {
    case Character::kUp: return 8;
    case Character::kRight: return 6;
    case Character::kDown: return 2;
    case Character::kLeft: return 4;
    default: return 0;
  }
}

int32_t CharacterOperand(const Interpreter& s, int32_t code, int32_t field) {
  // Raises for an event id the map lacks; without a map every field reads 0.
  const Character* c = s.ResolveCharacter(code);
  if (!c) return 0;
  switch (field) {
    case 0: return c->MapId;
    case 1: return c->X;
    case 2: return c->Y;
    case 3: return NumpadFacing(c->Facing);
    case 4: return c->ScreenX();
    case 5: return c->ScreenY();
    default: return 0;
  }
}

int32_t PartyOperand(const GameContext& game, int32_t field) {
  const Party& party = *game.Party;
  switch (field) {
    case 0: return party.Gold;
    case 1: return party.TimerSeconds(0);
    case 2: return party.MemberCount();
    case 3: return game.System->SaveCount;
    case 4: return party.Battles;
    case 5: return party.Victories;
    case 6: return party.Defeats;
    case 7: return party.Escapes;
    case 8: return game.Audio ? game.Audio->MusicPosition() : 0;
    case 9: return party.TimerSeconds(1);
    default: return 0;
  }
}

int32_t MonsterOperand(const GameContext& game, int32_t slot, int32_t field) {
  const std::vector<Battler*>* troop = game.BattleEnv ? &game.BattleEnv->Troop : nullptr;
  // Outside a battle there is no troop to ask: every field reads 0.
  if (!troop || troop->empty()) return 0;
  if (slot < 0 || static_cast<size_t>(slot) >= troop->size() || !(*troop)[static_cast<size_t>(slot)])
    ThrowMissingRecord(kMissingMonster);
  const Battler& m = *(*troop)[static_cast<size_t>(slot)];
  switch (field) {
    case 0: return m.Hp;
    case 1: return m.Sp;
    case 2: return m.MaxHp();
    case 3: return m.MaxSp();
    case 4: return m.Attack();
    case 5: return m.Defense();
    case 6: return m.Spirit();
    case 7: return m.Agility();
    default: return 0;
  }
}

int32_t Operand(const Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  const SystemState& system = *game.System;
  const int32_t a = line.Param(5), b = line.Param(6);
  switch (line.Param(4)) {
    case okConstant: return a;
    case okVariable: return system.GetVariable(a);
    case okIndirect: return system.GetVariable(system.GetVariable(a));
    case okRandom: return RandomBetween(game.Random, a, b);
    case okItem: return ItemOperand(*game.Party, a, b);
    case okHero: {
      const Hero* hero = FindHeroFor(s, a, "the value is 0");
      return hero ? HeroOperand(*hero, b) : 0;
    }
    case okCharacter: return CharacterOperand(s, a, b);
    case okParty: return PartyOperand(game, a);
    case okMonster: return MonsterOperand(game, a, b);
    default: return 0;
  }
}

int64_t Combine(int32_t operation, int64_t value, int64_t operand) {
  // Division and remainder by 0 count as by 1; C++ truncates toward zero and gives the
  // remainder the dividend's sign, as the games expect.
  if (operation >= opDivide && operand == 0) operand = 1;
  switch (operation) {
    case opSet: return operand;
    case opAdd: return value + operand;
    case opSubtract: return value - operand;
    case opMultiply: return value * operand;
    case opDivide: return value / operand;
    case opRemainder: return value % operand;
    default: return value;
  }
}

}  // namespace

namespace commands {

bool ControlVariables(Interpreter& s, const EventCommand& line) {
  SystemState& system = *s.Game().System;
  const IdRange range = TargetRange(system, line);
  const int32_t operation = line.Param(3);
  // In ascending order with the operand read anew for each id: a range that holds the operand's
  // own variable sees the values already written.
  for (int64_t id = range.First; id <= range.Last; ++id) {
    const auto n = static_cast<int32_t>(id);
    const int64_t operand = Operand(s, line);
    system.SetVariable(n, ClampVariable(Combine(operation, system.GetVariable(n), operand)));
  }
  s.RefreshPages();
  return true;
}

}  // namespace commands

}  // namespace veskan
