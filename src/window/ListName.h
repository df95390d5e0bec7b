#pragma once
// The names in the two-column item and skill lists.
#include <cstddef>
#include <string_view>

namespace veskan {

struct GameContext;

// Names that would run under the count or cost beside them are cut at a character boundary.
inline constexpr int kListNameBytes = 19;

// `name` cut to at most `bytes` bytes between two characters of the game's code page.
std::string_view CutName(const GameContext& c, std::string_view name, size_t bytes);

}  // namespace veskan
