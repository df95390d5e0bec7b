#include "game/ExpCurve.h"

#include <cmath>

#include "base/Arith.h"

namespace veskan {

int32_t ExpForLevel(int32_t level, int32_t base, int32_t extra, int32_t correction) {
  if (level < 2) return 0;
  // Levels past the cap are never asked for; bounding the loop keeps a wild level from data cheap.
  if (level > kLevelCap + 1) level = kLevelCap + 1;
  // Wide arithmetic: (level - 1) * base alone can pass 32 bits with constants from a data file.
  const double fixed = static_cast<double>(level - 1) * correction + static_cast<double>(level - 1) * base;
  double sum = 0;
  double total = 0;
  for (int32_t e = 2; e <= level; ++e) {
    sum += static_cast<double>(e - 1) * extra;
    total = std::trunc(fixed + sum);
    if (total > kMaxExperience) return kExpUnreachable;
  }
  return TruncToInt32(total);
}

}  // namespace veskan
