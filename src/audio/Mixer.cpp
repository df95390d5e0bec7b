/*
 * Mixes its sources in blocks of kMixBlock stereo frames. Each new block first advances the clock
 * and steps every source, so players keep time with the frames rendered, not with real time.
 * Render hands blocks out in pieces of whatever size is asked; the rest of a block waits for the
 * next call.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veskan {

void Mixer::AddSource(MixerSource* source, MixGroup group) {
  // A source listed twice would be stepped and mixed twice per block; its first group stands.
  if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
  sources_.push_back(source);
  groups_.push_back(group);
}

void Mixer::RemoveSource(MixerSource* source) {
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (sources_[i] != source) continue;
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
    groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void Mixer::NextBlock(bool audible) {
  clock_.Advance();
  for (MixerSource* s : sources_) s->OnMillisecond();
  block_.fill(0.0f);
  for (size_t i = 0; i < sources_.size(); ++i) {
    const float gain = gains_[static_cast<size_t>(groups_[i])];
    // Full volume mixes straight into the block, so the common case stays bit for bit as it was.
    if (!audible || gain == 1.0f) {
      // A silent render still calls each source, with a null buffer, so Mix must accept null.
      sources_[i]->Mix(audible ? block_.data() : nullptr, kMixBlock);
      continue;
    }
    scratch_.fill(0.0f);
    sources_[i]->Mix(scratch_.data(), kMixBlock);
    for (size_t k = 0; k < block_.size(); ++k) block_[k] += scratch_[k] * gain;
  }
  if (audible) {
    // A soft knee above 0.8 keeps a loud mix of many sounds from wrapping into hard clicks.
    for (float& v : block_) {
      float a = std::fabs(v);
      if (a > 0.8f) {
        float over = (a - 0.8f) / 0.2f;
        // A sample of 1.0 becomes 0.9 and 1.8 about 0.967; the curve nears 1 without passing it.
        a = 0.8f + 0.2f * over / (1.0f + over);
        v = std::copysign(std::min(a, 1.0f), v);
      }
    }
  }
  blockPos_ = 0;
}

void Mixer::Render(float* out, int frames) {
  bool audible = out != nullptr;
  while (frames > 0) {
    if (blockPos_ == kMixBlock) NextBlock(audible);
    int n = std::min(frames, kMixBlock - blockPos_);
    if (out) {
      std::memcpy(out, block_.data() + blockPos_ * 2, sizeof(float) * 2 * static_cast<size_t>(n));
      out += 2 * n;
    }
    blockPos_ += n;
    frames -= n;
    frames_ += static_cast<uint64_t>(n);
  }
}

float GainFromCentibels(int hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0f;
  // An input of -2000, which is -20 dB, gives 0.1.
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void PanGains(int hundredthsDb, float& left, float& right) {
  // Just the far side is lowered: a pan to the right leaves the right at 1.
  left = hundredthsDb > 0 ? GainFromCentibels(-hundredthsDb) : 1.0f;
  right = hundredthsDb < 0 ? GainFromCentibels(hundredthsDb) : 1.0f;
}

}  // namespace veskan
