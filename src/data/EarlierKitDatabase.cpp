/*
 * Tells databases of the earlier kind from later ones by what they lack: no hero has a battle
 * command and no battle command has a name. It also supplies the four fixed commands that stand in
 * for them, and a one-line note that is empty for the later kind.
 */
#include "data/EarlierKitDatabase.h"

#include <algorithm>

#include "data/BattleSettings.h"
#include "data/Database.h"
#include "data/HeroRecord.h"

namespace veskan {

bool IsEarlierKitDatabase(const HeroCatalog& heroes, const BattleSettings& battle) {
  // Without heroes the loop below would find nothing and prove nothing, so an empty table counts
  // as later.
  if (heroes.Count() == 0) return false;
  // Ids of 0 or less do not count as commands: a hero with only 0 and -1 still passes.
  for (const HeroRecord& hero : heroes)
    if (std::any_of(hero.BattleCommands.Ids.begin(), hero.BattleCommands.Ids.end(),
                    [](int32_t id) { return id > 0; }))
      return false;
  // A later database with heroes stripped of their commands still names its commands.
  for (const BattleCommandRecord& command : battle.Commands)
    if (!command.Name.empty()) return false;
  return true;
}

bool IsEarlierKitDatabase(const Database& db) { return IsEarlierKitDatabase(db.Heroes, db.Battle); }

const std::vector<FixedBattleCommand>& EarlierKitBattleCommands() {
  static const std::vector<FixedBattleCommand> kCommands = {
      {BattleCommandRecord::Attack, kAttackCommandText},
      {BattleCommandRecord::Skill, 107},
      {BattleCommandRecord::Defend, 105},
      {BattleCommandRecord::Item, 106},
  };
  return kCommands;
}

std::string EarlierKitNote(const Database& db) {
  if (!IsEarlierKitDatabase(db)) return {};
  return "the database is of the kit's earlier kind: its heroes have no battle commands and fight with "
         "attack, skill, defend and item";
}

}  // namespace veskan
