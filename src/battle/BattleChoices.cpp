#include "battle/BattleChoices.h"

#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/DbAccess.h"
#include "game/Hero.h"

namespace veskan {
namespace {

enum : int32_t { ctSkill = 1, ctSkillSubset = 2 };
enum : uint8_t { scOneEnemy = 0, scAllEnemies = 1, scSelf = 2, scOneAlly = 3, scAllAllies = 4 };

}  // namespace

std::vector<BattleEntry> BattleSkillEntries(const Hero& hero, const BattleEnv& env, int32_t commandId) {
  const bool subset = BattleCommandType(env, commandId) == ctSkillSubset;
  std::vector<BattleEntry> entries;
  for (int i = 0; i < hero.SkillCount(); ++i) {
    const int32_t id = hero.SkillAt(i);
    const SkillRecord* skill = FindSkillRecord(env, id);
    if (!skill) continue;
    if (subset && skill->Type != SubsetSkillType(commandId)) continue;
    entries.push_back({id, hero.SkillSpCost(id), hero.CanUseSkill(id)});
  }
  return entries;
}

std::vector<BattleEntry> BattleItemEntries(const Hero& hero) {
  std::vector<BattleEntry> entries;
  for (const auto& [id, count] : hero.BattleItemList()) entries.push_back({id, count, hero.MayUseItem(id)});
  return entries;
}

TargetStep SkillTargetStep(const SkillRecord& skill) {
  // Teleport, escape and switch skills act on nobody in particular.
  if (skill.Type >= 1 && skill.Type <= 3) return TargetStep::None;
  switch (skill.Scope) {
    case scOneEnemy:
      return TargetStep::OneMonster;
    case scAllEnemies:
      return TargetStep::AllMonsters;
    case scSelf:
      return TargetStep::Self;
    case scOneAlly:
      return TargetStep::OneAlly;
    default:
      return TargetStep::AllAllies;
  }
}

TargetStep ItemTargetStep(const ItemRecord& item, const BattleEnv& env) {
  if (item.ItemType == ItemRecord::Medicine)
    return item.Scope == 1 ? TargetStep::AllAllies : TargetStep::OneAlly;
  const bool invokes =
      item.ItemType == ItemRecord::SkillItem || ((item.IsWeapon() || item.IsArmor()) && item.InvokesSkill);
  if (invokes)
    if (const SkillRecord* skill = FindSkillRecord(env, item.SkillId)) return SkillTargetStep(*skill);
  return TargetStep::None;
}

}  // namespace veskan
