#pragma once
// Game-rule arithmetic: 32-bit signed integers, division truncating toward zero, and rounding
// of reals to the nearest integer with halves to even.
#include <cmath>
#include <cstdint>
#include <limits>

namespace veskan {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int64_t RoundHalfEven(double v) {
  // NaN and values past the 64-bit range have no integer: 0 and saturation keep the cast defined.
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<int64_t>::min();
  double r = std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
  if (std::fabs(v - std::trunc(v)) == 0.5) {
    double t = std::trunc(v);
    r = (std::fmod(t, 2.0) == 0) ? t : t + (v > 0 ? 1 : -1);
  }
  return static_cast<int64_t>(r);
}

inline int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Truncating division that never divides by zero (a zero divisor gives 0) and never overflows.
inline int32_t SafeDiv(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1 && a == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
  return a / b;
}

// Real to integer by truncation toward zero, saturating at the 32-bit limits (NaN gives 0).
inline int32_t TruncToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace veskan
