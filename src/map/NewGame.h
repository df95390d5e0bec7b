#pragma once
// What a new game does to reach the start map: every map-side object back to its new-game
// state, then a teleport to the start position carried out at once.
#include <cstdint>
#include <optional>
#include <utility>

namespace veskan {

class FieldScene;

// A start somewhere else than the map tree says (test play from the command line).
struct StartOverride {
  std::optional<int32_t> MapId;
  std::optional<std::pair<int32_t, int32_t>> Position;
};

// Reads the game data if needed; the map tree's start position decides where, unless overridden.
// A bad override is a usage error naming the option.
void StartNewGame(FieldScene& field, const StartOverride& start = {});
// Starts decoding the start map's pictures, so that they are ready when the title has faded.
void PrefetchStartMap(FieldScene& field);

}  // namespace veskan
