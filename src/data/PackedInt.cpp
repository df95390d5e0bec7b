/*
 * Writes numbers as 7-bit groups with the high bit set on all but the last: 300 becomes 0x82 0x2C.
 */
#include "data/PackedInt.h"

namespace veskan {

size_t PackedIntSize(uint32_t value) {
  size_t n = 1;
  while (value >>= 7) ++n;
  return n;
}

void AppendPackedInt(std::string& out, uint32_t value) {
  char buf[5];
  size_t n = PackedIntSize(value);
  for (size_t i = n; i-- > 0;) {
    uint8_t b = value & 0x7F;
    if (i != n - 1) b |= 0x80;
    buf[i] = static_cast<char>(b);
    value >>= 7;
  }
  out.append(buf, n);
}

}  // namespace veskan
