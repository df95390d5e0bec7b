#pragma once
// Reading music and sound files: positioned reads for the workers that decode songs while they
// play, and whole files in one read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veskan {

// Reads up to `size` bytes at `offset`; the count read (short at the file's end or on a fault).
size_t ReadAt(int fd, uint8_t* into, size_t size, uint64_t offset);
// False when the file cannot be opened or is larger than any song we could hold decoded.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace veskan
