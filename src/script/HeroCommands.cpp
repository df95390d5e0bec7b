// The per-hero commands (experience, level, parameters, skills, equipment, HP, SP, conditions,
// recovery, simulated attack, class, battle commands), the combo command, and a hero's name,
// title, sprite and face.
#include <algorithm>
#include <climits>
#include <vector>

#include "data/ItemRecord.h"
#include "data/MissingRecord.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/MissingReferences.h"
#include "script/StateOperands.h"

namespace veskan {
namespace {

using HeroAction = void (*)(GameContext& game, const EventCommand& line, Hero& hero);

enum Target { tgParty = 0, tgHero = 1, tgHeroInVariable = 2 };

// The heroes a per-hero command acts on: Param(0) 0 every member in party order, 1 the hero
// Param(1), 2 the hero whose id is in variable Param(1). Heroes by id need not be members.
std::vector<Hero*> TargetHeroes(const Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  // Stays empty for an unknown target kind or a hero that is not found, which ForEachTargetHero
  // takes as nothing to do.
  std::vector<Hero*> heroes;
  switch (line.Param(0)) {
    case tgParty:
      for (int slot = 0; slot < game.Party->MemberCount(); ++slot) heroes.push_back(game.Party->Member(slot));
      break;
    case tgHero:
    case tgHeroInVariable: {
      const int32_t id = line.Param(0) == tgHero ? line.Param(1) : game.System->GetVariable(line.Param(1));
      if (Hero* hero = FindHeroFor(s, id, "the command changes no one")) heroes.push_back(hero);
      break;
    }
    default:
      break;
  }
  return heroes;
}

// The frame shared by the per-hero commands. The targets are collected first, Action runs once for
// each of them, and AfterHeroChange follows once after the last, not once per hero. Param(0) and
// Param(1) are spent on choosing the targets, so an action reads its own parameters from Param(2)
// on.
template <HeroAction Action>
bool ForEachTargetHero(Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  const std::vector<Hero*> heroes = TargetHeroes(s, line);
  // An empty party (or an unknown target kind) changes nothing and asks nothing of the field.
  if (heroes.empty()) return true;
  for (Hero* hero : heroes) Action(game, line, *hero);
  AfterHeroChange(s);
  return true;
}

// Param(2) of the commands that raise or lower something. The actions test for both values, so any
// other number changes nothing.
enum Direction { dirGain = 0, dirLose = 1 };

// `k` and `v` are positions in the parameter list, not values. Most actions pass 3 and 4;
// ChangeParametersOf passes 4 and 5 because its Param(3) names the parameter. System must be set.
int32_t Amount(const GameContext& game, const EventCommand& line, int k, int v) {
  return OperandAt(*game.System, line, k, v);
}

// Param(5) is handed on for a gain only; a loss of experience has no such choice.
void ChangeExperienceOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t direction = line.Param(2);
  const int32_t amount = Amount(game, line, 3, 4);
  const bool show = line.Param(5) != 0;
  if (direction == dirGain)
    hero.GainExp(amount, show);
  else if (direction == dirLose)
    hero.LoseExp(amount);
}

// Reads its parameters as ChangeExperienceOf does, but the amount counts levels, and again only
// the gain takes the flag from Param(5).
void ChangeLevelOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t direction = line.Param(2);
  const int32_t levels = Amount(game, line, 3, 4);
  const bool show = line.Param(5) != 0;
  if (direction == dirGain)
    hero.RaiseLevel(levels, show);
  else if (direction == dirLose)
    hero.LowerLevel(levels);
}

// Both directions end in AddBonus: losing 5 adds -5, and losing -3 adds 3. The range test relies
// on the parameter constants running without gaps from bnMaxHp to bnAgility; a number outside them
// is ignored.
void ChangeParametersOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t direction = line.Param(2);
  const int32_t parameter = line.Param(3);
  const int32_t amount = Amount(game, line, 4, 5);
  if (parameter < Hero::bnMaxHp || parameter > Hero::bnAgility) return;
  // The bonus clamps; negating in 64 bits keeps the smallest amount from overflowing.
  if (direction == dirGain)
    hero.AddBonus(parameter, amount);
  else if (direction == dirLose)
    hero.AddBonus(parameter, ClampVariable(-int64_t{amount}));
}

// The operand is the id of a skill here, not a quantity.
void ChangeSkillsOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t direction = line.Param(2);
  const int32_t skill = Amount(game, line, 3, 4);
  if (direction == dirGain)
    hero.LearnSkill(skill);
  else if (direction == dirLose)
    hero.ForgetSkill(skill);
}

enum EquipChange { eqEquip = 0, eqRemove = 1 };
// As Param(3) of a removal this empties every slot. ChangeEquipmentOf tests for it before it looks
// at single slots.
constexpr int32_t kAllSlots = 5;

// The slot an item goes into: its type's slot, or the second hand for a second one-handed
// weapon of a hero who wields two.
int EquipSlotFor(const BattleEnv& env, const Hero& hero, const ItemRecord& item) {
  int slot = item.EquipmentSlot();
  // Only a one-handed weapon for a hero with TwoWeapons gets past this line; everything else keeps
  // the slot of its type.
  if (!item.IsWeapon() || !hero.TwoWeapons || item.IsTwoHandedWeapon()) return slot;
  // The second hand is chosen only when the first holds a weapon and the second is empty (0). With
  // weapon 3 in slWeapon and 0 in slShield, a new one goes to slShield; the next finds both filled
  // and goes to its type's slot again.
  if (hero.EquipmentAt(Hero::slWeapon) == 0 || hero.EquipmentAt(Hero::slShield) != 0) return slot;
  // A first weapon that takes both hands leaves none free for a second. One whose id has no record
  // counts as one-handed here.
  const ItemRecord* first = FindItemRecord(env, hero.EquipmentAt(Hero::slWeapon));
  if (first && first->IsTwoHandedWeapon()) return slot;
  return Hero::slShield;
}

// Param(3) has two readings. When equipping, it goes to Amount together with Param(4) to give the
// item id; when removing, it is the slot itself. Both are read up front and each branch uses only
// its own, so the item worked out for a removal goes unused.
void ChangeEquipmentOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t change = line.Param(2);
  const int32_t item = Amount(game, line, 3, 4);
  const int32_t slot = line.Param(3);
  if (change == eqEquip) {
    // An id that names no item, or an item that is no equipment, is ignored.
    const ItemRecord* record = FindItemRecord(*game.BattleEnv, item);
    if (!record || record->EquipmentSlot() < 0) return;
    // Fixed equipment binds the menu only: events may still change it.
    hero.Equip(EquipSlotFor(*game.BattleEnv, hero, *record), item);
  } else if (change == eqRemove) {
    // Any slot number that is neither kAllSlots nor a real slot removes nothing.
    if (slot == kAllSlots)
      for (int i = 0; i < Hero::kEquipSlots; ++i) hero.Unequip(i);
    else if (slot >= 0 && slot < Hero::kEquipSlots)
      hero.Unequip(slot);
  }
}

void ChangeHpOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t direction = line.Param(2);
  const int32_t amount = Amount(game, line, 3, 4);
  // Matters for a loss only. A loss of 0 or less goes to WoundHp even when killing is allowed, so
  // LoseHp is called here with positive amounts only.
  const bool mayKill = line.Param(5) != 0;
  if (direction == dirGain) {
    hero.GainHp(amount);
  } else if (direction == dirLose) {
    // A loss that may not kill leaves 1 HP and pops up only the HP actually lost.
    if (mayKill && amount > 0)
      hero.LoseHp(amount, true);
    else
      hero.WoundHp(amount);
  }
}

// Unlike the HP change there is no Param(5) to read: a loss of SP has a single form.
void ChangeSpOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t direction = line.Param(2);
  const int32_t amount = Amount(game, line, 3, 4);
  if (direction == dirGain)
    hero.GainSp(amount);
  else if (direction == dirLose)
    hero.LoseSp(amount);
}

void ChangeConditionOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int32_t direction = line.Param(2);
  // The id is taken straight from the parameter, not through Amount as a skill or item id is.
  const int32_t condition = line.Param(3);
  // The record is required for a removal as well as for an addition, so an unknown id never
  // reaches the hero.
  if (!game.BattleEnv || !FindConditionRecord(*game.BattleEnv, condition)) {
    ReportMissingRecord(kMissingCondition, "condition", condition,
                        "a change of condition of hero " + std::to_string(hero.Id),
                        "the hero's conditions stay as they are");
    return;
  }
  if (direction == dirGain)
    hero.AddCondition(condition);
  else if (direction == dirLose)
    hero.RemoveCondition(condition);
}

void FullRecoveryOf(GameContext& /*game*/, const EventCommand& /*line*/, Hero& hero) { hero.FullRecovery(); }

// The damage is the power less a share of defense and of spirit, spread by the variance. Power 100
// with effects 100 and 50 against defense 80 and spirit 80 gives 100 - 20 - 5 = 75. Each division
// cuts off its fraction on its own.
void SimulatedAttackOf(GameContext& game, const EventCommand& line, Hero& hero) {
  const int64_t power = line.Param(2);
  const int64_t defenseEffect = line.Param(3);
  const int64_t spiritEffect = line.Param(4);
  const int64_t variance = line.Param(5);
  // Only the low byte counts: 1 stores the damage, 256 does not.
  const bool store = (line.Param(6) & 0xFF) != 0;
  const int32_t variable = line.Param(7);
  // 64-bit, and kept within what a variable holds both before and after the variance, so that
  // no parameter can overflow and a wide variance never heals.
  int64_t damage = power - defenseEffect * hero.Defense() / 400 - spiritEffect * hero.Spirit() / 800;
  damage = std::clamp<int64_t>(damage, 0, kVariableLimit);
  // The spread `c` is damage times variance in tenths, centred by taking off half. Damage 75 with
  // variance 4 gives c = 30: a draw of 0 makes 60, a draw of 30 makes 90. Since c is at least 1,
  // damage 0 can still become 1 on a draw of 1.
  if (variance > 0) {
    const int64_t c = std::clamp<int64_t>(damage * variance / 10, 1, kVariableLimit);
    damage += game.Random.Next(static_cast<int32_t>(c + 1)) - c / 2;
    damage = std::clamp<int64_t>(damage, 0, kVariableLimit);
  }
  // Stores the computed damage, not the HP actually lost. With several targets each hero
  // overwrites the same variable, so the last one's damage remains.
  if (store) game.System->SetVariable(variable, static_cast<int32_t>(damage));
  hero.LoseHp(static_cast<int32_t>(damage), true);
}

void ChangeClassOf(GameContext& /*game*/, const EventCommand& line, Hero& hero) {
  const int32_t classId = line.Param(2);
  const bool backToLevel1 = line.Param(3) != 0;
  const int32_t skillMode = line.Param(4);
  const int32_t parameterMode = line.Param(5);
  const bool show = line.Param(6) != 0;
  // The parameter mode goes in before the skill mode, the reverse of their order in the command.
  // Both are plain int32_t values, so a swap would be easy to miss.
  hero.ChangeClass(classId, backToLevel1, show, parameterMode, skillMode);
}

void ChangeBattleCommandsOf(GameContext& /*game*/, const EventCommand& line, Hero& hero) {
  const int32_t command = line.Param(2);
  // Any nonzero value adds the command; 0 takes it away.
  const bool add = line.Param(3) != 0;
  hero.EditCommands(command, add);
}

// The party's figure on the map has to be told that a hero's sprite changed. Without a field or
// its characters there is no figure to update.
void RefreshPartySprite(Interpreter& s) {
  if (FieldScene* field = s.Field(); field && field->World().Characters)
    field->World().Characters->Party->RefreshSprite();
}

}  // namespace

namespace commands {

// From here to SimulatedAttack each command only names its action; ForEachTargetHero does the rest
// and returns true in every case, so the list goes on in the same frame.
bool ChangeClass(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeClassOf>(s, line);
}
bool ChangeBattleCommands(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeBattleCommandsOf>(s, line);
}
bool ChangeExperience(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeExperienceOf>(s, line);
}
bool ChangeLevel(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeLevelOf>(s, line);
}
bool ChangeParameters(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeParametersOf>(s, line);
}
bool ChangeSkills(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeSkillsOf>(s, line);
}
bool ChangeEquipment(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeEquipmentOf>(s, line);
}
bool ChangeHp(Interpreter& s, const EventCommand& line) { return ForEachTargetHero<ChangeHpOf>(s, line); }
bool ChangeSp(Interpreter& s, const EventCommand& line) { return ForEachTargetHero<ChangeSpOf>(s, line); }
bool ChangeCondition(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<ChangeConditionOf>(s, line);
}
bool FullRecovery(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<FullRecoveryOf>(s, line);
}
bool SimulatedAttack(Interpreter& s, const EventCommand& line) {
  return ForEachTargetHero<SimulatedAttackOf>(s, line);
}

// Param(0) is the hero id itself, without a target kind. The command and its multiplier are set
// together, so a second use for the same hero replaces the first.
bool EnableCombo(Interpreter& s, const EventCommand& line) {
  const int32_t heroId = line.Param(0);
  const int32_t command = line.Param(1);
  const int32_t multiplier = line.Param(2);
  // Ids below 1 name no hero; they are ignored like those beyond the last one.
  if (heroId < 1 || static_cast<size_t>(heroId) > s.Game().Heroes->Count()) return true;
  // Looked up directly instead of through FindHeroFor, so a gap in the ids is passed over quietly
  // as well.
  Hero* hero = s.Game().Heroes->FindById(heroId);
  if (!hero) return true;
  hero->ComboCommand = command;
  hero->StrikeMultiplier = multiplier;
  return true;
}

// Acts on the one hero whose id is in Param(0), in the party or not, and does not go through
// AfterHeroChange.
bool ChangeHeroName(Interpreter& s, const EventCommand& line) {
  if (Hero* hero = FindHeroFor(s, line.Param(0), "no name changes")) hero->SetName(line.Text);
  return true;
}

bool ChangeHeroTitle(Interpreter& s, const EventCommand& line) {
  if (Hero* hero = FindHeroFor(s, line.Param(0), "no title changes")) hero->SetTitle(line.Text);
  return true;
}

// The hero's own record is changed first and the party's figure refreshed after it; the other way
// round the figure would be refreshed from the old sprite. The refresh runs whichever hero was
// changed.
bool ChangeHeroSprite(Interpreter& s, const EventCommand& line) {
  const int32_t heroId = line.Param(0);
  const int32_t index = line.Param(1);
  const bool transparent = line.Param(2) != 0;
  Hero* hero = FindHeroFor(s, heroId, "no sprite changes");
  if (!hero) return true;
  hero->SetCharacter(line.Text, index, transparent);
  RefreshPartySprite(s);
  return true;
}

bool ChangeHeroFace(Interpreter& s, const EventCommand& line) {
  const int32_t heroId = line.Param(0);
  const int32_t index = line.Param(1);
  Hero* hero = FindHeroFor(s, heroId, "no face changes");
  if (!hero) return true;
  hero->SetFace(line.Text, index);
  // The party's faces are refreshed by slot, so the hero's slot is searched for by id. A hero
  // outside the party matches none and just keeps the new face.
  Party& party = *s.Game().Party;
  for (int slot = 0; slot < party.MemberCount(); ++slot)
    if (party.MemberId(slot) == heroId) party.RefreshFace(slot);
  return true;
}

}  // namespace commands

}  // namespace veskan
