/*
 * Decides how the menu handles an item or skill and applies it to the party. MenuItemStep sorts an
 * item by the kind of handling it needs, MenuTargetCursor picks the cursor, and the Apply
 * functions change the heroes in place. Their result tells whether anything changed; taking the
 * item or the SP cost is left to the caller. An item that acts as a skill is resolved to its skill
 * id by MenuItemSkill, and SkillItemUser finds a hero to use it.
 */
#include "ui/MenuUse.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleRules.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {
namespace {

constexpr int32_t kDeath = 1;
enum : uint8_t { scopeOneAlly = 0, scopeAllAllies = 1 };
enum : uint8_t { skillScopeUser = 2, skillScopeAlly = 3, skillScopeAllies = 4 };

const ItemRecord& ItemById(const GameContext& c, int32_t id) { return c.Database->Items.LookupById(id); }
const SkillRecord& SkillById(const GameContext& c, int32_t id) { return c.Database->Skills.LookupById(id); }

bool ActsAsSkill(const ItemRecord& item) { return item.InvokesSkill || item.ItemType == ItemRecord::SkillItem; }

// The product is formed in 64 bits and clamped before narrowing. A maximum of 250 at 30 percent
// plus 20 points gives 75 + 20 = 95.
int32_t Percent(int32_t max, int32_t percent, int32_t points) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{max} * percent / 100 + points, INT32_MIN, INT32_MAX));
}

}  // namespace

bool IsSpecialSkill(const SkillRecord& skill) { return skill.Type >= 1 && skill.Type <= 3; }

int32_t MenuItemSkill(const GameContext& context, int32_t itemId) {
  const ItemRecord& item = ItemById(context, itemId);
  return ActsAsSkill(item) ? item.SkillId : 0;
}

MenuItemKind MenuItemStep(const GameContext& context, int32_t itemId) {
  const ItemRecord& item = ItemById(context, itemId);
  if (ActsAsSkill(item))
    return IsSpecialSkill(SkillById(context, item.SkillId)) ? MenuItemKind::SpecialSkill : MenuItemKind::Target;
  switch (item.ItemType) {
    case ItemRecord::Medicine:
    case ItemRecord::SkillBook:
    case ItemRecord::Material:
      return MenuItemKind::Target;
    case ItemRecord::SwitchItem:
      return MenuItemKind::SwitchItem;
    default:
      return MenuItemKind::Nothing;
  }
}

// For an item that acts as a skill, the scope comes from skillId and not from the item, so the
// caller must pass the id that MenuItemSkill returned. Item and skill scopes use different numbers
// and can't be compared with each other.
MenuTargetKind MenuTargetCursor(const GameContext& context, int32_t itemId, int32_t skillId) {
  if (itemId > 0 && MenuItemSkill(context, itemId) == 0)
    return ItemById(context, itemId).Scope == scopeAllAllies ? MenuTargetKind::WholeParty
                                                               : MenuTargetKind::OneMember;
  const uint8_t scope = SkillById(context, skillId).Scope;
  if (scope == skillScopeAllies) return MenuTargetKind::WholeParty;
  if (scope == skillScopeUser) return MenuTargetKind::UserOnly;
  return MenuTargetKind::OneMember;
}

bool ApplyMedicine(const ItemRecord& item, Hero& hero) {
  if (!hero.ItemUsable(item)) return false;
  if (item.DeadOnly && hero.Hp != 0) return false;
  // Taken before any change, since the steps below can raise HP and the revival step at the end
  // needs the earlier state.
  const bool wasDead = hero.Hp == 0;
  bool effect = false;
  if (item.HpPercent > 0 || item.HpPoints > 0)
    effect |= hero.GainHp(Percent(hero.MaxHp(), item.HpPercent, item.HpPoints)) > 0;
  if (item.SpPercent > 0 || item.SpPoints > 0)
    effect |= hero.GainSp(Percent(hero.MaxSp(), item.SpPercent, item.SpPoints)) > 0;
  for (int32_t c = 1; c <= static_cast<int32_t>(item.Conditions.Usable()); ++c) {
    if (!item.HasCondition(c) || !hero.HasCondition(c)) continue;
    hero.RemoveCondition(c);
    // Checked again after the removal, so a condition that stays on the hero does not count as an
    // effect.
    effect |= !hero.HasCondition(c);
  }
  // A revived hero gets the item's HP amount less one on top of the HP already there. With a
  // maximum of 200 and 50 percent, that is 100 - 1 = 99; an item without HP recovery would give
  // -1, which the max turns into 0.
  if (wasDead && hero.Hp > 0)
    hero.GainHp(std::max(0, Percent(hero.MaxHp(), item.HpPercent, item.HpPoints) - 1));
  return effect;
}

bool ApplyItemToTarget(const GameContext& context, int32_t itemId, int targetSlot) {
  const ItemRecord& item = ItemById(context, itemId);
  Party& party = *context.Party;
  if (item.ItemType == ItemRecord::Medicine) {
    bool effect = false;
    if (item.Scope == scopeAllAllies) {
      // The |= operator evaluates its right side even when effect is already true, so each member
      // is treated; a short-circuiting || would stop at the first success.
      for (int slot = 0; slot < party.MemberCount(); ++slot) effect |= ApplyMedicine(item, *party.Member(slot));
    } else if (targetSlot >= 0 && targetSlot < party.MemberCount()) {
      effect = ApplyMedicine(item, *party.Member(targetSlot));
    }
    return effect;
  }
  if (targetSlot < 0 || targetSlot >= party.MemberCount()) return false;
  Hero& hero = *party.Member(targetSlot);
  // Skill books and materials need a living hero, whereas medicine takes its own path above and
  // may reach a dead one.
  if (!hero.ItemUsable(item) || !hero.IsAlive()) return false;
  if (item.ItemType == ItemRecord::SkillBook) {
    if (hero.KnowsSkill(item.SkillId)) return false;
    hero.LearnSkill(item.SkillId, "item " + std::to_string(item.Id));
    return hero.KnowsSkill(item.SkillId);
  }
  if (item.ItemType == ItemRecord::Material) {
    bool effect = false;
    for (int p = 0; p < 6; ++p) {
      const int32_t n = item.Raises[static_cast<size_t>(p)];
      // Zero entries are skipped, so a material that raises nothing reports no effect. A negative
      // entry is applied and counts as one.
      if (n == 0) continue;
      hero.AddBonus(p, n);
      effect = true;
    }
    return effect;
  }
  return false;
}

Hero* SkillItemUser(const GameContext& context, int32_t itemId) {
  const ItemRecord& item = ItemById(context, itemId);
  Hero* user = nullptr;
  for (int slot = 0; slot < context.Party->MemberCount(); ++slot) {
    Hero* hero = context.Party->Member(slot);
    if (!hero->ItemUsable(item) || !hero->CanAct()) continue;
    // The highest level wins, and the strict comparison leaves ties with the earlier slot: levels
    // 12, 15, 15 pick the second member. The result is null when no member can both use the item
    // and act.
    if (!user || hero->Level > user->Level) user = hero;
  }
  return user;
}

bool ApplySkillTo(const GameContext& context, const Hero& user, const SkillRecord& skill,
                  Hero& target) {
  const BattleRules rules(*context.BattleEnv, 0);
  // Computed once, before the target changes, and then used for HP, SP and revival alike.
  const int32_t amount = rules.SkillValue(user, skill, target);
  bool effect = false;
  if (skill.Affects[0]) effect |= target.GainHp(amount) > 0;
  if (skill.Affects[1]) effect |= target.GainSp(amount) > 0;
  for (int32_t c = 1; c <= static_cast<int32_t>(skill.Conditions.Usable()); ++c) {
    if (!skill.AffectsCondition(c)) continue;
    if (skill.ConditionEffect == 0) {
      if (!target.HasCondition(c)) continue;
      const bool wasDead = target.Hp == 0;
      target.RemoveCondition(c);
      if (target.HasCondition(c)) continue;
      effect = true;
      if (wasDead && target.Hp > 0) {
        // If the skill affects HP, amount is in points; otherwise it serves as a percentage of
        // maximum HP. With amount 30 and a maximum of 200, the second case gives 60 - 1 = 59. A
        // result of zero or less adds nothing.
        const int32_t gain = skill.Affects[0] ? amount - 1 : Percent(target.MaxHp(), amount, 0) - 1;
        if (gain > 0) target.GainHp(gain);
      }
    } else if (!target.HasCondition(c)) {
      target.AddCondition(c);
      // Counts only if the condition took hold; one the target already had is no effect.
      effect |= target.HasCondition(c);
    }
  }
  return effect;
}

bool ApplySkillByScope(const GameContext& context, Hero& user, int32_t skillId, int targetSlot) {
  const SkillRecord& skill = SkillById(context, skillId);
  Party& party = *context.Party;
  switch (skill.Scope) {
    case skillScopeUser:
      return ApplySkillTo(context, user, skill, user);
    case skillScopeAlly:
      // The range test comes first, so Member is not called with a slot outside the party.
      return targetSlot >= 0 && targetSlot < party.MemberCount() &&
             ApplySkillTo(context, user, skill, *party.Member(targetSlot));
    case skillScopeAllies: {
      bool effect = false;
      for (int slot = 0; slot < party.MemberCount(); ++slot)
        effect |= ApplySkillTo(context, user, skill, *party.Member(slot));
      return effect;
    }
    // Scopes other than user, ally and allies do nothing from the menu.
    default:
      return false;
  }
}

int32_t MenuSkillCost(const Hero& hero, int32_t skillId) { return hero.SkillSpCost(skillId); }

std::string MenuSkillCostText(const Hero& hero, const SkillRecord& skill, int& x) {
  char text[24];
  // The cost shown is the cost charged, so a halved odd cost shows its rounded-up half.
  const int32_t cost = hero.SkillSpCost(skill.Id);
  if (skill.SpPercentFlag != 0) {
    // Integer division drops the fraction, so a halved 25 percent shows as 12.
    const int32_t shown = hero.HalfSpCost() ? skill.SpPercent / 2 : skill.SpPercent;
    // A three-digit percentage starts one six-pixel character further left, so "100%" from 104 and
    // "50%" from 110 both end at 128.
    x = shown > 99 ? 104 : 110;
    std::snprintf(text, sizeof text, shown > 99 ? "%3d%%" : "%2d%%", shown);
  } else {
    x = 110;
    std::snprintf(text, sizeof text, "%3d", cost);
  }
  return text;
}

}  // namespace veskan
