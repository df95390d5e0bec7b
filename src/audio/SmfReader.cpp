/*
 * Turns a Standard MIDI File into one flat event list. ReadSmf checks the header and chunk sizes
 * and makes each chunk a Track, a cursor into the caller's bytes; Merge then keeps taking the
 * earliest pending event across the tracks. ReadEvent consumes one event and the delta time after
 * it, so nextTime is ready for the next comparison. Chunk faults throw to the caller, while faults
 * met during merging are caught and leave an empty song.
 */
#include "audio/SmfReader.h"

#include <cstring>
#include <limits>

namespace veskan {
namespace {

const std::vector<uint8_t> kGeneralMidiOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

uint32_t Be32(const uint8_t* p) {
  // Each byte is widened before its shift, as p[0] promoted to int and shifted by 24 could run
  // into the sign bit.
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// One track while merging: a view into the file, never a copy.
struct Track {
  const uint8_t* bytes = nullptr;
  size_t remaining = 0;
  // 0 until the first channel message; meta and system exclusive events leave it as it is.
  uint8_t runningStatus = 0;
  // Kept in 64 bits so that adding a 28-bit quantity cannot overflow before the range check.
  int64_t nextTime = 0;

  uint8_t Byte() {
    if (remaining == 0) throw InvalidMidiFile();
    --remaining;
    return *bytes++;
  }
  // A variable-length quantity: at most four bytes of seven bits, as files write them.
  uint32_t Quantity() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = Byte();
      // For example, 0x81 0x48 gives (1 << 7) | 0x48 = 200.
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    throw InvalidMidiFile();
  }
  void AdvanceTime() {
    nextTime += Quantity();
    // Event times are 32-bit; a song longer than that is not a song.
    if (nextTime > std::numeric_limits<int32_t>::max()) throw InvalidMidiFile();
  }
  std::vector<uint8_t> Take(uint32_t length) {
    // A length from the file is checked against what the track holds before anything is made.
    if (length > remaining) throw InvalidMidiFile();
    std::vector<uint8_t> out(bytes, bytes + length);
    bytes += length;
    remaining -= length;
    return out;
  }
};

MidiEvent ReadEvent(Track& track) {
  MidiEvent e;
  e.Time = static_cast<int32_t>(track.nextTime);
  uint8_t s = track.Byte();
  if (s >= 0xF0) {
    if (s == 0xFF) {
      uint8_t type = track.Byte();
      uint32_t length = track.Quantity();
      std::vector<uint8_t> body = track.Take(length);
      // The length is dropped: Data holds FF, the type and the body.
      e.Data = {0xFF, type};
      e.Data.insert(e.Data.end(), body.begin(), body.end());
      if (type == 0x51) {
        if (length != 3) throw InvalidMidiFile();
        e.Tempo = (body[0] << 16) | (body[1] << 8) | body[2];
      }
    } else {
      uint32_t length = track.Quantity();
      std::vector<uint8_t> body = track.Take(length);
      e.Data = {s};
      e.Data.insert(e.Data.end(), body.begin(), body.end());
    }
  } else {
    uint32_t status;
    uint32_t first;
    if (s >= 0x80) {
      track.runningStatus = s;
      status = s;
      first = track.Byte();
    } else {
      if (track.runningStatus == 0) throw InvalidMidiFile();
      status = track.runningStatus;
      // Under running status the byte just read is already the first data byte.
      first = s;
    }
    // Note on 90 3C 40 packs to 0x403C90; statuses C0 to DF carry a single data byte, so no second
    // one is read for them.
    e.Message = status | ((first & 0x7F) << 8);
    if (status < 0xC0 || status > 0xDF) e.Message |= (static_cast<uint32_t>(track.Byte()) & 0x7F) << 16;
  }
  // No delta time follows a track's last event, and reading one would throw.
  if (track.remaining > 0) track.AdvanceTime();
  return e;
}

void Merge(std::vector<Track>& tracks, SmfSong& song) {
  while (true) {
    Track* next = nullptr;
    // The strict comparison lets the earlier track win when times are equal.
    for (Track& t : tracks)
      if (t.remaining > 0 && (!next || t.nextTime < next->nextTime)) next = &t;
    if (!next) break;
    if (song.Events.size() >= kMaxMidiEvents) throw InvalidMidiFile();
    MidiEvent e = ReadEvent(*next);
    if ((e.Message & 0xF0) == 0xB0 && ((e.Message >> 8) & 0x7F) == kLoopController) {
      song.LoopTime = e.Time;
      // The loop begins at the first event sharing the controller's tick: with events at 0, 96, 96
      // and the controller at 96, index 3 moves back to 1.
      size_t index = song.Events.size();
      while (index > 0 && song.Events[index - 1].Time >= e.Time) --index;
      song.LoopIndex = static_cast<int32_t>(index);
    }
    if (!e.IsShort() && !e.Data.empty() && e.Data[0] == 0xF0) {
      e.SysExIndex = static_cast<int32_t>(song.SysExList.size());
      song.SysExList.push_back(e.Data);
    }
    song.Events.push_back(std::move(e));
  }
  if (song.Events.empty()) throw InvalidMidiFile();
  song.EndTime = song.Events.back().Time;
}

}  // namespace

SmfSong ReadSmf(const uint8_t* data, size_t size) {
  SmfSong song;
  if (size < 14 || std::memcmp(data, "MThd", 4) != 0 || Be32(data + 4) != 6) throw InvalidMidiFile();
  uint16_t trackCount = Be16(data + 10);
  uint16_t division = Be16(data + 12);
  // Time codes (the high bit) and a zero division give no musical time to play by.
  if (division == 0 || (division & 0x8000)) throw InvalidMidiFile();
  song.Division = division;
  std::vector<Track> tracks;
  size_t pos = 14;
  for (uint16_t i = 0; i < trackCount; ++i) {
    // pos never passes size, so the subtraction cannot wrap.
    if (size - pos < 8 || std::memcmp(data + pos, "MTrk", 4) != 0) throw InvalidMidiFile();
    uint32_t length = Be32(data + pos + 4);
    pos += 8;
    if (length > size - pos) throw InvalidMidiFile();
    Track t;
    t.bytes = data + pos;
    t.remaining = length;
    tracks.push_back(t);
    pos += length;
  }
  song.SysExList.push_back(kGeneralMidiOn);
  try {
    // An empty track has no first delta time to read; it simply adds nothing.
    for (Track& t : tracks)
      if (t.remaining > 0) t.AdvanceTime();
    Merge(tracks, song);
  } catch (const InvalidMidiFile& e) {
    song.Events.clear();
    song.SysExList.clear();
    song.EndTime = song.LoopTime = song.LoopIndex = 0;
    song.MergeError = e.what();
  }
  return song;
}

}  // namespace veskan
