#pragma once
// The experience a hero needs for a level, from the three constants of its class or hero record.
#include <cstdint>

namespace veskan {

// Experience never goes above this; a curve that needs more answers kExpUnreachable.
inline constexpr int32_t kMaxExperience = 9999999;
inline constexpr int32_t kExpUnreachable = 10000000;
// The parameter curves hold 99 levels; no hero goes beyond them.
inline constexpr int32_t kLevelCap = 99;

// 0 below level 2. The growth term is summed in floating point and each running total truncated,
// so the answer for every level matches what stored games were balanced against.
int32_t ExpForLevel(int32_t level, int32_t base, int32_t extra, int32_t correction);

}  // namespace veskan
