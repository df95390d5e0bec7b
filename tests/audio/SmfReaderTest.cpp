// Reading Standard MIDI Files: what is refused outright, what leaves an empty song, and what
// the merged list holds.
#include <gtest/gtest.h>

#include <functional>

#include "audio/SmfReader.h"
#include "audio/SmfWriter.h"

namespace veskan::test {
namespace {

// Puts MIDI files together byte by byte, most of them faulty in one place, and checks which of two
// ways ReadSmf reports the fault. A broken header or chunk throws InvalidMidiFile, while a fault
// among a track's events returns a song with no events and the message in MergeError. Files start
// from the 14-byte header made here, and WithTrack appends one track chunk per call. The track
// count in the header is whatever the caller gave, so it has to be kept in step by hand. The last
// test uses SmfWriter to check how good tracks merge.
std::vector<uint8_t> Header(uint32_t length, uint16_t tracks, uint16_t division) {
  return {'M',
          'T',
          'h',
          'd',
          static_cast<uint8_t>(length >> 24),
          static_cast<uint8_t>(length >> 16),
          static_cast<uint8_t>(length >> 8),
          static_cast<uint8_t>(length),
          0,
          1,
          static_cast<uint8_t>(tracks >> 8),
          static_cast<uint8_t>(tracks),
          static_cast<uint8_t>(division >> 8),
          static_cast<uint8_t>(division)};
}

// A negative claimed length means the real one; any other value is written as it is, without
// changing the body. The file is taken by value, so calls can be chained and the caller's copy
// stays as it was.
std::vector<uint8_t> WithTrack(std::vector<uint8_t> file, const std::vector<uint8_t>& body,
                               int32_t claimed = -1) {
  uint32_t n = claimed < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(claimed);
  file.insert(file.end(), {'M', 'T', 'r', 'k', static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                           static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A note at time 0 and the end-of-track event. The body is valid, so the refusals below come from
// the header or the chunk around it.
const std::vector<uint8_t> kNote = {0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00};

TEST(SmfReader, RefusesBrokenHeadersAndChunks) {
  // A division with its top bit set, such as 0xE728, means time code and not ticks per quarter.
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"header length 7", WithTrack(Header(7, 1, 480), kNote)},
      {"time-code division", WithTrack(Header(6, 1, 0xE728), kNote)},
      {"zero division", WithTrack(Header(6, 1, 0), kNote)},
      {"track longer than the file", WithTrack(Header(6, 1, 480), kNote, 1000)},
      {"track length near 4 GiB", WithTrack(Header(6, 1, 480), kNote, 0x7FFFFFFF)},
      {"more tracks than the file holds", WithTrack(Header(6, 60000, 480), kNote)},
      {"no MTrk id",
       [] {
         auto f = WithTrack(Header(6, 1, 480), kNote);
         // The header takes bytes 0 to 13, so this is the first letter of the track's id.
         f[14] = 'X';
         return f;
       }()},
      {"cut inside the header", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}},
      {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0}},
  };
  for (const Case& c : cases) {
    try {
      ReadSmf(c.file.data(), c.file.size());
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const InvalidMidiFile& e) {
      EXPECT_STREQ(e.what(), "Invalid MIDI File") << c.what;
    }
  }
}

TEST(SmfReader, FaultsInsideTracksLeaveAnEmptySong) {
  // The five-byte delta case starts with a complete note, yet its song must be empty as well:
  // nothing read before a fault is kept. The sysex case claims 33554431 bytes and has one.
  struct Case {
    const char* what;
    std::vector<uint8_t> body;
  } cases[] = {
      {"tempo of length 4", {0x00, 0xFF, 0x51, 0x04, 0x07, 0xA1, 0x20, 0x00, 0x00, 0x90, 60, 100}},
      {"meta longer than the track", {0x00, 0xFF, 0x01, 0x7F, 'a', 'b'}},
      {"sysex longer than the track", {0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0xF7}},
      {"data byte with no running status", {0x00, 60, 100}},
      {"note cut short", {0x00, 0x90, 60}},
      {"five-byte delta time", {0x00, 0x90, 60, 100, 0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 62, 100}},
      {"times past 32 bits",
       [] {
         std::vector<uint8_t> b;
         // Each round adds the longest delta time, 0x0FFFFFFF = 268435455 ticks. The last note is
         // 19 of them in, at 5100273645, above 2^32 = 4294967296.
         for (int i = 0; i < 20; ++i) b.insert(b.end(), {0x90, 60, 100, 0xFF, 0xFF, 0xFF, 0x7F});
         // The rounds end with a delta time instead of starting with one, so the first note needs
         // its own in front.
         b.insert(b.begin(), 0x00);
         return b;
       }()},
  };
  for (const Case& c : cases) {
    auto file = WithTrack(Header(6, 1, 480), c.body);
    SmfSong song = ReadSmf(file.data(), file.size());
    EXPECT_TRUE(song.Events.empty()) << c.what;
    // Not even the reset message is there, which a good song holds at index 0.
    EXPECT_TRUE(song.SysExList.empty()) << c.what;
    EXPECT_EQ(song.MergeError, "Invalid MIDI File") << c.what;
  }
}

TEST(SmfReader, RefusesMoreThanTheEventLimit) {
  std::vector<uint8_t> body;
  // The <= makes one event more than the limit. Each takes 4 bytes, and there is no end-of-track
  // event to upset the count.
  for (size_t i = 0; i <= kMaxMidiEvents; ++i) body.insert(body.end(), {0x00, 0x90, 60, 1});
  auto file = WithTrack(Header(6, 1, 480), body);
  SmfSong song = ReadSmf(file.data(), file.size());
  EXPECT_TRUE(song.Events.empty());
  body.resize(body.size() - 4);  // exactly the limit: taken
  file = WithTrack(Header(6, 1, 480), body);
  EXPECT_EQ(ReadSmf(file.data(), file.size()).Events.size(), kMaxMidiEvents);
}

TEST(SmfReader, MergesTracksAndMarksTheLoop) {
  SmfWriter w(480);
  int a = w.AddTrack(), b = w.AddTrack();
  w.Tempo(a, 0, 600'000);
  w.SysEx(a, 100, {0x41, 0x10, 0xF7});
  w.NoteOn(b, 50, 0, 60, 100);
  w.Controller(b, 1920, 0, 111, 0);
  w.NoteOn(a, 1920, 1, 62, 100);  // the same tick, earlier track: before the marker
  w.NoteOn(b, 3000, 0, 64, 100);
  std::vector<uint8_t> bytes = w.Bytes();
  bytes = WithTrack(bytes, {});  // an empty third track adds nothing
  // Low byte of the header's track count, which WithTrack leaves at 2.
  bytes[11] = 3;
  SmfSong song = ReadSmf(bytes.data(), bytes.size());
  // Stops here on a failed merge, since the event list would be empty and the indexing below out
  // of range.
  ASSERT_TRUE(song.MergeError.empty());
  std::vector<int32_t> times;
  for (const auto& e : song.Events) times.push_back(e.Time);
  // Each track's end-of-track event is in the list at the time of its last event: that is the
  // third 1920, from the first track, and the second 3000, from the other.
  EXPECT_EQ(times, std::vector<int32_t>({0, 50, 100, 1920, 1920, 1920, 3000, 3000}));
  EXPECT_EQ(song.Events[0].Tempo, 600'000);
  // Index 0 is taken by the reset message, so the song's own sysex messages count from 1.
  EXPECT_EQ(song.Events[2].SysExIndex, 1);
  EXPECT_EQ(song.SysExList[1], std::vector<uint8_t>({0xF0, 0x41, 0x10, 0xF7}));
  EXPECT_EQ(song.SysExList[0], std::vector<uint8_t>({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(song.LoopTime, 1920);
  EXPECT_EQ(song.LoopIndex, 3);  // the first event at 1920, not the marker itself
  EXPECT_EQ(song.EndTime, 3000);
}

}  // namespace
}  // namespace veskan::test
