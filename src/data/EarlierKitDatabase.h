#pragma once
// Databases of the kit's earlier version: their heroes carry no battle commands and the battle
// settings hold none of their own, because that version's battle offered the same four commands
// to every hero.
#include <cstdint>
#include <string>
#include <vector>

namespace veskan {

class BattleSettings;
class Database;
class HeroCatalog;
class Vocabulary;

bool IsEarlierKitDatabase(const HeroCatalog& heroes, const BattleSettings& battle);
bool IsEarlierKitDatabase(const Database& db);

// The earlier version's fixed hero commands: attack, skill, defend, item, named by the vocabulary.
struct FixedBattleCommand {
  int32_t Type = 0;  // a battle-command type: 0 attack, 1 skill, 3 defend, 4 item
  int32_t VocabularyText = 0;
};
const std::vector<FixedBattleCommand>& EarlierKitBattleCommands();
inline constexpr int32_t kAttackCommandText = 104;

// One line for the game check, empty for a database of the later kind.
std::string EarlierKitNote(const Database& db);

}  // namespace veskan
