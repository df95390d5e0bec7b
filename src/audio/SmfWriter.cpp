/*
 * Builds a Standard MIDI File in memory. The event methods encode their bytes and pass them to
 * Raw, which stores them with their absolute tick, so events may be added in any order once
 * AddTrack has given the track's index. Bytes sorts a copy of each track, turns ticks into
 * differences and wraps the result in a chunk, leaving the stored events untouched.
 */
#include "audio/SmfWriter.h"

#include <algorithm>

namespace veskan {

int SmfWriter::AddTrack() {
  tracks_.emplace_back();
  return static_cast<int>(tracks_.size()) - 1;
}

void SmfWriter::Raw(int track, int32_t tick, std::vector<uint8_t> bytes) {
  // An index that AddTrack has not returned makes at() throw std::out_of_range.
  tracks_.at(static_cast<size_t>(track)).push_back({tick, std::move(bytes)});
}

void SmfWriter::NoteOn(int track, int32_t tick, int channel, int key, int velocity) {
  Raw(track, tick,
      {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
}

void SmfWriter::NoteOff(int track, int32_t tick, int channel, int key) {
  Raw(track, tick, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 64});
}

void SmfWriter::Note(int track, int32_t tick, int32_t length, int channel, int key, int velocity) {
  NoteOn(track, tick, channel, key, velocity);
  // Added after its note on, so a note of length 0 still switches on before off in the stable
  // sort.
  NoteOff(track, tick + length, channel, key);
}

void SmfWriter::Controller(int track, int32_t tick, int channel, int controller, int value) {
  Raw(track, tick,
      {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller), static_cast<uint8_t>(value)});
}

void SmfWriter::Program(int track, int32_t tick, int channel, int program) {
  Raw(track, tick, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
}

void SmfWriter::Tempo(int track, int32_t tick, int32_t micros) {
  // The low 24 bits, high byte first: 500000 becomes 07 A1 20.
  Meta(track, tick, 0x51,
       {static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8), static_cast<uint8_t>(micros)});
}

void SmfWriter::Meta(int track, int32_t tick, uint8_t type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes = {0xFF, type};
  PutQuantity(bytes, static_cast<uint32_t>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  Raw(track, tick, std::move(bytes));
}

void SmfWriter::SysEx(int track, int32_t tick, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes = {0xF0};
  PutQuantity(bytes, static_cast<uint32_t>(body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  Raw(track, tick, std::move(bytes));
}

// Groups are collected low end first and written in reverse, with the high bit on all but the
// last: 200 gives groups 48, 01 and bytes 81 48. Zero still writes one byte, and five groups cover
// 32 bits.
void SmfWriter::PutQuantity(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value && n < 5);
  while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

std::vector<uint8_t> SmfWriter::Bytes() const {
  auto put16 = [](std::vector<uint8_t>& o, int v) {
    o.push_back(static_cast<uint8_t>(v >> 8));
    o.push_back(static_cast<uint8_t>(v));
  };
  auto put32 = [](std::vector<uint8_t>& o, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) o.push_back(static_cast<uint8_t>(v >> s));
  };
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
  put16(out, format_);
  put16(out, static_cast<int>(tracks_.size()));
  put16(out, division_);
  for (const auto& track : tracks_) {
    std::vector<Event> events = track;
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });
    std::vector<uint8_t> body;
    int32_t last = 0;
    for (const Event& e : events) {
      // The first event's delta counts from tick 0.
      PutQuantity(body, static_cast<uint32_t>(e.tick - last));
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
      last = e.tick;
    }
    // A zero delta places the end-of-track event at the last event's tick.
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The chunk length precedes the body, which is why the body is built separately first.
    put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

}  // namespace veskan
