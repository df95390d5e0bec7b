/*
 * Maps between Key values and their lower-case names by position: the number of a Key is its index
 * in one table, which both lookups share.
 */
#include "platform/Keys.h"

#include <array>
#include <string>

namespace veskan::platform {
namespace {

// The order must match enum Key entry for entry, because the index is the key's value. "a" sits at
// 1, as Key::A does.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "unknown",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "pad0", "pad1", "pad2", "pad3", "pad4", "pad5", "pad6", "pad7", "pad8", "pad9",
    "pad+", "pad-", "pad*", "pad/", "pad.", "padenter",
    "up", "down", "left", "right",
    "space", "return", "escape", "insert", "delete", "backspace", "tab", "home", "end", "pageup",
    "pagedown",
    "lshift", "rshift", "lctrl", "rctrl", "lalt", "ralt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};

}  // namespace

Key KeyFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "enter") lower = "return";
  if (lower == "esc") lower = "escape";
  // Starts at 1, past the placeholder for Key::Unknown, which is the fallback result anyway.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == lower) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string_view KeyName(Key key) {
  size_t i = static_cast<size_t>(key);
  // A value outside the table, such as Key::Count, reads as "unknown".
  return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace veskan::platform
