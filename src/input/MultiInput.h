#pragma once
// The 25 logical inputs made from the keyboard, the mouse buttons and the first game controller.
// Device events arrive between frames; every rising edge is noted at once, so a press and
// release between two polls still counts as a press.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Keys.h"
#include "platform/Platform.h"

namespace veskan {

namespace platform { class IniFile; }

enum LogicalInput : int {
  liDown, liLeft, liRight, liUp, liDecision, liCancel, liMouseLeft, liMouseRight, liShift, liControl,
  liDigit0, liDigit1, liDigit2, liDigit3, liDigit4, liDigit5, liDigit6, liDigit7, liDigit8, liDigit9,
  liPlus, liMinus, liTimes, liDivide, liPoint,
  liCount
};

// "down", "decision", "digit3", "mouse-left" ... (any letter case); -1 when unknown.
int LogicalInputFromName(const std::string& name);
const char* LogicalInputName(int input);

class MultiInput {
 public:
  static constexpr int kKeysPerInput = 8;
  using KeyMap = std::array<std::array<platform::Key, kKeysPerInput>, liCount>;

  MultiInput();

  // Remaps from config.ini: section [keys] "decision = space, return, z", section [controller]
  // "decision = a, x". Throws UsageError naming the key or button that is not known.
  void LoadMapping(const platform::IniFile& config, const std::string& fileName);
  static KeyMap DefaultKeyMap();
  const KeyMap& Keys() const { return keyMap_; }
  // The settings screen's remapping: one input's keys, or a controller button given to one input
  // alone. The names are config.ini's ([keys] and [controller]).
  void SetKeys(int input, const std::array<platform::Key, kKeysPerInput>& keys);
  void SetButton(int input, int button);
  std::string ButtonNamesOf(int input) const;
  static const char* ButtonName(int button);
  // Every key and button back to the defaults.
  void ResetMapping();

  // A device event (from the window or from scripted input).
  void HandleEvent(const platform::InputEvent& event);
  // The application lost or regained activation: inactive clears every mask.
  void SetActive(bool active);

  void Poll();
  void PollTwice() { Poll(); Poll(); }

  // The inputs down right now (between polls too): what the input recorder writes down.
  uint32_t CurrentMask() const { return current_; }
  bool IsKeyDown(platform::Key key) const { return keyDown_[static_cast<size_t>(key)]; }
  bool IsHeld(int input) const { return (Held >> input) & 1u; }
  bool IsPressed(int input) const { return (Pressed >> input) & 1u; }
  bool IsRepeated(int input) const { return (Repeat >> input) & 1u; }

  uint32_t Held = 0;
  uint32_t Pressed = 0;
  uint32_t Repeat = 0;
  int32_t Direction = 0;  // 0 none, 2 down, 4 left, 6 right, 8 up
  int32_t RepeatInterval = 4;

 private:
  uint32_t Sample() const;
  void Resample();

  KeyMap keyMap_;
  std::array<uint32_t, static_cast<size_t>(platform::ControllerButton::Count)> buttonMap_{};
  std::array<bool, static_cast<size_t>(platform::Key::Count)> keyDown_{};
  std::array<bool, static_cast<size_t>(platform::ControllerButton::Count)> buttonDown_{};
  uint32_t logicalDown_ = 0;  // scripted inputs and mouse buttons
  int axisX_ = 0, axisY_ = 0;
  bool active_ = true;

  uint32_t current_ = 0;
  uint32_t accumulated_ = 0;
  int lastKey_ = 0;
  int32_t repeatCount_ = 0;
  int lastAxis_ = 0;
};

}  // namespace veskan
