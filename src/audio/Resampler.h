#pragma once
// Rate conversion to the mixer's 48 kHz by linear interpolation, with the playback rate (the
// tempo) folded into the step. Positions are 32.32 fixed point in source frames, so a long
// loop never drifts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/Mixer.h"

namespace veskan {

// Source frames per output frame, as 32.32 fixed point.
uint64_t ResampleStep(double sourceRate, double speed = 1.0);

// Samples held in memory (a decoded wave): mono or stereo, interleaved.
struct PcmView {
  const float* samples = nullptr;
  int channels = 1;
  size_t frames = 0;
};

// Adds up to `frames` output frames of `pcm` from `position` into `out` (may be null: advance
// only), gains gliding over the call. Looping wraps at the end; otherwise the voice stops there.
// Returns false when a non-looping voice has reached its end.
bool MixPcm(const PcmView& pcm, bool loop, uint64_t& position, uint64_t step, GainRamp& gain, float* out,
            int frames);

// A decoded stream (an MP3) resampled on the fly. `pull` decodes up to n stereo frames and
// returns how many it wrote; 0 means the stream has ended.
class StreamResampler {
 public:
  using Pull = std::function<int(float* interleaved, int frames)>;
  void Reset();
  // Returns false once the stream has ended and every frame has been mixed.
  bool Mix(const Pull& pull, uint64_t step, GainRamp& gain, float* out, int frames);
  // Source frames consumed since the last Reset.
  uint64_t SourceFramesPlayed() const { return consumed_ + (position_ >> 32); }
  // Decoded frames not yet played.
  uint64_t FramesAhead() const {
    uint64_t held = buffer_.size() / 2, passed = position_ >> 32;
    return held > passed ? held - passed : 0;
  }

 private:
  bool Fill(const Pull& pull, size_t needFrames);
  std::vector<float> buffer_;  // stereo frames not yet passed
  uint64_t position_ = 0;      // 32.32 within buffer_
  uint64_t consumed_ = 0;
  bool ended_ = false;
};

}  // namespace veskan
