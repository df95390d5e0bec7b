#pragma once
// Drives a MidiPlayer millisecond by millisecond, as the mixer does, and records what it
// sends with the time it was sent.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "audio/MidiPlayer.h"

namespace veskan::test {

class MidiRecorder final : public MidiOutput {
 public:
  // Which short messages to keep; by default everything but controllers.
  std::function<bool(uint32_t)> keep = [](uint32_t m) { return (m & 0xF0) != 0xB0; };
  std::vector<std::string> lines;
  const AudioClock* clock = nullptr;

  void ShortMessage(uint32_t m) override {
    if (!keep(m)) return;
    char text[32];
    std::snprintf(text, sizeof text, "%u %02X %02X %02X", clock->NowMs(), m & 0xFF, (m >> 8) & 0xFF,
                  (m >> 16) & 0xFF);
    lines.push_back(text);
  }
  void SysEx(const std::vector<uint8_t>& message) override {
    std::string line = std::to_string(clock->NowMs()) + " sysex";
    char hex[4];
    for (uint8_t b : message) {
      std::snprintf(hex, sizeof hex, " %02X", b);
      line += hex;
    }
    lines.push_back(line);
  }
};

struct MidiRig {
  AudioClock clock;
  MidiRecorder recorder;
  MidiPlayer player{clock, &recorder};
  MidiRig() { recorder.clock = &clock; }
  void Run(uint32_t untilMs) {
    while (clock.NowMs() < untilMs) {
      clock.Advance();
      player.OnMillisecond();
    }
  }
};

}  // namespace veskan::test
