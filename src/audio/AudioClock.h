#pragma once
#include <cstdint>

namespace veskan {

// Milliseconds of rendered audio: the clock of every fade and of the sequencer.
class AudioClock {
 public:
  uint32_t NowMs() const { return ms_; }
  void Advance() { ++ms_; }

 private:
  uint32_t ms_ = 0;
};

}  // namespace veskan
