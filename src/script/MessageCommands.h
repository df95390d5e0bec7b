#pragma once
// The key reading shared by key input processing and the wait command's key option.
#include <cstdint>

namespace veskan {

class Interpreter;

// The key code (0 none, 1..4 directions, 5 decision, 6 cancel, 7 shift, 10..19 digits, 20..24
// operators) of the keys the last key input command accepts: pressed this frame, or held.
int32_t ReadKeyCode(const Interpreter& s, bool pressedOnly);

}  // namespace veskan
