#pragma once
// A large game made from a small one, for measuring what a game maker's biggest projects cost:
// the start-up, reading the database, walking between hundreds of maps. The source's own records
// stay; common events of message commands fill the database to the size asked for, and its maps
// are repeated under new numbers.
#include <cstddef>
#include <string>

namespace veskan {

class Database;

struct BigGameOptions {
  std::size_t DatabaseBytes = 2300 * 1024;
  int Maps = 623;
};

// Adds common events to `database` until its file is at least `bytes` long; returns the file.
std::string EnlargeDatabase(Database& database, std::size_t bytes);

// Copies the game folder `source` to `target` (which must not exist yet) and enlarges it.
// Throws GameError when a folder cannot be read or written.
void WriteBigGame(const std::string& source, const std::string& target, const BigGameOptions& options);

}  // namespace veskan
