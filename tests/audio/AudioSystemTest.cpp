// The audio system as the game drives it: the player chosen for each music file, the sixteen
// sound channels, the event log, and silence (never a crash) for missing and broken files.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/MidiPlayer.h"
#include "audio/WavePlayer.h"
#include "base/Log.h"
#include "platform/Mp3Decoder.h"
#include "platform/Synth.h"

namespace veskan::test {
namespace {

// Each test gets a fresh folder holding good, misnamed and damaged files. The good ones come from
// the encoders at run time, so their length and pitch are known exactly.
class AudioSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // The switch is static and outlasts the test, so TearDown has to turn it off again.
    Log::SetQuiet(true);
    game.Write("Music/Title.mid", SimpleSong());
    game.Write("Music/Inn.wav", PcmWave(Sine(1.0, 22050, 2), 2, 22050, 16));
    game.Write("Music/Dungeon.mp3", platform::EncodeMp3(Sine(0.5, 44100, 2), 44100));
    game.Write("Music/Loud.MP3", platform::EncodeMp3(Sine(0.5, 44100, 2), 44100));
    game.Write("Music/Disguised.mp3", PcmWave(Sine(0.5, 22050, 1), 1, 22050, 16));
    // The header announces nine bytes and the file ends right there.
    game.Write("Music/Broken.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 9});
    game.Write("Music/Junk.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    game.Write("Music/Text.mp3", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    // Twenty names are more than the sixteen channels. Two seconds each lets them overlap in the
    // test that starts one every 37 frames.
    for (int i = 0; i < 20; ++i)
      game.Write("Sound/S" + std::to_string(i) + ".wav",
                 PcmWave(Sine(2.0, 22050, 1, 200 + 20 * i), 1, 22050, 16));
    // A RIFF/WAVE header with no chunks behind it, so there is neither a format nor any samples.
    game.Write("Sound/Broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  }
  void TearDown() override { Log::SetQuiet(false); }

  // Cuts the second word out of the newest line: "121 sound-play name=S3 ..." gives "sound-play".
  // A line of two words works too, because substr stops at the end of the string.
  static std::string LastKind(AudioSystem& audio) {
    const auto& lines = audio.Log().Lines();
    if (lines.empty()) return "";
    std::string line = lines.back();
    size_t a = line.find(' ') + 1;
    return line.substr(a, line.find(' ', a) - a);
  }

  GameFolder game;
};

// One system runs through all cases, so each start also replaces the music before it. "Broken"
// follows a wave that is still playing, and IsMusicPlaying must then be false: a failed start ends
// the old music as well.
TEST_F(AudioSystemTest, MusicGoesToThePlayerItsContentsAskFor) {
  struct Case {
    const char* name;
    bool ok;
    const char* kind;
  } cases[] = {
      {"Title", true, "midi-play"},
      {"Inn", true, "wave-music-play"},
      {"Dungeon", true, "mp3-play"},
      {"Loud", true, "mp3-play"},              // the extension is compared in lower case
      {"Disguised", true, "wave-music-play"},  // contents first: a wave named .mp3
      {"Broken", false, "music-fail"},
      {"Junk", false, "music-fail"},
      {"Text", false, "music-fail"},
      {"Missing", false, "music-fail"},
  };
  AudioSystem audio(game.Options());
  uint32_t frame = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(audio.PlayMusic(c.name, 0, 100, 100, 50), c.ok) << c.name;
    EXPECT_EQ(LastKind(audio), c.kind) << c.name;
    // Thirty frames are half a second, the full length of the MP3 songs, so they must still count
    // as playing when their end is reached.
    for (int i = 0; i < 30; ++i) audio.OnFrame(++frame);
    EXPECT_EQ(audio.IsMusicPlaying(), c.ok) << c.name;
  }
}

// A line carries the number given to the latest OnFrame. PlayMusic takes the fade right after the
// name, while the log prints it last; the distinct values 1500, 80, 110 and 30 would show a
// mix-up. The name (OFF) stops the music and is logged as its own kind.
TEST_F(AudioSystemTest, LogLinesCarryTheFrameAndTheRecordsValues) {
  AudioSystem audio(game.Options());
  audio.OnFrame(120);
  audio.PlayMusic("Title", 1500, 80, 110, 30);
  audio.OnFrame(121);
  audio.PlaySound("S3", 90, 100, 50);
  audio.FadeOutMusic(1000);
  audio.PlayMusic("(OFF)", 0, 100, 100, 50);
  std::vector<std::string> expected = {
      "120 midi-play name=Title volume=80 tempo=110 balance=30 fade=1500",
      "121 sound-play name=S3 channel=0 volume=90 tempo=100 balance=50",
      "121 music-fade-out ms=1000",
      "121 music-off name=(OFF) volume=100 tempo=100 balance=50 fade=0",
  };
  EXPECT_EQ(audio.Log().Lines(), expected);
  EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, TwoRunsLogTheSame) {
  // Each run builds a new system, so channels, clock and frame number start over and only the
  // commands decide the log.
  auto run = [&] {
    AudioSystem audio(game.Options());
    for (uint32_t f = 0; f < 400; ++f) {
      if (f == 1) audio.PlayMusic("Title", 0, 100, 100, 50);
      if (f % 37 == 0) audio.PlaySound("S" + std::to_string(f % 5), 100, 100, 50);
      if (f == 200) audio.PlayMusic("Inn", 500, 70, 100, 50);
      if (f == 300) audio.FadeOutMusic(300);
      // The position is put into the log so that the comparison covers playback progress and not
      // just the commands.
      if (f % 50 == 0) audio.Log().Write("position", {{"value", std::to_string(audio.MusicPosition())}});
      audio.OnFrame(f);
    }
    return audio.Log().Lines();
  };
  std::vector<std::string> a = run();
  EXPECT_EQ(a, run());
  // Two empty logs would be equal too. The script itself writes 22 lines: 11 sounds, 8 positions,
  // 2 songs and a fade.
  EXPECT_GT(a.size(), 15u);
}

// At 60 frames a second each call renders 48000 / 60 = 800 sample frames. A frame is 16.67 ms, not
// a whole number, so the clock must carry the remainder to reach exactly 1000 after 60 calls.
TEST_F(AudioSystemTest, HeadlessFrameRendersExactlyOneFrameOfAudio) {
  AudioSystem audio(game.Options());
  for (uint32_t f = 0; f < 60; ++f) audio.OnFrame(f);
  EXPECT_EQ(audio.Mixer().FramesRendered(), 48000u);
  EXPECT_EQ(audio.Mixer().Clock().NowMs(), 1000u);
}

TEST_F(AudioSystemTest, MidiMusicPositionAndLoopFlagFollowTheSong) {
  AudioSystem audio(game.Options());
  ASSERT_TRUE(audio.PlayMusic("Title", 0, 100, 100, 50));
  // One second of frames. Sending from the first millisecond would give 960 ticks and break the
  // upper bound; 0.86 s gives about 826.
  for (uint32_t f = 0; f < 60; ++f) audio.OnFrame(f);
  int32_t p = audio.MusicPosition();
  EXPECT_GT(p, 700);  // about 0.86 s of sending at 960 ticks per second
  EXPECT_LT(p, 900);
  EXPECT_FALSE(audio.MusicLooped());
  // Five seconds in total, enough for the 4 s song and its late start.
  for (uint32_t f = 60; f < 300; ++f) audio.OnFrame(f);  // the song lasts 4 s
  EXPECT_TRUE(audio.MusicLooped());
}

// No frame is rendered here, so all sixteen sounds are still active when S16 arrives. Channel 15
// was used last, the choice wraps round to 0, and S17 then takes 1.
TEST_F(AudioSystemTest, SeventeenthSoundCutsTheChannelAfterTheOneUsedLast) {
  AudioSystem audio(game.Options());
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(audio.PlaySound("S" + std::to_string(i), 100, 100, 50));
  EXPECT_TRUE(audio.PlaySound("S16", 100, 100, 50));
  EXPECT_NE(audio.Log().Lines().back().find("channel=0 "), std::string::npos);
  EXPECT_TRUE(audio.PlaySound("S17", 100, 100, 50));
  // The space after the number matters: without it "channel=1" would also match channels 10 to 15.
  EXPECT_NE(audio.Log().Lines().back().find("channel=1 "), std::string::npos);
  // A sound a channel already holds is played there again.
  EXPECT_TRUE(audio.PlaySound("S5", 100, 100, 50));
  EXPECT_NE(audio.Log().Lines().back().find("channel=5 "), std::string::npos);
}

// The preloads hold channels 0 to 3, so twelve sounds fill 4 to 15. Ending on 15 shows that no
// locked channel was taken on the way.
TEST_F(AudioSystemTest, PreloadedSoundsKeepTheirChannelsUntilUnlocked) {
  AudioSystem audio(game.Options());
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(audio.PreloadSound("S" + std::to_string(i)));
  EXPECT_EQ(audio.LockedChannelCount(), 4);
  for (int i = 4; i < 16; ++i) ASSERT_TRUE(audio.PlaySound("S" + std::to_string(i), 100, 100, 50));
  EXPECT_NE(audio.Log().Lines().back().find("channel=15 "), std::string::npos);
  EXPECT_TRUE(audio.UnlockSound("S2"));
  // The lock is already gone, so a second unlock reports false and the count drops only once.
  EXPECT_FALSE(audio.UnlockSound("S2"));
  EXPECT_EQ(audio.LockedChannelCount(), 3);
  EXPECT_TRUE(audio.PlaySound("S16", 100, 100, 50));  // the unlocked, idle channel is the free one
  EXPECT_NE(audio.Log().Lines().back().find("channel=2 "), std::string::npos);
}

TEST_F(AudioSystemTest, ChannelTakenOverByTheOverflowRuleLosesItsLock) {
  AudioSystem audio(game.Options());
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(audio.PreloadSound("S" + std::to_string(i)));
  EXPECT_EQ(audio.LockedChannelCount(), 16);
  // Every channel locked: the overflow rule takes one anyway; its lock must not outlive the
  // file it was for, or that channel would stay out of use for good.
  EXPECT_TRUE(audio.PlaySound("S16", 100, 100, 50));
  // Playing does not lock a channel the way preloading does, so the count is 15 and not 16.
  EXPECT_EQ(audio.LockedChannelCount(), 15);
}

// Tries damaged contents and a missing file, for playing, and damaged contents for preloading.
// Channel 0 must keep its file and lock, and channel 1, the next free one, must not be left half
// loaded.
TEST_F(AudioSystemTest, FailedStartLeavesEveryChannelAsItWas) {
  AudioSystem audio(game.Options());
  ASSERT_TRUE(audio.PreloadSound("S0"));
  EXPECT_FALSE(audio.PlaySound("Broken", 100, 100, 50));
  EXPECT_FALSE(audio.PlaySound("Nowhere", 100, 100, 50));
  EXPECT_FALSE(audio.PreloadSound("Broken"));
  EXPECT_EQ(audio.LockedChannelCount(), 1);
  EXPECT_EQ(audio.WavePlayer()->Channel(0).FileName(), game.Path("Sound/S0.wav"));
  EXPECT_FALSE(audio.WavePlayer()->Channel(1).Loaded());
  EXPECT_EQ(LastKind(audio), "sound-fail");
}

TEST_F(AudioSystemTest, WavePlayerCanBeFreedForAMovieAndMadeAgain) {
  AudioSystem audio(game.Options());
  ASSERT_TRUE(audio.PreloadSound("S0"));
  // Freeing the wave player drops its channels and their locks together, which is why the count is
  // 0 afterwards. Sounds are refused until InitWave, yet frames must go on running without the
  // player.
  audio.FreeWave();
  EXPECT_FALSE(audio.PlaySound("S1", 100, 100, 50));
  EXPECT_EQ(audio.LockedChannelCount(), 0);
  for (uint32_t f = 0; f < 5; ++f) audio.OnFrame(f);
  EXPECT_TRUE(audio.InitWave());
  EXPECT_TRUE(audio.PlaySound("S1", 100, 100, 50));
}

TEST_F(AudioSystemTest, WaveMusicFadesOutAndStaysPlayingSilently) {
  AudioSystem audio(game.Options());
  ASSERT_TRUE(audio.PlayMusic("Inn", 0, 100, 100, 50));
  // A fade of zero milliseconds is complete at once, so the level is 0 before any frame has run.
  audio.FadeOutMusic(0);
  EXPECT_EQ(audio.WavePlayer()->Music().FadeLevel(0), 0);
  for (uint32_t f = 0; f < 90; ++f) audio.OnFrame(f);
  EXPECT_TRUE(audio.IsMusicPlaying());  // a looping wave keeps going, silent
  EXPECT_EQ(audio.MusicPosition(), 0);  // 1.5 s into a 1 s loop
}

TEST_F(AudioSystemTest, AudioOutRendersTheMixToAWaveFile) {
  AudioOptions options = game.Options();
  options.outPath = game.Path("out.wav");
  {
    // The inner block ends the system before the file is read back, so the reader does not meet a
    // file still being written.
    AudioSystem audio(options);
    audio.PlayMusic("Inn", 0, 100, 100, 50);
    audio.PlaySound("S1", 100, 100, 50);
    for (uint32_t f = 0; f < 120; ++f) audio.OnFrame(f);
  }
  PcmData out = LoadWaveFile(options.outPath);
  EXPECT_EQ(out.rate, 48000);
  EXPECT_EQ(out.channels, 2);
  // 120 frames of 800 samples each.
  ASSERT_EQ(out.Frames(), 96000u);
  float peak = 0;
  for (float v : out.samples) peak = std::max(peak, std::fabs(v));
  // Each source peaks at 0.5, so 0.3 rules out silence and still leaves room for resampling.
  EXPECT_GT(peak, 0.3f);
}

TEST(Synth, MissingSoundFontIsSilentAndHarmless) {
  Log::SetQuiet(true);
  auto synth = platform::Synth::Create(48000, std::nullopt);
  EXPECT_FALSE(synth->HasSoundFont());
  // The message is packed low byte first: status 90, then 3C and 64.
  synth->ShortMessage(0x00643C90);
  std::vector<uint8_t> reset = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  synth->SysEx(reset.data(), reset.size());
  // Filled with ones, so a Render that left the buffer alone or added to it would fail the check
  // below.
  std::vector<float> out(2 * 480, 1.0f);
  synth->Render(out.data(), 480);
  for (float v : out) EXPECT_LT(std::fabs(v), 1e-6f);  // the effects add a whisper of noise
  // A soundfont that cannot be read falls back to the system's, when there is one.
  auto broken = platform::Synth::Create(48000, std::string("/nonexistent/none.sf2"));
  // Compared with what the machine offers, so the test holds with and without an installed
  // soundfont.
  EXPECT_EQ(broken->HasSoundFont(), platform::Synth::FindSoundFont().has_value());
  Log::SetQuiet(false);
}

TEST(Synth, SmallGeneralMidiSoundFontMakesSound) {
  auto font = platform::Synth::FindSoundFont();
  // Whether a soundfont exists depends on the machine, so its absence skips the test and does not
  // fail it.
  if (!font) GTEST_SKIP() << "no soundfont installed";
  auto synth = platform::Synth::Create(48000, font);
  ASSERT_TRUE(synth->HasSoundFont());
  synth->ShortMessage(0x00643C90);  // note 60, velocity 100
  // A tenth of a second in stereo, long enough for the note to rise above the threshold.
  std::vector<float> out(2 * 4800);
  synth->Render(out.data(), 4800);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.01f);
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

// The real device path, on SDL's dummy driver: the callback thread renders while the main
// thread gives commands under the lock.
TEST(SdlAudio, DeviceThreadRendersWhileTheGameCommands) {
  // Must be set before the AudioSystem opens its device. The dummy driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::SetQuiet(true);
  GameFolder game;
  game.Write("Music/Title.mid", SimpleSong());
  game.Write("Sound/Beep.wav", PcmWave(Sine(0.2, 22050, 1), 1, 22050, 16));
  AudioOptions options = game.Options();
  // Without headless the device thread does the rendering, not OnFrame.
  options.headless = false;
  AudioSystem audio(options);
  EXPECT_TRUE(audio.PlayMusic("Title", 0, 100, 100, 50));
  for (int i = 0; i < 30; ++i) {
    audio.PlaySound("Beep", 100, 100, i * 3);
    audio.SetMusicVolume(100 - i);
    audio.OnFrame(static_cast<uint32_t>(i));
    // Real waiting, about 0.3 s in all, gives the device thread time to run between commands.
    usleep(10'000);
  }
  EXPECT_TRUE(audio.IsMusicPlaying());
  // Thread timing varies, so the test asks only that the song has moved on.
  EXPECT_GT(audio.MusicPosition(), 0);
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace veskan::test
