// The sequencer against small generated songs: what it sends, and exactly when. The songs use
// 500 ticks per quarter at 120 bpm, one tick per millisecond, and playback starts sending at
// 141 ms (after the reset and the start-up controllers), so a tick T sent at once is at 140 + T.
#include <gtest/gtest.h>

#include <algorithm>

#include "MidiRecorder.h"
#include "audio/SmfWriter.h"

namespace veskan::test {
namespace {

struct SongCase {
  const char* name;
  std::function<std::vector<uint8_t>()> build;
  uint32_t runMs;
  std::vector<std::string> expected;
  bool looped;
};

SmfWriter Song(int& track) {
  SmfWriter w(500);
  track = w.AddTrack();
  w.Tempo(track, 0, 500'000);
  return w;
}

// A marker far away, so that a song does not wrap within the test.
std::vector<uint8_t> Long(SmfWriter& w, int track) {
  w.Meta(track, 100'000, 0x06, {'e'});
  return w.Bytes();
}

std::vector<SongCase> Cases() {
  return {
      {"TempoChangeDoublesTheRate",
       [] {
         int t;
         SmfWriter w = Song(t);
         w.NoteOn(t, 0, 0, 60, 100);
         w.Tempo(t, 1000, 250'000);
         w.NoteOn(t, 1000, 0, 62, 100);
         w.NoteOn(t, 1100, 0, 64, 100);  // 100 ticks at 2 per ms
         w.NoteOn(t, 3000, 0, 65, 100);
         return Long(w, t);
       },
       1200,
       {"141 90 3C 64", "1140 90 3E 64", "1190 90 40 64"},
       false},
      {"LoopPointWrapsToTheMarker",
       [] {
         int t;
         SmfWriter w = Song(t);
         w.NoteOn(t, 500, 0, 60, 100);  // first note at 500: playback starts at tick 250
         w.Controller(t, 1000, 0, 111, 0);
         w.NoteOn(t, 1000, 0, 62, 100);
         w.NoteOn(t, 1500, 0, 64, 100);
         w.Meta(t, 2000, 0x06, {'x'});
         return w.Bytes();
       },
       2400,
       {"390 90 3C 64", "890 90 3E 64", "1390 90 40 64", "1890 90 3E 64", "2390 90 40 64"},
       true},
      {"RunningStatusSurvivesMetaEvents",
       [] {
         int t;
         SmfWriter w = Song(t);
         w.Raw(t, 0, {0x91, 60, 90});
         w.Raw(t, 10, {62, 91});  // running status
         w.Meta(t, 20, 0x01, {'h', 'i'});
         w.Raw(t, 30, {64, 92});  // still the note-on status of channel 2
         w.Raw(t, 40, {0xC1, 5});
         w.Raw(t, 50, {6});  // running status with one data byte
         return Long(w, t);
       },
       300,
       {"141 91 3C 5A", "150 91 3E 5B", "170 91 40 5C", "180 C1 05 00", "190 C1 06 00"},
       false},
      {"NoteOnWithZeroVelocityIsPassedAsNoteOff",
       [] {
         int t;
         SmfWriter w = Song(t);
         w.Raw(t, 0, {0x90, 60, 100});
         w.Raw(t, 200, {60, 0});
         w.NoteOn(t, 400, 0, 62, 0);
         return Long(w, t);
       },
       600,
       {"141 90 3C 64", "340 90 3C 00", "540 90 3E 00"},
       false},
      {"SysExIsSentAloneAndDelaysItsTickByOnePeriod",
       [] {
         int t;
         SmfWriter w = Song(t);
         w.SysEx(t, 500, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});
         w.NoteOn(t, 500, 0, 60, 100);
         w.NoteOn(t, 600, 0, 62, 100);
         return Long(w, t);
       },
       600,
       {"50 sysex F0 7E 7F 09 01 F7", "390 sysex F0 43 10 4C 00 00 7E 00 F7", "391 90 3C 64", "490 90 3E 64"},
       false},
      {"TracksMergeInTimeOrderLowerTrackFirst",
       [] {
         SmfWriter w(500);
         int a = w.AddTrack(), b = w.AddTrack();
         w.NoteOn(b, 0, 1, 50, 100);
         w.NoteOn(a, 0, 0, 60, 100);
         w.NoteOn(b, 100, 1, 51, 100);
         w.NoteOn(a, 200, 0, 61, 100);
         return Long(w, a);
       },
       400,
       {"141 90 3C 64", "141 91 32 64", "240 91 33 64", "340 90 3D 64"},
       false},
  };
}

class SequencerSongs : public testing::TestWithParam<SongCase> {};

TEST_P(SequencerSongs, SendsEachEventAtItsMillisecond) {
  const SongCase& c = GetParam();
  MidiRig rig;
  // The reset message is part of the log only where a case lists it.
  bool wantsReset = !c.expected.empty() && c.expected[0].find("sysex F0 7E") != std::string::npos;
  std::vector<uint8_t> bytes = c.build();
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(c.runMs);
  std::vector<std::string> got;
  for (const auto& line : rig.recorder.lines)
    if (wantsReset || line.find("sysex F0 7E 7F") == std::string::npos) got.push_back(line);
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(rig.player.Looped(), c.looped);
}

INSTANTIATE_TEST_SUITE_P(Songs, SequencerSongs, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SongCase>& i) { return std::string(i.param.name); });

TEST(Sequencer, FirstNoteAt960WithDivision480StartsAtTick720) {
  SmfWriter w(480);
  int t = w.AddTrack();
  w.Program(t, 0, 0, 10);
  w.NoteOn(t, 960, 0, 60, 100);
  std::vector<uint8_t> bytes = w.Bytes();
  MidiRig rig;
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(141);
  EXPECT_EQ(rig.player.Position(), 720);  // 720 + floor(480000 / 500000) = 720
  ASSERT_FALSE(rig.recorder.lines.empty());
  EXPECT_EQ(rig.recorder.lines.back(), "141 C0 0A 00");  // earlier events go at once
}

TEST(Sequencer, SongWithoutMarkerLoopsFromTheFirstEvent) {
  int t;
  SmfWriter w = Song(t);
  w.NoteOn(t, 0, 0, 60, 100);
  w.NoteOn(t, 100, 0, 62, 100);
  std::vector<uint8_t> bytes = w.Bytes();
  MidiRig rig;
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(239);
  EXPECT_FALSE(rig.player.Looped());
  rig.Run(240);  // the end-of-track at 100 is passed: back to the first event at once
  EXPECT_TRUE(rig.player.Looped());
  EXPECT_EQ(rig.recorder.lines.back(), "240 90 3C 64");
}

TEST(Sequencer, MarkerOnTheLastEventEndsTheSongInSilence) {
  int t;
  SmfWriter w = Song(t);
  w.NoteOn(t, 0, 0, 60, 100);
  w.Controller(t, 100, 0, 111, 0);
  std::vector<uint8_t> bytes = w.Bytes();
  MidiRig rig;
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(2000);
  EXPECT_EQ(rig.recorder.lines, std::vector<std::string>({"50 sysex F0 7E 7F 09 01 F7", "141 90 3C 64"}));
  EXPECT_TRUE(rig.player.Looped());
  EXPECT_TRUE(rig.player.Playing());
}

TEST(Sequencer, SongWhoseEventsAllShareOneTimeWrapsOncePerMillisecond) {
  // The only event is at tick 65: every wrap to the first event finds it due again at once.
  SmfWriter w(500);
  int t = w.AddTrack();
  w.NoteOn(t, 65, 0, 60, 100);
  std::vector<uint8_t> bytes = w.Bytes();
  MidiRig rig;
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(1000);  // returns: no endless wrapping inside one step
  EXPECT_TRUE(rig.player.Looped());
  EXPECT_LE(rig.recorder.lines.size(), 1000u);
}

TEST(Sequencer, VolumeAndBalanceRewriteTheSongsControllers) {
  int t;
  SmfWriter w = Song(t);
  w.Controller(t, 0, 3, 7, 100);
  w.Controller(t, 0, 3, 10, 64);
  w.NoteOn(t, 0, 3, 60, 100);
  w.Controller(t, 200, 3, 7, 80);
  std::vector<uint8_t> bytes = Long(w, t);
  MidiRig rig;
  rig.recorder.keep = [](uint32_t m) {
    return (m & 0xFF) == 0xB3 && (((m >> 8) & 0x7F) == 7 || ((m >> 8) & 0x7F) == 10);
  };
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.player.SetVolume(50);
  rig.player.SetBalance(75);
  rig.Run(400);
  std::vector<std::string> expected = {
      "50 sysex F0 7E 7F 09 01 F7",
      "120 B3 07 32",  // start-up volumes: 100 x 50 % = 50
      "130 B3 0A 72",  // start-up pans: 64 + 2 x 75 - 100 = 114
      "141 B3 07 32",  // the song's own 100, at volume 50
      "141 B3 0A 72",
      "340 B3 07 28",  // 80 x 50 % = 40
  };
  EXPECT_EQ(rig.recorder.lines, expected);
}

TEST(Sequencer, FadesStepTheVolumeFromTheMixerClock) {
  int t;
  SmfWriter w = Song(t);
  w.Controller(t, 0, 0, 7, 100);
  w.NoteOn(t, 0, 0, 60, 100);
  w.NoteOn(t, 100000, 0, 61, 100);
  std::vector<uint8_t> bytes = w.Bytes();
  MidiRig rig;
  rig.recorder.keep = [](uint32_t m) { return (m & 0xFFFF) == 0x07B0; };
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(200);
  rig.player.FadeOut(1000);  // at 200 ms
  rig.Run(700);
  EXPECT_EQ(rig.player.FadeLevel(), 50);  // the last update, at 700 ms
  rig.Run(1300);
  EXPECT_EQ(rig.player.FadeLevel(), 0);
  EXPECT_EQ(rig.recorder.lines.back(), "1200 B0 07 00");
  // A fade-in given no time is no fade: full level at once.
  rig.player.FadeIn(0);
  EXPECT_EQ(rig.player.FadeLevel(), 100);
  EXPECT_EQ(rig.recorder.lines.back(), "1300 B0 07 64");
}

TEST(Sequencer, StopSilencesEveryChannel) {
  int t;
  SmfWriter w = Song(t);
  w.NoteOn(t, 0, 0, 60, 100);
  w.NoteOn(t, 5000, 0, 61, 100);
  std::vector<uint8_t> bytes = w.Bytes();
  MidiRig rig;
  rig.recorder.keep = [](uint32_t m) { return (m & 0xF0) == 0xB0 && (((m >> 8) & 0x7F) == 123); };
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(300);
  rig.player.Stop();
  EXPECT_EQ(std::count_if(rig.recorder.lines.begin(), rig.recorder.lines.end(),
                          [](const std::string& l) { return l.find(" 7B 00") != std::string::npos; }),
            16);
  EXPECT_FALSE(rig.player.Playing());
  EXPECT_FALSE(rig.player.Looped());
}

TEST(Sequencer, EffectiveMicrosFollowsTheTempoPercentage) {
  struct Case {
    int32_t tempo, percent, expected;
  } cases[] = {
      {500'000, 100, 500'000},
      {500'000, 200, 250'000},
      {500'000, 50, 1'000'000},  // 1e6 needs d >= 16; 1e6 mod 16 = 0
      {500'001, 100, 500'000},   // d = 8 .. 128: the smallest remainder snaps it
      {1, 10000, 1},             // never 0: that would stop the clock
  };
  for (const Case& c : cases)
    EXPECT_EQ(MidiPlayer::ComputeEffectiveMicros(c.tempo, c.percent), c.expected)
        << c.tempo << " " << c.percent;
}

TEST(Sequencer, SetTempoHalvesEffectiveMicros) {
  int t;
  SmfWriter w = Song(t);
  w.NoteOn(t, 0, 0, 60, 100);
  std::vector<uint8_t> bytes = w.Bytes();
  MidiRig rig;
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.player.SetTempo(200);
  EXPECT_EQ(rig.player.EffectiveMicros(), 250'000);
  rig.player.SetTempo(0);  // clamped to 1 %: 5e7 fits no divisor, so it snaps to 1024
  EXPECT_EQ(rig.player.EffectiveMicros(), 49'999'872);
}

TEST(Sequencer, TempoOfZeroKeepsTheSongMoving) {
  int t;
  SmfWriter w = Song(t);
  w.Tempo(t, 0, 0);
  w.NoteOn(t, 0, 0, 60, 100);
  w.Tempo(t, 100, 0);
  w.NoteOn(t, 200, 0, 62, 100);
  std::vector<uint8_t> bytes = Long(w, t);
  MidiRig rig;
  rig.player.LoadSong(ReadSmf(bytes.data(), bytes.size()), "song");
  rig.player.Play();
  rig.Run(400);
  EXPECT_EQ(rig.recorder.lines.back(), "340 90 3E 64");
}

}  // namespace
}  // namespace veskan::test
