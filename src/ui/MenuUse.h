#pragma once
// Items and skills used from the main menu: who they reach, what they do to a hero and what
// they cost. The menu scene plays the sounds and redraws; everything here only changes the party.
#include <cstdint>
#include <string>

namespace veskan {

struct GameContext;
class Hero;
class ItemRecord;
class SkillRecord;

// Where the target cursor of the menu may stand.
enum class MenuTargetKind { OneMember, WholeParty, UserOnly };

// The step an item leads to once chosen in the item list.
enum class MenuItemKind {
  Nothing,       // usable, but nothing more happens (an item kind without a menu effect)
  Target,        // the target screen
  SpecialSkill,  // the teleport, escape or switch step of the item's skill
  SwitchItem,    // uses up one use, turns its switch on and leaves the menu
};

MenuItemKind MenuItemStep(const GameContext& context, int32_t itemId);
// The skill an item invokes or is; 0 for an item that acts by itself.
int32_t MenuItemSkill(const GameContext& context, int32_t itemId);
// Normal skills reach targets; types 1..3 are the teleport, escape and switch skills.
bool IsSpecialSkill(const SkillRecord& skill);
MenuTargetKind MenuTargetCursor(const GameContext& context, int32_t itemId, int32_t skillId);

// The medicine rule for one hero; true when it had an effect.
bool ApplyMedicine(const ItemRecord& item, Hero& hero);
// A medicine, skill book or material on the chosen party slot (a medicine of scope 1 on every
// member); true when anything took effect. Spends nothing.
bool ApplyItemToTarget(const GameContext& context, int32_t itemId, int targetSlot);

// The member who uses a skill item: the highest level among those who may use it and can act.
Hero* SkillItemUser(const GameContext& context, int32_t itemId);
// One application of a skill; true when it had an effect.
bool ApplySkillTo(const GameContext& context, const Hero& user, const SkillRecord& skill, Hero& target);
// The skill's applications by its scope (2 the user, 3 the chosen slot, 4 every member).
bool ApplySkillByScope(const GameContext& context, Hero& user, int32_t skillId, int targetSlot);
// The SP a hero pays for a skill; the lists and the target screen show this same value.
int32_t MenuSkillCost(const Hero& hero, int32_t skillId);
// The cost as the target screen shows it ("%" after a percentage) and where it starts.
std::string MenuSkillCostText(const Hero& hero, const SkillRecord& skill, int& x);

}  // namespace veskan
