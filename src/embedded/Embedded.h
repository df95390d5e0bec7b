#pragma once
// Resources built into the program (our own logo, special glyphs, fallback skin).
#include <span>
#include <string_view>

namespace veskan {
// The bytes of the embedded file `name` (its file name in src/embedded/files), empty when absent.
std::span<const unsigned char> FindEmbedded(std::string_view name);
}  // namespace veskan
