// The MP3 player's curves, its endless repeat, and refusal of what is not MP3.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/MP3Player.h"
#include "platform/Mp3Decoder.h"

namespace veskan::test {
namespace {

// Volume and balance are held to 0 to 100, tempo to at least 1. Balance 50 is the middle: -5
// becomes 0 and gives -3000, the mirror of 3000 at 100.
TEST(Mp3Player, SettersClampAndOnlyStoreWithoutAFile) {
  AudioClock clock;
  MP3Player p(clock);
  EXPECT_EQ(p.VolumeCentibels(), -10000);  // a new player is silent
  p.SetVolume(150);
  EXPECT_EQ(p.Volume(), 100);
  p.SetTempo(0);
  EXPECT_EQ(p.TempoPercent(), 1);
  p.SetBalance(-5);
  EXPECT_EQ(p.BalanceCentibels(), -3000);
  p.SetBalance(100);
  EXPECT_EQ(p.BalanceCentibels(), 3000);
}

TEST(Mp3Player, VolumeAndFadeCurves) {
  // Each percent below 100 costs 35 centibels: level 33 gives -67 * 35 = -2345. Zero is a case of
  // its own, -10000 and not -3500. The level is rounded to the nearest percent, so 333 of 1000 ms
  // is 33 but 335 is 34.
  struct Case {
    int volume;
    bool fadeIn;
    int fadeMs, atMs, level, cb;
  } cases[] = {
      {100, true, 0, 0, 100, 0},         {50, true, 0, 0, 100, -1750},      {100, false, 0, 0, 0, -10000},
      {100, true, 1000, 500, 50, -1750}, {100, true, 1000, 333, 33, -2345}, {100, true, 1000, 335, 34, -2310},
      {100, false, 1000, 250, 75, -875}, {100, true, 1000, 5000, 100, 0},
  };
  for (const Case& c : cases) {
    AudioClock clock;
    MP3Player p(clock);
    p.SetVolume(c.volume);
    if (c.fadeIn)
      p.FadeIn(c.fadeMs);
    else
      p.FadeOut(c.fadeMs);
    for (int i = 0; i < c.atMs; ++i) clock.Advance();
    // The level is worked out here from the clock, so one call after many milliseconds is enough.
    p.Update();
    EXPECT_EQ(p.FadeLevel(), c.level) << c.volume << " " << c.fadeMs << " " << c.atMs;
    EXPECT_EQ(p.VolumeCentibels(), c.cb) << c.volume << " " << c.fadeMs << " " << c.atMs;
  }
}

TEST(Mp3Player, SecondFadeInDoesNotRestartTheFirst) {
  AudioClock clock;
  MP3Player p(clock);
  p.SetVolume(100);
  p.FadeIn(1000);
  for (int i = 0; i < 400; ++i) clock.Advance();
  p.FadeIn(1000);
  for (int i = 0; i < 100; ++i) clock.Advance();
  p.Update();
  // 500 of 1000 ms since the first call. A restart at 400 would give 10.
  EXPECT_EQ(p.FadeLevel(), 50);
}

TEST(Mp3Player, RepeatsWithoutEndAndStopClearsTheLoopFlag) {
  AudioClock clock;
  MP3Player p(clock);
  // A quarter-second song, so the 1000 rounds below go through it about four times.
  p.PlayDecoder(platform::Mp3Decoder::FromMemory(platform::EncodeMp3(Sine(0.25, 44100, 2), 44100)));
  p.SetVolume(100);
  p.FadeIn(0);
  p.SetBalance(50);
  p.SetTempo(100);
  std::vector<float> out(2 * kMixBlock);
  int loud = 0;
  for (int ms = 0; ms < 1000; ++ms) {
    // Cleared each round, so samples left from the block before cannot count as sound.
    std::fill(out.begin(), out.end(), 0.0f);
    clock.Advance();
    p.OnMillisecond();
    p.Mix(out.data(), kMixBlock);
    // Looks at one sample per millisecond. A sine of 0.5 is under 0.05 near its zero crossings,
    // about 6% of the time, so the count stays below 1000 even without gaps.
    loud += std::fabs(out[0]) > 0.05f;
    if (ms == 100) {
      EXPECT_FALSE(p.Looped());
      EXPECT_NEAR(p.Position(), 0.1, 0.06);
    }
  }
  EXPECT_TRUE(p.Playing());
  EXPECT_TRUE(p.Looped());
  EXPECT_GT(loud, 800);  // the sound goes on across every repeat
  p.Stop();
  EXPECT_FALSE(p.Playing());
  EXPECT_FALSE(p.Looped());
}

TEST(Mp3Player, DoubleTempoPlaysTheFileInHalfTheTime) {
  AudioClock clock;
  MP3Player p(clock);
  p.PlayDecoder(platform::Mp3Decoder::FromMemory(platform::EncodeMp3(Sine(1.0, 44100, 2), 44100)));
  p.SetVolume(100);
  p.FadeIn(0);
  p.SetTempo(200);
  for (int ms = 0; ms < 300; ++ms) {
    clock.Advance();
    // A null buffer moves the song on without writing samples: 300 ms at double tempo reach 0.6 s.
    p.Mix(nullptr, kMixBlock);
  }
  EXPECT_NEAR(p.Position(), 0.6, 0.06);
}

TEST(Mp3Player, RefusesWhatIsNotMp3) {
  GameFolder game;
  game.Write("Music/Text.mp3", {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'});
  AudioClock clock;
  MP3Player p(clock);
  // Caught by hand because the message text is checked as well as the type.
  try {
    p.Play(game.Path("Music/Text.mp3"));
    FAIL();
  } catch (const MovieError& e) {
    EXPECT_STREQ(e.what(), "DirectShow Error\r(VFW_E_UNSUPPORTED_STREAM)");
  }
  EXPECT_FALSE(p.Playing());
  EXPECT_THROW(p.Play(game.Path("Music/None.mp3")), MovieError);
}

}  // namespace
}  // namespace veskan::test
