#pragma once
// Physical keys as the engine knows them, independent of any window system.
#include <cstdint>
#include <string_view>

namespace veskan::platform {

enum class Key : uint16_t {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Pad0, Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9,
  PadPlus, PadMinus, PadTimes, PadDivide, PadPoint, PadEnter,
  Up, Down, Left, Right,
  Space, Return, Escape, Insert, Delete, Backspace, Tab, Home, End, PageUp, PageDown,
  LShift, RShift, LCtrl, RCtrl, LAlt, RAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// Controller buttons in the layout of a common game pad.
enum class ControllerButton : uint8_t { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick,
  LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

// "a", "f12", "pad4", "return", ... (lower case); Key::Unknown when the name is not known.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace veskan::platform
