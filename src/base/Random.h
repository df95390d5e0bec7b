#pragma once
// The game's one random generator: a 32-bit linear congruential state; random(n) takes the high
// 32 bits of state * n so that every n gets a uniform draw in 0..n-1.
#include <cstdint>

namespace veskan {

class Random {
 public:
  explicit Random(uint32_t seed = 0) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }
  // 0..n-1; 0 when n <= 0.
  int32_t Next(int32_t n) {
    state_ = state_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
  }

 private:
  uint32_t state_;
};

}  // namespace veskan
