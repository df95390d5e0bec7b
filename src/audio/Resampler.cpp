/*
 * Walks a source by a fixed-point step, blends the two frames around each position and adds the
 * result to the output. Clips in memory are indexed directly, and the caller keeps their position
 * between calls. Streams go through a buffer that each mix first trims and then tops up from
 * `pull`, so their position counts from the buffer's front. Both paths move the gains in equal
 * parts and land them exactly on target.
 */
#include "audio/Resampler.h"

#include <algorithm>
#include <cmath>

namespace veskan {

uint64_t ResampleStep(double sourceRate, double speed) {
  double step = sourceRate * speed / kMixRate;
  // Negated so that a NaN also ends up as 0, which both mixers treat as no movement.
  if (!(step > 0)) return 0;
  // Beyond 256 source frames per output frame a voice is inaudible mush; the bound keeps the
  // fixed-point step from overflowing.
  step = std::min(step, 256.0);
  // 44100 Hz at normal speed gives 0.91875, stored as 3946001203.
  return static_cast<uint64_t>(std::llround(step * 4294967296.0));
}

namespace {

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

bool MixPcm(const PcmView& pcm, bool loop, uint64_t& position, uint64_t step, GainRamp& gain, float* out,
            int frames) {
  if (pcm.frames == 0 || step == 0) return false;
  const uint64_t end = static_cast<uint64_t>(pcm.frames) << 32;
  float dl = (gain.targetLeft - gain.left) / static_cast<float>(frames);
  float dr = (gain.targetRight - gain.right) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    if (position >= end) {
      if (!loop) {
        gain.Jump();
        return false;
      }
      // The remainder keeps the overshoot: in a 100-frame loop, 100.25 becomes 0.25. It also holds
      // when one step spans several loops.
      position %= end;
    }
    size_t index = static_cast<size_t>(position >> 32);
    float t = static_cast<float>(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    size_t next = index + 1;
    bool hasNext = next < pcm.frames || loop;
    // A loop's last frame blends into its first; without looping it fades towards zero, and this
    // index only stays in range.
    if (next >= pcm.frames) next = 0;
    gain.left += dl;
    gain.right += dr;
    if (out) {
      float l, r;
      if (pcm.channels == 2) {
        float l0 = pcm.samples[index * 2], r0 = pcm.samples[index * 2 + 1];
        float l1 = hasNext ? pcm.samples[next * 2] : 0.0f, r1 = hasNext ? pcm.samples[next * 2 + 1] : 0.0f;
        l = Lerp(l0, l1, t);
        r = Lerp(r0, r1, t);
      } else {
        float s0 = pcm.samples[index], s1 = hasNext ? pcm.samples[next] : 0.0f;
        l = r = Lerp(s0, s1, t);
      }
      out[2 * i] += l * gain.left;
      out[2 * i + 1] += r * gain.right;
    }
    position += step;
  }
  gain.Jump();
  return true;
}

void StreamResampler::Reset() {
  buffer_.clear();
  position_ = 0;
  consumed_ = 0;
  ended_ = false;
}

bool StreamResampler::Fill(const Pull& pull, size_t needFrames) {
  // Drop what has been passed, then decode until the interpolation has both neighbours.
  size_t passed = static_cast<size_t>(position_ >> 32);
  if (passed > 0) {
    passed = std::min(passed, buffer_.size() / 2);
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(passed * 2));
    // Only whole frames leave, so 3.25 becomes 0.25 and the sum with `consumed_` is unchanged.
    position_ -= static_cast<uint64_t>(passed) << 32;
    consumed_ += passed;
  }
  while (!ended_ && buffer_.size() / 2 < needFrames) {
    size_t have = buffer_.size();
    const int chunk = 1152;
    buffer_.resize(have + chunk * 2);
    int got = pull(buffer_.data() + have, chunk);
    buffer_.resize(have + static_cast<size_t>(std::max(got, 0)) * 2);
    if (got <= 0) ended_ = true;
  }
  return buffer_.size() / 2 >= needFrames;
}

bool StreamResampler::Mix(const Pull& pull, uint64_t step, GainRamp& gain, float* out, int frames) {
  if (step == 0) return !ended_;
  // Enough source for this whole call: the last position it reaches, plus one neighbour.
  size_t need = static_cast<size_t>(((position_ + step * static_cast<uint64_t>(frames)) >> 32) + 2);
  // From 0.5 at a step of 0.91875, 48 frames ask for 46. A shortfall is no error here: the loop
  // plays what is left and stops at `available`.
  Fill(pull, need);
  size_t available = buffer_.size() / 2;
  float dl = (gain.targetLeft - gain.left) / static_cast<float>(frames);
  float dr = (gain.targetRight - gain.right) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    size_t index = static_cast<size_t>(position_ >> 32);
    if (index >= available) {
      gain.Jump();
      return false;
    }
    float t = static_cast<float>(position_ & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    // The stream's last frame has no successor, so it is blended with itself.
    size_t next = index + 1 < available ? index + 1 : index;
    gain.left += dl;
    gain.right += dr;
    if (out) {
      out[2 * i] += Lerp(buffer_[index * 2], buffer_[next * 2], t) * gain.left;
      out[2 * i + 1] += Lerp(buffer_[index * 2 + 1], buffer_[next * 2 + 1], t) * gain.right;
    }
    position_ += step;
  }
  gain.Jump();
  return true;
}

}  // namespace veskan
