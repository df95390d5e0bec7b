#pragma once
// A General MIDI synthesizer without an output of its own: MIDI messages in, float samples out.
// Our sequencer drives it from inside the audio render, so timing is sample-exact.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace veskan::platform {

class Synth {
 public:
  virtual ~Synth() = default;
  // A short channel message: status in the low byte, then the first and second data byte.
  virtual void ShortMessage(uint32_t message) = 0;
  // A whole system-exclusive message, F0 ... F7.
  virtual void SysEx(const uint8_t* data, size_t size) = 0;
  // Writes (not adds) `frames` interleaved stereo frames.
  virtual void Render(float* interleaved, int frames) = 0;
  virtual bool HasSoundFont() const = 0;

  // The soundfont: the "soundfont" key of [audio] in config.ini, else the small General MIDI
  // soundfont, else the system's default one. Nothing when none of them exists.
  static std::optional<std::string> FindSoundFont();
  // Throws std::runtime_error when the synthesizer cannot be made. A soundfont that is missing
  // or unreadable is only a warning: the synthesizer then renders silence.
  static std::unique_ptr<Synth> Create(int sampleRate, const std::optional<std::string>& soundFont);
};

}  // namespace veskan::platform
