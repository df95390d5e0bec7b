#pragma once
#include <cstdint>

namespace veskan {

// Which page, block and row the screen shows; kept from one visit to the next for the whole run.
struct DebugPosition {
  uint8_t DebugMode = 0;  // 0 switches, 1 variables
  int32_t SwitchBlock = 0;
  int32_t VariableBlock = 0;
  int32_t EntryCursor = 0;
  int32_t& Block() { return DebugMode == 0 ? SwitchBlock : VariableBlock; }
};

}  // namespace veskan
