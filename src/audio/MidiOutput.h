#pragma once
#include <cstdint>
#include <vector>

namespace veskan {

// Where the sequencer's messages go: the synthesizer, or a test's recorder.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void ShortMessage(uint32_t message) = 0;
  virtual void SysEx(const std::vector<uint8_t>& message) = 0;
  // Adds the output's sound for `frames` frames (the synthesizer); nothing for a recorder.
  virtual void Render(float* /*out*/, int /*frames*/) {}
};

}  // namespace veskan
