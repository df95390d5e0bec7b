/*
 * Turns per-frame bit masks of held inputs into script lines. Observe writes a line only on
 * release, when the length is known, so lines stand in order of release; Save adds the inputs
 * still down.
 */
#include "app/InputRecorder.h"

#include <fstream>
#include <ios>

#include "base/Errors.h"
#include "input/MultiInput.h"

namespace veskan {

void InputRecorder::Observe(uint64_t frame, uint32_t held) {
  uint32_t changed = held ^ previous_;
  for (int i = 0; i < liCount; ++i) {
    if (!((changed >> i) & 1u)) continue;
    if ((held >> i) & 1u) {
      downSince_[i] = frame;
      continue;
    }
    uint64_t since = downSince_[i];
    // Down at frame 10 and up at 11 gives "10 press"; up at 15 gives "10 hold" with length 5.
    if (frame - since == 1)
      text_ += std::to_string(since) + " press " + LogicalInputName(i) + "\n";
    else
      text_ +=
          std::to_string(since) + " hold " + LogicalInputName(i) + " " + std::to_string(frame - since) + "\n";
    downSince_.erase(i);
  }
  previous_ = held;
}

void InputRecorder::Save() const {
  std::string text = "# recorded input\n" + text_;
  for (const auto& [input, since] : downSince_)
    text += std::to_string(since) + " down " + LogicalInputName(input) + "\n";
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw GameError(path_ + ": cannot write the recorded input");
}

}  // namespace veskan
