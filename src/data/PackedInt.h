#pragma once
// The variable-length numbers of the chunk format.
#include <cstddef>
#include <cstdint>
#include <string>

namespace veskan {

// 7-bit groups, most significant first; negative values as their 32-bit pattern (5 bytes).
size_t PackedIntSize(uint32_t value);
void AppendPackedInt(std::string& out, uint32_t value);

}  // namespace veskan
