#pragma once
// A movie's sound on its way to the mixer: a bounded queue of 48 kHz stereo frames that the
// decoder fills and the mixer drains.
#include <cstddef>
#include <vector>

#include "audio/Mixer.h"

namespace veskan {

class MovieSound final : public MixerSource {
 public:
  // Two seconds: a film's sound runs at most that far ahead of its picture.
  static constexpr size_t kCapacityFrames = 2 * kMixRate;

  MovieSound();
  // Frames beyond the capacity are dropped rather than held without bound.
  void Push(const float* interleaved, int frames);
  void Clear();
  size_t QueuedFrames() const { return count_; }

  void Mix(float* out, int frames) override;

 private:
  std::vector<float> ring_;
  size_t head_ = 0;  // next frame to play
  size_t count_ = 0;
};

}  // namespace veskan
