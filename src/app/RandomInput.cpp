#include "app/RandomInput.h"

#include <utility>

#include "input/MultiInput.h"

namespace veskan {

RandomInput::RandomInput(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed), upAt_(liCount, 0) {
  others_ = {liMouseLeft, liMouseRight, liDigit0, liDigit1, liDigit2, liDigit3, liDigit4, liDigit5, liDigit6,
             liDigit7,    liDigit8,     liDigit9, liPlus,   liMinus,  liTimes,  liDivide, liPoint};
  next_ = others_.size();
}

uint32_t RandomInput::Below(uint32_t n) {
  // splitmix64: small, and the same on every machine.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z % n);
}

void RandomInput::Down(int input, uint64_t frame, uint32_t frames, MultiInput& device) {
  if (upAt_[static_cast<size_t>(input)] != 0) return;
  platform::InputEvent e;
  e.type = platform::InputEvent::Type::LogicalDown;
  e.code = input;
  device.HandleEvent(e);
  upAt_[static_cast<size_t>(input)] = frame + frames;
}

void RandomInput::Apply(uint64_t frame, MultiInput& input) {
  platform::InputEvent e;
  e.type = platform::InputEvent::Type::LogicalUp;
  bool moving = false;
  for (int i = 0; i < liCount; ++i) {
    uint64_t& up = upAt_[static_cast<size_t>(i)];
    if (up != 0 && up <= frame) {
      e.code = i;
      input.HandleEvent(e);
      up = 0;
    }
    if (up != 0 && (i == liDown || i == liLeft || i == liRight || i == liUp)) moving = true;
  }
  // A run in one direction now and then, from a tap to most of a second; sometimes a second
  // direction joins it.
  static constexpr int kDirections[] = {liDown, liLeft, liRight, liUp};
  if (!moving ? OneIn(6) : OneIn(40)) Down(kDirections[Below(4)], frame, 1 + Below(48), input);
  if (OneIn(10)) Down(liDecision, frame, OneIn(8) ? 2 + Below(30) : 1, input);
  if (OneIn(24)) Down(liCancel, frame, OneIn(8) ? 2 + Below(30) : 1, input);
  if (OneIn(150)) Down(OneIn(2) ? liShift : liControl, frame, 1 + Below(90), input);
  // The rest: numbers, signs and mouse buttons.
  // The rest: numbers, signs and mouse buttons, each in turn of a shuffled round, so that none
  // is left out for long.
  if (OneIn(40)) {
    if (next_ == others_.size()) {
      for (size_t i = others_.size(); i > 1; --i)
        std::swap(others_[i - 1], others_[Below(static_cast<uint32_t>(i))]);
      next_ = 0;
    }
    Down(others_[next_++], frame, 1 + Below(6), input);
  }
}

}  // namespace veskan
