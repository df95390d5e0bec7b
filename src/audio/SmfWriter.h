#pragma once
// Writes Standard MIDI Files: the demo's own music and the test and fuzz fixtures. Events are
// given at absolute ticks; the writer sorts each track (stable) and writes delta times.
#include <cstdint>
#include <vector>

namespace veskan {

class SmfWriter {
 public:
  explicit SmfWriter(int division, int format = 1) : division_(division), format_(format) {}
  int AddTrack();
  // Raw bytes as they go into the track after the delta time (so running status and odd
  // events can be written on purpose).
  void Raw(int track, int32_t tick, std::vector<uint8_t> bytes);
  void NoteOn(int track, int32_t tick, int channel, int key, int velocity);
  void NoteOff(int track, int32_t tick, int channel, int key);
  void Note(int track, int32_t tick, int32_t length, int channel, int key, int velocity);
  void Controller(int track, int32_t tick, int channel, int controller, int value);
  void Program(int track, int32_t tick, int channel, int program);
  void Tempo(int track, int32_t tick, int32_t microsPerQuarter);
  void Meta(int track, int32_t tick, uint8_t type, const std::vector<uint8_t>& data);
  void SysEx(int track, int32_t tick, const std::vector<uint8_t>& bodyWithF7);
  // The whole file; every track is closed with an end-of-track event at its last tick.
  std::vector<uint8_t> Bytes() const;

  static void PutQuantity(std::vector<uint8_t>& out, uint32_t value);

 private:
  struct Event {
    int32_t tick;
    std::vector<uint8_t> bytes;
  };
  int division_, format_;
  std::vector<std::vector<Event>> tracks_;
};

}  // namespace veskan
