#pragma once
// A save may name heroes and items the database no longer holds (deleted in the editor since):
// such a member leaves the party and such an item the inventory, each with one warning, so
// that no window or battle meets them later. Under --strict each is the fixed error.
#include <string>

namespace veskan {

struct GameContext;

// After the party's block was read.
void DropMissingPartyReferences(GameContext& game, const std::string& fileName);

}  // namespace veskan
