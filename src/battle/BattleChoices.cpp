#include "battle/BattleChoices.h"

#include "battle/DbAccess.h"
#include "battle/LGD_Player.h"
#include "data/LD_Item.h"
#include "data/LD_Skill.h"

namespace veskan {
namespace {

enum : int32_t { ctSkill = 1, ctSkillSubset = 2 };
enum : uint8_t { scOneEnemy = 0, scAllEnemies = 1, scSelf = 2, scOneAlly = 3, scAllAllies = 4 };

}  // namespace

std::vector<TBattleEntry> BattleSkillEntries(const TLcfgPlayerItem& hero, const TBattleEnv& env,
                                             int32_t commandId) {
  const bool subset = BattleCommandType(env, commandId) == ctSkillSubset;
  std::vector<TBattleEntry> entries;
  for (int i = 0; i < hero.SkillCount(); ++i) {
    const int32_t id = hero.SkillAt(i);
    const TLcfSkillItem* skill = FindSkillRecord(env, id);
    if (!skill) continue;
    if (subset && skill->Type != SubsetSkillType(commandId)) continue;
    entries.push_back({id, hero.SkillSpCost(id), hero.CanUseSkill(id)});
  }
  return entries;
}

std::vector<TBattleEntry> BattleItemEntries(const TLcfgPlayerItem& hero) {
  std::vector<TBattleEntry> entries;
  for (const auto& [id, count] : hero.BattleItemList()) entries.push_back({id, count, hero.MayUseItem(id)});
  return entries;
}

TTargetStep SkillTargetStep(const TLcfSkillItem& skill) {
  // Teleport, escape and switch skills act on nobody in particular.
  if (skill.Type >= 1 && skill.Type <= 3) return TTargetStep::None;
  switch (skill.Scope) {
    case scOneEnemy:
      return TTargetStep::OneMonster;
    case scAllEnemies:
      return TTargetStep::AllMonsters;
    case scSelf:
      return TTargetStep::Self;
    case scOneAlly:
      return TTargetStep::OneAlly;
    default:
      return TTargetStep::AllAllies;
  }
}

TTargetStep ItemTargetStep(const TLcfItemItem& item, const TBattleEnv& env) {
  if (item.ItemType == TLcfItemItem::Medicine)
    return item.Scope == 1 ? TTargetStep::AllAllies : TTargetStep::OneAlly;
  const bool invokes =
      item.ItemType == TLcfItemItem::SkillItem || ((item.IsWeapon() || item.IsArmor()) && item.InvokesSkill);
  if (invokes)
    if (const TLcfSkillItem* skill = FindSkillRecord(env, item.SkillId)) return SkillTargetStep(*skill);
  return TTargetStep::None;
}

}  // namespace veskan
