#pragma once
// Positioned reads for the workers that decode songs while they play.
#include <cstddef>
#include <cstdint>

namespace veskan {

// Reads up to `size` bytes at `offset`; the count read (short at the file's end or on a fault).
size_t ReadAt(int fd, uint8_t* into, size_t size, uint64_t offset);

}  // namespace veskan
