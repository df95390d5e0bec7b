#pragma once
// A term of the game's vocabulary by its chunk id, as the scenes and windows show it.
#include <string>

namespace veskan {

struct GameContext;

// Empty without a database (the player's own screens before a game is read).
const std::string& GameTerm(const GameContext& game, int id);

}  // namespace veskan
