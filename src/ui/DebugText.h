#pragma once
// What the debug screen's windows share: the system sounds they play, the space of game text
// and the widest value the value window's seven digits show. Only their own files include it.
#include <cstdint>

namespace veskan {

// The half-width space of game text.
constexpr char kSpace = '\x01';
constexpr int32_t kLimit = 9999999;

enum : int { sndCursor = 0, sndDecision = 1, sndCancel = 2 };

}  // namespace veskan
