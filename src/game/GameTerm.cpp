/*
 * Fetches vocabulary texts by id; the static empty string keeps the fallback reference valid.
 */
#include "game/GameTerm.h"

#include "data/Database.h"
#include "game/GameContext.h"

namespace veskan {

const std::string& GameTerm(const GameContext& game, int id) {
  static const std::string kEmpty;
  return game.Database ? game.Database->Vocabulary.Text(id) : kEmpty;
}

}  // namespace veskan
