#pragma once
// What the hero command's sub-windows offer: the skills of a command with their costs, the
// battle items with their counts, each usable or greyed, and which target a choice still needs.
#include <cstdint>
#include <string>
#include <vector>

#include "game/BattleEnv.h"

namespace veskan {

class Hero;
class SkillRecord;
class ItemRecord;

struct BattleEntry {
  int32_t Id = 0;
  int32_t Number = 0;  // the SP cost of a skill, the count of an item
  bool Usable = false;
};

// A line of the hero command window: what it shows, what it does and the command id the battle
// events see (0 for a command the database does not hold).
struct HeroCommandEntry {
  std::string Name;
  int32_t Type = 0;
  int32_t Id = 0;
  bool Enabled = true;
};

// The hero's commands, in window order. A database of the earlier kind gives every hero without
// commands that kit's four; any other hero left with nothing to choose (no command, an escape
// that cannot be taken, skills or items with none usable) is given the attack, so that a
// decision always moves the battle on.
std::vector<HeroCommandEntry> HeroCommandEntries(const Hero& hero, const BattleEnv& env, bool escapePossible);

// The hero's skills that the battle command lists: all of them for a skill command, those of
// the command's own skill type for a subset command.
std::vector<BattleEntry> BattleSkillEntries(const Hero& hero, const BattleEnv& env, int32_t commandId);
// The hero's battle items (the inventory and skill-invoking equipment).
std::vector<BattleEntry> BattleItemEntries(const Hero& hero);

// The target a chosen skill or item still asks for.
enum class TargetStep { None, OneMonster, AllMonsters, Self, OneAlly, AllAllies };
TargetStep SkillTargetStep(const SkillRecord& skill);
TargetStep ItemTargetStep(const ItemRecord& item, const BattleEnv& env);

// A subset command lists the skills whose type is its id + 3 (types 4 and above).
inline int32_t SubsetSkillType(int32_t commandId) { return commandId + 3; }

}  // namespace veskan
