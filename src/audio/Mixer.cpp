#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veskan {

void TMixer::AddSource(TMixerSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void TMixer::RemoveSource(TMixerSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TMixer::NextBlock(bool audible) {
  clock_.Advance();
  for (TMixerSource* s : sources_) s->OnMillisecond();
  block_.fill(0.0f);
  for (TMixerSource* s : sources_) s->Mix(audible ? block_.data() : nullptr, kMixBlock);
  if (audible) {
    // A soft knee above 0.8 keeps a loud mix of many sounds from wrapping into hard clicks.
    for (float& v : block_) {
      float a = std::fabs(v);
      if (a > 0.8f) {
        float over = (a - 0.8f) / 0.2f;
        a = 0.8f + 0.2f * over / (1.0f + over);
        v = std::copysign(std::min(a, 1.0f), v);
      }
    }
  }
  blockPos_ = 0;
}

void TMixer::Render(float* out, int frames) {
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
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void PanGains(int hundredthsDb, float& left, float& right) {
  left = hundredthsDb > 0 ? GainFromCentibels(-hundredthsDb) : 1.0f;
  right = hundredthsDb < 0 ? GainFromCentibels(hundredthsDb) : 1.0f;
}

}  // namespace veskan
