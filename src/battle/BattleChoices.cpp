/*
 * Turns a hero's data and the database into the lists that the battle windows show, and a chosen
 * skill or item into the target it needs. HeroCommandEntries builds the command lines and calls
 * the skill and item builders itself, to learn whether a command would lead to anything usable.
 * The target functions map record fields to a TargetStep, with an item that invokes a skill taking
 * its answer from that skill. Everything is computed afresh from the arguments, so a list is a
 * snapshot that later changes to the hero do not reach.
 */
#include "battle/BattleChoices.h"

#include <algorithm>

#include "data/BattleCommandRecord.h"
#include "data/BattleSettings.h"
#include "data/EarlierKitDatabase.h"
#include "data/HeroRecord.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "data/Vocabulary.h"
#include "game/DbAccess.h"
#include "game/Hero.h"

namespace veskan {
namespace {

enum : int32_t { ctAttack = 0, ctSkill = 1, ctSkillSubset = 2, ctItem = 4, ctEscape = 5 };
enum : uint8_t { scOneEnemy = 0, scAllEnemies = 1, scSelf = 2, scOneAlly = 3, scAllAllies = 4 };

}  // namespace

std::vector<HeroCommandEntry> HeroCommandEntries(const Hero& hero, const BattleEnv& env,
                                                 bool escapePossible) {
  std::vector<HeroCommandEntry> entries;
  const BattleSettings* battle = env.Database.Battle;
  // The first id of 0 or less ends the list: ids 1, 2, 0, 5 give two entries.
  for (int i = 0; i < 6; ++i) {
    const int32_t id = hero.CommandAt(i);
    if (id <= 0) break;
    const int32_t type = BattleCommandType(env, id);
    const BattleCommandRecord* command = battle ? battle->Commands.FindById(id) : nullptr;
    // An escape that cannot be taken keeps its line but is disabled, and an id without a record
    // keeps its line with an empty name.
    entries.push_back(
        {command ? command->Name : std::string(), type, id, type != ctEscape || escapePossible});
  }
  const bool hasVocabulary = env.Database.Vocabulary != nullptr;
  auto term = [&](int32_t text) { return hasVocabulary ? VocabularyOf(env).Text(text) : std::string(); };
  if (entries.empty() && env.Database.Heroes && battle &&
      IsEarlierKitDatabase(*env.Database.Heroes, *battle)) {
    for (const FixedBattleCommand& fixed : EarlierKitBattleCommands())
      entries.push_back({term(fixed.VocabularyText), fixed.Type, 0, true});
    return entries;
  }
  // A skill or item command with nothing in its list leads back to this window.
  auto leadsOn = [&](const HeroCommandEntry& e) {
    if (!e.Enabled) return false;
    auto anyUsable = [](const std::vector<BattleEntry>& list) {
      return std::any_of(list.begin(), list.end(), [](const BattleEntry& b) { return b.Usable; });
    };
    if (e.Type == ctSkill || e.Type == ctSkillSubset) return anyUsable(BattleSkillEntries(hero, env, e.Id));
    if (e.Type == ctItem) return anyUsable(BattleItemEntries(hero));
    return true;
  };
  // none_of is also true for an empty list. A hero whose only command is a disabled escape gets
  // the attack as a second line, after the escape.
  if (std::none_of(entries.begin(), entries.end(), leadsOn)) {
    // The database's own attack command when it has one, for its name and for the battle events.
    HeroCommandEntry attack{term(kAttackCommandText), ctAttack, 0, true};
    // The first attack command with a name wins; without one the entry keeps the vocabulary's term
    // and id 0.
    if (battle)
      for (const BattleCommandRecord& command : battle->Commands)
        if (command.CommandType == ctAttack && !command.Name.empty()) {
          attack.Name = command.Name;
          attack.Id = command.Id;
          break;
        }
    entries.push_back(std::move(attack));
  }
  return entries;
}

std::vector<BattleEntry> BattleSkillEntries(const Hero& hero, const BattleEnv& env, int32_t commandId) {
  const bool subset = BattleCommandType(env, commandId) == ctSkillSubset;
  std::vector<BattleEntry> entries;
  for (int i = 0; i < hero.SkillCount(); ++i) {
    const int32_t id = hero.SkillAt(i);
    const SkillRecord* skill = FindSkillRecord(env, id);
    if (!skill) continue;
    // A subset command with id 5 lists only skills of type 8.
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
  // The default takes scope 4 and also values outside the named range.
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
  // For medicine, scope 1 means the whole party and other values mean one ally.
  if (item.ItemType == ItemRecord::Medicine)
    return item.Scope == 1 ? TargetStep::AllAllies : TargetStep::OneAlly;
  const bool invokes =
      item.ItemType == ItemRecord::SkillItem || ((item.IsWeapon() || item.IsArmor()) && item.InvokesSkill);
  if (invokes)
    if (const SkillRecord* skill = FindSkillRecord(env, item.SkillId)) return SkillTargetStep(*skill);
  // Reached by items that invoke no skill and by those whose skill record is not found.
  return TargetStep::None;
}

}  // namespace veskan
