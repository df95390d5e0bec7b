// MIDI songs read and merged by a worker: what the worker finds, and a song the player takes
// only when it next renders plays as one taken on the spot, with every setting made meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "AudioFixture.h"
#include "audio/MidiLoad.h"
#include "audio/MidiPlayer.h"
#include "base/Log.h"

namespace veskan::test {
namespace {

class MidiLoadTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    game.Write("Music/Title.mid", SimpleSong());
    SmfWriter fast(96);
    const int track = fast.AddTrack();
    for (int i = 0; i < 40; ++i) fast.Note(track, i * 24, 20, 1, 50 + i % 12, 90);
    game.Write("Music/Fast.mid", fast.Bytes());
    game.Write("Music/Broken.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 9});
  }
  void TearDown() override { Log::SetQuiet(false); }

  GameFolder game;
};

TEST_F(MidiLoadTest, TheWorkerReadsMergesOrTellsWhy) {
  struct Case {
    const char* path;
    bool readable, song;
  } cases[] = {
      {"Music/Title.mid", true, true},
      {"Music/Broken.mid", true, false},
      {"Music/Missing.mid", false, false},
      {"Music", false, false},
  };
  for (const Case& c : cases) {
    MidiLoad load(game.Path(c.path));
    MidiLoad::Result& result = load.Wait();
    EXPECT_EQ(result.readable, c.readable) << c.path;
    EXPECT_EQ(result.error.empty(), c.song || !c.readable) << c.path;
    EXPECT_EQ(!result.song.Events.empty(), c.song) << c.path;
    EXPECT_EQ(&load.Wait(), &result) << "a second wait keeps the result";
  }
}

// What the MIDI player shows of its song after each frame.
using Seen = std::tuple<bool, bool, int32_t, int32_t, int32_t, std::string>;

std::vector<Seen> Play(AudioSystem& audio, const std::function<void(AudioSystem&, uint32_t)>& script) {
  std::vector<Seen> seen;
  for (uint32_t frame = 0; frame < 150; ++frame) {
    script(audio, frame);
    audio.OnFrame(frame);
    const veskan::MidiPlayer& midi = *audio.MidiPlayer();
    seen.emplace_back(midi.Playing(), midi.Looped(), midi.Position(), midi.EffectiveMicros(),
                      midi.FadeLevel(), midi.FileName());
  }
  return seen;
}

TEST_F(MidiLoadTest, ASongTakenAtTheNextRenderPlaysAsOneTakenAtOnce) {
  using Script = std::function<void(AudioSystem&, uint32_t)>;
  const Script scripts[] = {
      // A record with every setting, then changes while the song plays.
      [](AudioSystem& a, uint32_t f) {
        if (f == 0) a.PlayMusic("Title", 1500, 70, 140, 20);
        if (f == 40) a.SetMusicTempo(60);
        if (f == 90) a.FadeOutMusic(800);
      },
      // Two songs in one frame, the second changed and stopped in the same frame later.
      [](AudioSystem& a, uint32_t f) {
        if (f == 2) {
          a.PlayMusic("Title", 0, 100, 100, 50);
          a.PlayMusic("Fast", 300, 90, 250, 80);
        }
        if (f == 70) {
          a.PlayMusic("Title", 0, 50, 100, 50);
          a.SetMusicVolume(20);
          a.StopMusic();
        }
      },
      // A broken song after a good one leaves the player as a load on the spot does.
      [](AudioSystem& a, uint32_t f) {
        if (f == 0) a.PlayMusic("Fast", 0, 100, 100, 50);
        if (f == 30) a.PlayMusic("Broken", 200, 40, 300, 10);
        if (f == 31) a.SetMusicTempo(120);
      },
      // The game asks about the song in the frame that started it.
      [](AudioSystem& a, uint32_t f) {
        if (f == 5) {
          a.PlayMusic("Fast", 0, 100, 100, 50);
          EXPECT_TRUE(a.IsMusicPlaying());
          a.SetMusicTempo(200);
        }
      },
  };
  for (size_t i = 0; i < std::size(scripts); ++i) {
    AudioOptions logged = game.Options();  // the log names the outcome: the song is taken at once
    AudioOptions unlogged = game.Options();
    unlogged.keepLogLines = false;
    AudioSystem onTheSpot(logged), later(unlogged);
    ASSERT_TRUE(onTheSpot.Log().Active());
    ASSERT_FALSE(later.Log().Active());
    EXPECT_EQ(Play(later, scripts[i]), Play(onTheSpot, scripts[i])) << "script " << i;
  }
}

}  // namespace
}  // namespace veskan::test
