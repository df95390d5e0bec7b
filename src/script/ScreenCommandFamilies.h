#pragma once
// The parameter conversions and the effect wait that the screen, picture and audio commands
// share.
#include <algorithm>
#include <cstdint>

namespace veskan {

class Interpreter;

// Tenths of a second to frames, six each; negative times are none.
inline int32_t TenthsToFrames(int32_t tenths) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{tenths} * 6, 0, INT32_MAX));
}

// A wait flag counts by its low byte only.
inline bool WaitFlag(int32_t param) { return (param & 0xFF) != 0; }

// The interpreter waits the frames of an effect; even none waits one frame.
void WaitForEffect(Interpreter& s, int32_t frames);

}  // namespace veskan
