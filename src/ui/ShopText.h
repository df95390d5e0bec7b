#pragma once
// What the shop's windows share: their colours and how many of one item the party may carry.
// Only their own files include it.
#include <cstdint>

#include "game/Party.h"

namespace veskan {

constexpr int kColorNormal = 0, kColorSystem = 1, kColorDisabled = 3;
constexpr int32_t kMaxCarried = Party::kMaxItemCount;

}  // namespace veskan
