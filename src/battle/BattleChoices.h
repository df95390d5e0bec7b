#pragma once
// What the hero command's sub-windows offer: the skills of a command with their costs, the
// battle items with their counts, each usable or greyed, and which target a choice still needs.
#include <cstdint>
#include <vector>

#include "battle/BattleEnv.h"

namespace veskan {

class TLcfgPlayerItem;
class TLcfSkillItem;
class TLcfItemItem;

struct TBattleEntry {
  int32_t Id = 0;
  int32_t Number = 0;  // the SP cost of a skill, the count of an item
  bool Usable = false;
};

// The hero's skills that the battle command lists: all of them for a skill command, those of
// the command's own skill type for a subset command.
std::vector<TBattleEntry> BattleSkillEntries(const TLcfgPlayerItem& hero, const TBattleEnv& env,
                                             int32_t commandId);
// The hero's battle items (the inventory and skill-invoking equipment).
std::vector<TBattleEntry> BattleItemEntries(const TLcfgPlayerItem& hero);

// The target a chosen skill or item still asks for.
enum class TTargetStep { None, OneMonster, AllMonsters, Self, OneAlly, AllAllies };
TTargetStep SkillTargetStep(const TLcfSkillItem& skill);
TTargetStep ItemTargetStep(const TLcfItemItem& item, const TBattleEnv& env);

// A subset command lists the skills whose type is its id + 3 (types 4 and above).
inline int32_t SubsetSkillType(int32_t commandId) { return commandId + 3; }

}  // namespace veskan
