// Which items the party can use in the menu and in battle.
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {

bool Party::CanUseItem(int32_t itemId) const {
  if (itemId == 0) return false;
  if (!env_) ThrowMissingRecord(kMissingItem);
  LookupItemRecord(*env_, itemId);
  // The menu is asked first; outside both menu and battle no item can be used.
  if (env_->InMenu()) return CanUseItemInMenu(itemId);
  if (env_->InBattle()) return CanUseItemInBattle(itemId);
  return false;
}

bool Party::CanUseItemInMenu(int32_t itemId) const {
  const ItemRecord& item = LookupItemRecord(*env_, itemId);
  if (item.InvokesSkill || item.ItemType == ItemRecord::SkillItem) {
    const SkillRecord* invoked = SkillOfItem(item);
    if (!invoked) return false;
    // For an item that invokes its skill, scopes 2 to 4 settle the matter whatever the item type.
    if (item.InvokesSkill && invoked->Scope >= 2 && invoked->Scope <= 4) return true;
  }
  switch (item.ItemType) {
    case ItemRecord::Medicine:
    case ItemRecord::SkillBook:
    case ItemRecord::Material:
      return true;
    case ItemRecord::SwitchItem:
      return item.SwitchOnMap;
    case ItemRecord::SkillItem:
      break;
    default:
      return false;
  }
  // Only skill items get this far, and one without its skill has already been turned away above.
  const SkillRecord& skill = *SkillOfItem(item);
  switch (skill.Type) {
    case 1:
      return env_->Hook().TeleportPossible();
    case 2:
      return env_->Hook().EscapePossible();
    case 3:
      return skill.UsableOnMap;
    default:
      break;
  }
  if (skill.Scope <= 1) return false;
  bool someoneCanUse = false;
  // One member is enough, but the same member must both be allowed the item and be able to act.
  for (int slot = 0; slot < MemberCount() && !someoneCanUse; ++slot) {
    const Hero* hero = Member(slot);
    someoneCanUse = hero->ItemUsable(item) && hero->CanAct();
  }
  if (!someoneCanUse) return false;
  if (skill.Affects[0] || skill.Affects[1]) return true;
  // Condition ids start at 1. A skill that changes neither of the first two values nor any
  // condition would do nothing in the menu.
  for (size_t c = 1; c <= skill.Conditions.Usable(); ++c)
    if (skill.AffectsCondition(static_cast<int64_t>(c))) return true;
  return false;
}

bool Party::CanUseItemInBattle(int32_t itemId) const {
  const ItemRecord& item = LookupItemRecord(*env_, itemId);
  if ((item.InvokesSkill || item.ItemType == ItemRecord::SkillItem) && !SkillOfItem(item)) return false;
  // The skill is known to exist by now, so the item type no longer matters.
  if (item.InvokesSkill) return true;
  switch (item.ItemType) {
    case ItemRecord::Medicine:
      return !item.MapOnly;
    case ItemRecord::SwitchItem:
      return item.SwitchInBattle;
    case ItemRecord::SkillItem: {
      const SkillRecord& skill = *SkillOfItem(item);
      // Types 1 and 2, which the menu ties to teleport and escape, are refused in battle; type 3
      // needs its own battle flag.
      return skill.Type == 0 || skill.Type > 3 || (skill.Type == 3 && skill.UsableInBattle);
    }
    default:
      return false;
  }
}

}  // namespace veskan
