#pragma once
// Counters a save can set: a save holding the largest value must not overflow on the next count.
#include <cstdint>
#include <limits>

namespace veskan {

// One more, staying at the largest value once there.
inline void CountUp(int32_t& counter) {
  if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}

}  // namespace veskan
