#pragma once
// The runtime system state: which scene runs, the play-time frame counter, and (with the audio
// manager) switches, variables and the music and sound slots.
#include <cstdint>

namespace veskan {

class TLcfgSystem {
 public:
  void Reset() {
    CurrentScene = 6;
    FrameCount = 0;
  }
  uint8_t CurrentScene = 6;
  int32_t FrameCount = 0;
};

}  // namespace veskan
