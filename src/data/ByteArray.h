#pragma once
// Per-id byte arrays of the database records (condition and attribute ranks, flags), stored as
// a count chunk and a byte buffer, and the parameter curves of heroes and classes.
#include <array>
#include <cstdint>
#include <vector>

#include "data/Catalog.h"

namespace veskan {

struct ByteArray {
  int32_t Count = 0;
  std::vector<uint8_t> Data;

  // The entries in use: the count, but never more than the buffer holds.
  size_t Usable() const { return UsableCount(Count, Data.size(), 1); }
  // Entry for the 1-based `id`; `fallback` below 1 or beyond the entries in use.
  uint8_t At(int64_t id, uint8_t fallback) const {
    if (id < 1 || static_cast<uint64_t>(id) > Usable()) return fallback;
    return Data[static_cast<size_t>(id - 1)];
  }
  // Grows with `fill` as needed.
  void Set(int64_t id, uint8_t value, uint8_t fill);
  // Before writing: cut after the last entry that is not `fill`, and to at most `limit`.
  void CutForWrite(uint8_t fill, size_t limit);
  void Clear() {
    Count = 0;
    Data.clear();
  }
};

// 6 parameters x 99 levels, parameter-major.
struct ParameterCurves {
  std::array<uint16_t, 6 * 99> Values{};
  // 0 for a parameter outside 0..5 or a level outside 1..99.
  int32_t At(int64_t parameter, int64_t level) const {
    if (parameter < 0 || parameter > 5 || level < 1 || level > 99) return 0;
    return Values[static_cast<size_t>(99 * parameter + level - 1)];
  }
  void Set(int parameter, int level, uint16_t value) {
    if (parameter >= 0 && parameter <= 5 && level >= 1 && level <= 99)
      Values[99 * parameter + level - 1] = value;
  }
  // The curves of a record made in memory: steady growth from level 1 to 99.
  void FillDefaults();
};

}  // namespace veskan
