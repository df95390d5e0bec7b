// Audio work that waits for files read by workers: it runs in the order it was asked for, and
// songs and sounds the players take only when the mixer next renders play as ones taken on the
// spot, with every setting made meanwhile.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "AudioFixture.h"
#include "audio/MidiPlayer.h"
#include "audio/PendingAudio.h"
#include "audio/WavePlayer.h"
#include "base/Log.h"

namespace veskan::test {
namespace {

TEST(PendingAudio, RunsInTheOrderAskedForAndAtOnceWhenNothingWaits) {
  Log::SetQuiet(true);
  PendingAudio pending;
  std::vector<std::string> ran;
  pending.Then([&] { ran.push_back("now"); });
  EXPECT_EQ(ran, std::vector<std::string>{"now"});
  pending.Load([&]() -> PendingAudio::Op { return [&] { ran.push_back("loaded"); }; });
  pending.Then([&] {
    ran.push_back("after");
    pending.Then([&] { ran.push_back("asked for meanwhile"); });
  });
  pending.Load([]() -> PendingAudio::Op { throw std::runtime_error("unreadable"); });
  pending.Load([]() -> PendingAudio::Op { return nullptr; });
  pending.Then([&] { ran.push_back("last"); });
  EXPECT_FALSE(pending.Empty());
  EXPECT_EQ(ran.size(), 1u);
  pending.Settle();  // the throwing load is a warning: what follows it still runs
  EXPECT_TRUE(pending.Empty());
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "loaded", "after", "asked for meanwhile", "last"}));
  Log::SetQuiet(false);
}

std::vector<int16_t> Ramp(int frames, int channels) {
  std::vector<int16_t> v;
  for (int i = 0; i < frames * channels; ++i) v.push_back(static_cast<int16_t>((i * 977) % 30000 - 15000));
  return v;
}

class PendingAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    game.Write("Music/Title.mid", SimpleSong());
    SmfWriter fast(96);
    const int track = fast.AddTrack();
    for (int i = 0; i < 40; ++i) fast.Note(track, i * 24, 20, 1, 50 + i % 12, 90);
    game.Write("Music/Fast.mid", fast.Bytes());
    game.Write("Music/Broken.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 9});
    game.Write("Music/Short.wav", PcmWave(Sine(0.8, 22050, 2), 2, 22050, 16));
    game.Write("Music/Packed.wav", MsAdpcmWave(Ramp(30000, 2), 2, 22050, 1024));
    game.Write("Music/Ima.wav", ImaAdpcmWave(Ramp(20000, 1), 1, 11025, 512));
    game.Write("Sound/Step.wav", PcmWave(Sine(0.3, 22050, 1), 1, 22050, 16));
    game.Write("Sound/Packed.wav", ImaAdpcmWave(Ramp(8000, 1), 1, 22050, 256));
    game.Write("Sound/Broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  }
  void TearDown() override { Log::SetQuiet(false); }

  GameFolder game;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the players show after each frame.
using Seen = std::tuple<bool, bool, int32_t, int32_t, int32_t, std::string, bool, double, std::string, int>;

std::vector<Seen> Play(AudioSystem& audio, const std::function<void(AudioSystem&, uint32_t)>& script) {
  std::vector<Seen> seen;
  for (uint32_t frame = 0; frame < 120; ++frame) {
    script(audio, frame);
    audio.OnFrame(frame);
    const veskan::MidiPlayer& midi = *audio.MidiPlayer();
    veskan::WavePlayer& wave = *audio.WavePlayer();
    int soundsPlaying = 0;
    for (int i = 0; i < wave.ChannelCount(); ++i) soundsPlaying += wave.Channel(i).IsPlaying() ? 1 << i : 0;
    seen.emplace_back(midi.Playing(), midi.Looped(), midi.Position(), midi.EffectiveMicros(),
                      midi.FadeLevel(), midi.FileName(), wave.Music().IsPlaying(),
                      wave.Music().PositionSeconds(), wave.Music().FileName(), soundsPlaying);
  }
  return seen;
}

TEST_F(PendingAudioTest, WhatIsTakenAtTheNextRenderPlaysAsWhatIsTakenAtOnce) {
  using Script = std::function<void(AudioSystem&, uint32_t)>;
  const Script scripts[] = {
      // A record with every setting, then changes while the song plays.
      [](AudioSystem& a, uint32_t f) {
        if (f == 0) a.PlayMusic("Title", 1500, 70, 140, 20);
        if (f == 40) a.SetMusicTempo(60);
        if (f == 90) a.FadeOutMusic(800);
      },
      // Two songs in one frame, later one started, changed and stopped in the same frame.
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
      // A broken song after a good one leaves the players as a load on the spot does.
      [](AudioSystem& a, uint32_t f) {
        if (f == 0) a.PlayMusic("Fast", 0, 100, 100, 50);
        if (f == 30) a.PlayMusic("Broken", 200, 40, 300, 10);
        if (f == 31) a.SetMusicTempo(120);
      },
      // Compressed and short wave songs, one after the other, with the game asking about them.
      [](AudioSystem& a, uint32_t f) {
        if (f == 1) a.PlayMusic("Packed", 500, 80, 120, 30);
        if (f == 50) {
          a.PlayMusic("Short", 0, 100, 100, 50);
          EXPECT_TRUE(a.IsMusicPlaying());
          a.SetMusicTempo(200);
        }
        if (f == 80) a.PlayMusic("Ima", 0, 60, 90, 70);
      },
      // Sounds: new, played again while a song is read, compressed, broken, preloaded, stopped.
      [](AudioSystem& a, uint32_t f) {
        if (f == 0) a.PlaySound("Step", 100, 100, 50);
        if (f == 10) {
          a.PlayMusic("Title", 0, 100, 100, 50);
          a.PlaySound("Step", 80, 150, 20);
          a.PlaySound("Packed", 100, 100, 50);
          a.PlaySound("Broken", 100, 100, 50);
        }
        if (f == 20) {
          a.PreloadSound("Packed");
          a.PlaySound("Packed", 90, 100, 50);
        }
        if (f == 40) {
          a.PlaySound("Step", 100, 100, 50);
          a.StopAllSounds();
          a.PlaySound("Step", 100, 70, 50);
        }
      },
  };
  for (size_t i = 0; i < std::size(scripts); ++i) {
    // The log names every outcome, so that all is done at once; both render the mix to a file.
    AudioOptions logged = game.Options(), unlogged = game.Options();
    logged.outPath = game.Path("logged.wav");
    unlogged.outPath = game.Path("unlogged.wav");
    unlogged.keepLogLines = false;
    {
      AudioSystem onTheSpot(logged), later(unlogged);
      ASSERT_TRUE(onTheSpot.Log().Active());
      ASSERT_FALSE(later.Log().Active());
      EXPECT_EQ(Play(later, scripts[i]), Play(onTheSpot, scripts[i])) << "script " << i;
    }
    EXPECT_EQ(ReadAll(unlogged.outPath), ReadAll(logged.outPath)) << "script " << i;
  }
}

}  // namespace
}  // namespace veskan::test
