/*
 * The ring is addressed by its oldest frame and a count: pushing writes just behind the newest
 * frame, mixing takes from the front.
 */
#include "audio/MovieSound.h"

namespace veskan {

MovieSound::MovieSound() : ring_(kCapacityFrames * 2, 0.0f) {}

void MovieSound::Push(const float* interleaved, int frames) {
  for (int i = 0; i < frames && count_ < kCapacityFrames; ++i) {
    size_t slot = (head_ + count_) % kCapacityFrames;
    ring_[slot * 2] = interleaved[2 * i];
    ring_[slot * 2 + 1] = interleaved[2 * i + 1];
    ++count_;
  }
}

void MovieSound::Clear() {
  head_ = 0;
  count_ = 0;
}

void MovieSound::Mix(float* out, int frames) {
  for (int i = 0; i < frames && count_ > 0; ++i) {
    if (out) {
      out[2 * i] += ring_[head_ * 2];
      out[2 * i + 1] += ring_[head_ * 2 + 1];
    }
    // Frames are used up even with `out` null, so playback keeps its pace unheard.
    head_ = (head_ + 1) % kCapacityFrames;
    --count_;
  }
}

}  // namespace veskan
