#include "data/ByteArray.h"

#include <algorithm>

namespace veskan {

void ByteArray::Set(int64_t id, uint8_t value, uint8_t fill) {
  if (id < 1 || id > 5000) return;  // ids of the database never exceed 5000
  size_t n = Usable();
  Data.resize(std::max(n, static_cast<size_t>(id)), fill);
  Data[static_cast<size_t>(id - 1)] = value;
  Count = static_cast<int32_t>(Data.size());
}

void ByteArray::CutForWrite(uint8_t fill, size_t limit) {
  size_t n = Usable();
  while (n > 0 && Data[n - 1] == fill) --n;
  n = std::min(n, limit);
  Data.resize(n);
  Count = static_cast<int32_t>(n);
}

void ParameterCurves::FillDefaults() {
  // Start and growth per level of: max HP, max SP, attack, defence, spirit, agility.
  static const int kStart[6] = {30, 10, 12, 12, 12, 12};
  static const int kGrowth[6] = {25, 10, 4, 4, 4, 4};
  static const int kCap[6] = {9999, 999, 999, 999, 999, 999};
  for (int p = 0; p < 6; ++p)
    for (int level = 1; level <= 99; ++level)
      Set(p, level, static_cast<uint16_t>(std::min(kCap[p], kStart[p] + kGrowth[p] * (level - 1))));
}

}  // namespace veskan
