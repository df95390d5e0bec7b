#pragma once
// Standard MIDI Files: all tracks merged into one time-ordered event list when a file is loaded,
// so that playback walks a single list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"

namespace veskan {

class InvalidMidiFile : public GameError {
 public:
  InvalidMidiFile() : GameError("Invalid MIDI File") {}
};

struct MidiEvent {
  int32_t Time = 0;      // ticks from the song start
  uint32_t Message = 0;  // short message: status, data 1, data 2 from the low byte; 0 otherwise
  int32_t Tempo = 0;     // microseconds per quarter note, for tempo events
  int32_t SysExIndex = -1;
  std::vector<uint8_t> Data;  // meta: FF, type, data; system exclusive: status and data

  bool IsShort() const { return Message != 0; }
  bool IsTempo() const { return Message == 0 && Data.size() >= 2 && Data[0] == 0xFF && Data[1] == 0x51; }
};

inline constexpr size_t kMaxMidiEvents = 100'000;
inline constexpr int kLoopController = 111;

struct SmfSong {
  int32_t Division = 0;  // ticks per quarter note
  std::vector<MidiEvent> Events;
  // Entry 0 is the General MIDI on message, then the song's own messages in order.
  std::vector<std::vector<uint8_t>> SysExList;
  int32_t EndTime = 0;
  int32_t LoopTime = 0;
  int32_t LoopIndex = 0;
  // Set when the events could not be merged; the song is then empty and plays nothing.
  std::string MergeError;
};

// Throws InvalidMidiFile for a file whose header or track chunks are wrong or cut short.
// Faults inside the tracks' events leave an empty song with MergeError set instead.
SmfSong ReadSmf(const uint8_t* data, size_t size);

}  // namespace veskan
