#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veskan {

class MultiInput;

// Random presses and holds of every input, the same for the same seed, through the same path as
// scripted input: decision and cancel often, directions in runs, the other inputs now and then.
// For soak runs of the whole player.
class RandomInput {
 public:
  explicit RandomInput(uint32_t seed);
  // Hands the events of `frame` to the input device; frames come in order from 1.
  void Apply(uint64_t frame, MultiInput& input);

 private:
  uint32_t Below(uint32_t n);  // 0 .. n - 1
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  void Down(int input, uint64_t frame, uint32_t frames, MultiInput& device);

  uint64_t state_;
  std::vector<uint64_t> upAt_;  // per input: the frame it goes up again, 0 while up
  std::vector<int> others_;     // the inputs that are neither directions, decision nor cancel
  size_t next_ = 0;
};

}  // namespace veskan
