/*
 * Merges keys, controller buttons, the stick and scripted or mouse inputs into one mask with a bit
 * per logical input. HandleEvent updates the raw device state and Resample rebuilds the mask from
 * it, collecting newly set bits in accumulated_. Poll publishes the result as Held, Pressed,
 * Repeat and Direction and empties the collection. The key and button maps decide which device
 * state sets which bit; they start from defaults and can be replaced one input at a time.
 */
#include "input/MultiInput.h"

#include <sstream>

#include "base/AsciiText.h"
#include "base/Errors.h"
#include "platform/IniFile.h"

namespace veskan {
namespace {

using platform::ControllerButton;
using platform::Key;

// The position is the LogicalInput value, so the order must follow the enum. The same strings are
// the keys looked up in the config sections.
constexpr const char* kInputNames[liCount] = {
    "down", "left", "right", "up", "decision", "cancel", "mouse-left", "mouse-right", "shift", "control",
    "digit0", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8", "digit9",
    "plus", "minus", "times", "divide", "point",
};

// Half of the stick's travel is the dead zone's edge (25 percent of the half range each side).
constexpr int kStickDeadZone = 32767 * 25 / 100;

// The index found is used as a ControllerButton value, so the names must keep that enum's order.
// The match is exact; LoadMapping lowercases the name first.
int ButtonFromName(const std::string& name) {
  static const char* kNames[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                 "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
  for (int i = 0; i < static_cast<int>(ControllerButton::Count); ++i)
    if (name == kNames[i]) return i;
  return -1;
}

}  // namespace

int LogicalInputFromName(const std::string& name) {
  std::string lower = AsciiLower(name);
  for (int i = 0; i < liCount; ++i)
    if (lower == kInputNames[i]) return i;
  return -1;
}

const char* LogicalInputName(int input) { return input >= 0 && input < liCount ? kInputNames[input] : "?"; }

MultiInput::KeyMap MultiInput::DefaultKeyMap() {
  KeyMap map{};
  auto set = [&map](int input, std::initializer_list<Key> keys) {
    int i = 0;
    for (Key k : keys) map[input][i++] = k;
  };
  set(liDown, {Key::Down, Key::Pad2, Key::J});
  set(liLeft, {Key::Left, Key::Pad4, Key::H});
  set(liRight, {Key::Right, Key::Pad6, Key::L});
  set(liUp, {Key::Up, Key::Pad8, Key::K});
  set(liDecision, {Key::Space, Key::Return, Key::Z, Key::PadEnter});
  set(liCancel, {Key::Escape, Key::Pad0, Key::Insert, Key::X, Key::C, Key::V, Key::B, Key::N});
  // Relies on the ten Pad and the ten Num keys having consecutive values. A keypad key can serve
  // two inputs: Pad2 sets both down and digit2.
  for (int d = 0; d < 10; ++d)
    set(liDigit0 + d, {static_cast<Key>(static_cast<int>(Key::Pad0) + d), static_cast<Key>(static_cast<int>(Key::Num0) + d)});
  set(liPlus, {Key::PadPlus});
  set(liMinus, {Key::PadMinus});
  set(liTimes, {Key::PadTimes});
  set(liDivide, {Key::PadDivide});
  set(liPoint, {Key::PadPoint});
  return map;
}

MultiInput::MultiInput() { ResetMapping(); }

void MultiInput::ResetMapping() {
  keyMap_ = DefaultKeyMap();
  // Buttons not listed below, such as start or guide, keep an empty mask and do nothing.
  buttonMap_.fill(0);
  // The pad's south and west buttons decide, east cancels, the shoulders and north shift; the
  // d-pad moves like the stick.
  auto bit = [](int input) { return 1u << input; };
  buttonMap_[static_cast<size_t>(ControllerButton::A)] = bit(liDecision);
  buttonMap_[static_cast<size_t>(ControllerButton::X)] = bit(liDecision);
  buttonMap_[static_cast<size_t>(ControllerButton::B)] = bit(liCancel);
  buttonMap_[static_cast<size_t>(ControllerButton::Y)] = bit(liShift);
  buttonMap_[static_cast<size_t>(ControllerButton::LeftShoulder)] = bit(liShift);
  buttonMap_[static_cast<size_t>(ControllerButton::RightShoulder)] = bit(liShift);
  buttonMap_[static_cast<size_t>(ControllerButton::DpadUp)] = bit(liUp);
  buttonMap_[static_cast<size_t>(ControllerButton::DpadDown)] = bit(liDown);
  buttonMap_[static_cast<size_t>(ControllerButton::DpadLeft)] = bit(liLeft);
  buttonMap_[static_cast<size_t>(ControllerButton::DpadRight)] = bit(liRight);
}

// Inputs the file does not mention keep their present mapping. When a later entry throws, the
// inputs already handled keep their new one.
void MultiInput::LoadMapping(const platform::IniFile& config, const std::string& fileName) {
  for (int input = 0; input < liCount; ++input) {
    if (auto keys = config.Get("keys", kInputNames[input])) {
      // Filled on the side and copied to keyMap_ only once the whole list has been accepted.
      std::array<Key, kKeysPerInput> slots{};
      std::stringstream list(*keys);
      std::string name;
      int n = 0;
      while (std::getline(list, name, ',')) {
        name = Trimmed(name, " \t");
        if (name.empty()) continue;
        Key key = platform::KeyFromName(name);
        if (key == Key::Unknown)
          throw UsageError(fileName + ": [keys] " + kInputNames[input] + ": unknown key \"" + name + "\"");
        // Tested before the write, so a ninth key is refused instead of landing past the array.
        if (n == kKeysPerInput)
          throw UsageError(fileName + ": [keys] " + kInputNames[input] + ": at most 8 keys");
        slots[n++] = key;
      }
      // A blank binding leaves the input with no key at all: decision or a direction gone would
      // make the game unplayable, so it is refused rather than taken.
      if (n == 0)
        throw UsageError(fileName + ":" + std::to_string(config.Line("keys", kInputNames[input])) + ": [keys] " +
                          kInputNames[input] + ": no key given (an input needs at least one key)");
      keyMap_[input] = slots;
    }
    if (auto buttons = config.Get("controller", kInputNames[input])) {
      // The list replaces the input's old buttons. Unlike a key list it may be blank, which leaves
      // the input without a button.
      for (uint32_t& m : buttonMap_) m &= ~(1u << input);
      std::stringstream list(*buttons);
      std::string name;
      while (std::getline(list, name, ',')) {
        name = AsciiLower(Trimmed(name, " \t"));
        if (name.empty()) continue;
        int b = ButtonFromName(name);
        if (b < 0)
          throw UsageError(fileName + ": [controller] " + kInputNames[input] + ": unknown button \"" + name + "\"");
        // Added to the mask, not assigned, so one button may serve several inputs.
        buttonMap_[b] |= 1u << input;
      }
    }
  }
}

void MultiInput::SetKeys(int input, const std::array<Key, kKeysPerInput>& keys) {
  if (input >= 0 && input < liCount) keyMap_[input] = keys;
}

void MultiInput::SetButton(int input, int button) {
  if (input < 0 || input >= liCount || button < 0 || button >= static_cast<int>(buttonMap_.size())) return;
  for (uint32_t& m : buttonMap_) m &= ~(1u << input);
  // Assigned, unlike in LoadMapping, so the button loses its other inputs. From the defaults,
  // giving A to cancel takes cancel off B and decision off A, while X still decides.
  buttonMap_[button] = 1u << input;
}

const char* MultiInput::ButtonName(int button) {
  static const char* kNames[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                 "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
  return button >= 0 && button < static_cast<int>(ControllerButton::Count) ? kNames[button] : "?";
}

// The names are joined in the form that LoadMapping reads back, and the result is empty when no
// button is bound. The input serves as a shift count, so it must be a valid logical input.
std::string MultiInput::ButtonNamesOf(int input) const {
  std::string names;
  for (size_t b = 0; b < buttonMap_.size(); ++b)
    if ((buttonMap_[b] >> input) & 1u) names += (names.empty() ? "" : ", ") + std::string(ButtonName(static_cast<int>(b)));
  return names;
}

uint32_t MultiInput::Sample() const {
  if (!active_) return 0;
  uint32_t mask = logicalDown_;
  // The threshold works out to 8191 and the tests are strict, so 8191 is still at rest and 8192
  // moves.
  if (axisX_ < -kStickDeadZone) mask |= 1u << liLeft;
  if (axisX_ > kStickDeadZone) mask |= 1u << liRight;
  if (axisY_ < -kStickDeadZone) mask |= 1u << liUp;
  if (axisY_ > kStickDeadZone) mask |= 1u << liDown;
  for (size_t b = 0; b < buttonDown_.size(); ++b)
    if (buttonDown_[b]) mask |= buttonMap_[b];
  // Mapped keys are ignored while Alt is down, so Alt+Return does not also count as a decision.
  // Shift, control, the controller and scripted inputs still count.
  bool alt = keyDown_[static_cast<size_t>(Key::LAlt)] || keyDown_[static_cast<size_t>(Key::RAlt)];
  if (!alt) {
    for (int input = 0; input < liCount; ++input)
      for (Key k : keyMap_[input])
        if (k != Key::Unknown && keyDown_[static_cast<size_t>(k)]) mask |= 1u << input;
  }
  if (keyDown_[static_cast<size_t>(Key::LShift)] || keyDown_[static_cast<size_t>(Key::RShift)]) mask |= 1u << liShift;
  if (keyDown_[static_cast<size_t>(Key::LCtrl)] || keyDown_[static_cast<size_t>(Key::RCtrl)]) mask |= 1u << liControl;
  return mask;
}

void MultiInput::Resample() {
  uint32_t previous = current_;
  current_ = Sample();
  // Keeps only bits that were clear before. Pressing Return while Space already holds decision is
  // therefore no new press.
  accumulated_ |= current_ & ~previous;
}

void MultiInput::HandleEvent(const platform::InputEvent& e) {
  using T = platform::InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      if (e.key != Key::Unknown) keyDown_[static_cast<size_t>(e.key)] = e.type == T::KeyDown;
      break;
    case T::LogicalDown:
    case T::LogicalUp:
      // The code becomes a shift count here and an array index for buttons below, so values out of
      // range are dropped.
      if (e.code >= 0 && e.code < liCount) {
        if (e.type == T::LogicalDown) logicalDown_ |= 1u << e.code;
        else logicalDown_ &= ~(1u << e.code);
      }
      break;
    case T::ButtonDown:
    case T::ButtonUp:
      if (e.code >= 0 && e.code < static_cast<int>(buttonDown_.size())) buttonDown_[e.code] = e.type == T::ButtonDown;
      break;
    case T::Axis:
      (e.code == 0 ? axisX_ : axisY_) = e.value;
      break;
    // Focus changes return before Resample; after a gain the mask stays empty until the next
    // device event.
    case T::FocusGained: SetActive(true); return;
    case T::FocusLost: SetActive(false); return;
    case T::Quit: return;
  }
  Resample();
}

void MultiInput::SetActive(bool active) {
  active_ = active;
  if (!active) {
    // A key released while the application is inactive may send no event here, and would otherwise
    // remain down after the return. The stick's last position is kept.
    keyDown_.fill(false);
    buttonDown_.fill(false);
    logicalDown_ = 0;
    current_ = accumulated_ = Held = Pressed = Repeat = 0;
  }
}

void MultiInput::Poll() {
  Held = current_;
  Pressed = accumulated_;
  // A second Poll with no event in between therefore sees no presses.
  accumulated_ = 0;

  if (Pressed != 0) {
    // A new press restarts the repeat count. Of several pressed together the highest number
    // repeats: with down (0) and decision (4), it is decision.
    repeatCount_ = 1;
    for (int i = liCount - 1; i >= 0; --i)
      if ((Pressed >> i) & 1u) { lastKey_ = i; break; }
  }
  Repeat = 0;
  // A key pressed and released between two polls is not held, yet its press repeats once and
  // gives its direction for this frame, as a press that is still held would.
  if (repeatCount_ > 0 && (((Held | Pressed) >> lastKey_) & 1u)) {
    int interval = RepeatInterval > 0 ? RepeatInterval : 1;
    // With an interval of 4 the repeat fires on the first poll, then on polls 24, 28, 32 and so on
    // while the input stays down.
    if (repeatCount_ == 1 || (repeatCount_ >= 6 * interval && repeatCount_ % interval == 0)) Repeat = 1u << lastKey_;
    ++repeatCount_;
  }

  constexpr uint32_t kDirections = 1u << liDown | 1u << liLeft | 1u << liRight | 1u << liUp;
  // A short press steers only when no direction is held; otherwise the held ones decide alone.
  const uint32_t moving = (Held & kDirections) ? Held : Held | (Pressed & kDirections);
  // Opposite directions cancel out to 0.
  int dy = ((moving >> liDown) & 1) - ((moving >> liUp) & 1);
  int dx = ((moving >> liRight) & 1) - ((moving >> liLeft) & 1);
  if (dx != 0 && dy != 0) {
    // The axis that was not in use last wins: walking down and adding right turns right. lastAxis_
    // is left unchanged here, so the choice stays the same while both are held.
    if (lastAxis_ == 0) dy = 0;
    else dx = 0;
  } else if (dx != 0) {
    lastAxis_ = 1;
  } else if (dy != 0) {
    lastAxis_ = 0;
  }
  // At most one of dx and dy is nonzero by now. The numbers follow the numeric keypad's layout.
  Direction = dy > 0 ? 2 : dx < 0 ? 4 : dx > 0 ? 6 : dy < 0 ? 8 : 0;
}

}  // namespace veskan
