// The wave player's channels: copies, curves, tempo and resampling.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/WavePlayer.h"

namespace veskan::test {
namespace {

// All samples hold one value, so a level heard in a test comes from volume, balance and resampling
// alone.
std::shared_ptr<const PcmData> Dc(int rate, int frames, int channels = 1, float value = 0.5f) {
  auto pcm = std::make_shared<PcmData>();
  pcm->rate = rate;
  pcm->channels = channels;
  pcm->samples.assign(static_cast<size_t>(frames * channels), value);
  return pcm;
}

// Plays `frames` output frames through the buffer as the mixer would (one millisecond apart).
std::vector<float> PlayFor(AudioClock& clock, WaveBuffer& b, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  // The clock steps before Update and Update before Mix, so each block is mixed with the fade
  // level of its own millisecond.
  for (int done = 0; done < frames; done += kMixBlock) {
    clock.Advance();
    b.Update();
    b.Mix(out.data() + 2 * done, std::min(kMixBlock, frames - done));
  }
  return out;
}

TEST(WaveBuffer, FifthQuickPlayRestartsTheFirstCopy) {
  AudioClock clock;
  WaveBuffer b(clock);
  b.LoadDecoded(Dc(48000, 48000), "a.wav");
  b.Play(100, 100, 50, false);
  PlayFor(clock, b, 24000);
  EXPECT_NEAR(b.PositionSeconds(), 0.5, 0.01);
  // Half a second in, copy 0 still sounds, so these plays take copies 1 to 3 and the next index
  // wraps to 0. The fifth play then reuses copy 0 although it has not finished.
  for (int i = 0; i < 3; ++i) b.Play(100, 100, 50, false);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(b.CopyPlaying(k));
  EXPECT_EQ(b.NextBuffer(), 0);
  b.Play(100, 100, 50, false);
  EXPECT_EQ(b.NextBuffer(), 1);
  EXPECT_DOUBLE_EQ(b.PositionSeconds(), 0.0);  // copy 0, from the start again
}

// The fade level scales the volume before the curve is applied: volume 80 at level 50 counts as
// 40, and (100 - 40) x 35 gives -2100. A product of 0 leaves that line, which would end at -3500,
// and drops to -10000.
TEST(WaveBuffer, VolumeCurveInHundredthsOfADecibel) {
  struct Case {
    int volume, fadeMs, atMs, expectedLevel, expectedCb;
  } cases[] = {
      {100, 0, 0, 100, 0},          {50, 0, 0, 100, -1750},       {1, 0, 0, 100, -3465},
      {0, 0, 0, 100, -10000},       {100, 1000, 500, 50, -1750},  {80, 1000, 500, 50, -2100},
      {100, 1000, 1000, 0, -10000}, {100, 1000, 2000, 0, -10000},
  };
  for (const Case& c : cases) {
    AudioClock clock;
    WaveBuffer b(clock);
    b.LoadDecoded(Dc(22050, 22050), "a.wav");
    b.Play(c.volume, 100, 50, true);
    if (c.fadeMs) b.FadeOut(c.fadeMs);
    for (int i = 0; i < c.atMs; ++i) clock.Advance();
    b.Update();
    EXPECT_EQ(b.FadeLevel(0), c.expectedLevel) << c.volume << " " << c.atMs;
    EXPECT_EQ(b.VolumeCentibels(0), c.expectedCb) << c.volume << " " << c.atMs;
  }
}

TEST(WaveBuffer, FadesWithoutTimeAreImmediateAndARunningFadeIsNotRestarted) {
  AudioClock clock;
  WaveBuffer b(clock);
  b.LoadDecoded(Dc(22050, 22050), "a.wav");
  b.Play(100, 100, 50, true);
  b.FadeOut(0);
  EXPECT_EQ(b.FadeLevel(0), 0);
  b.FadeIn(0);
  EXPECT_EQ(b.FadeLevel(0), 100);
  b.FadeIn(1000);
  for (int i = 0; i < 300; ++i) clock.Advance();
  b.FadeIn(1000);  // ignored: the first fade keeps its start
  // After 500 ms the level is 50. Had the second call restarted the fade from silence, only 200 of
  // its 1000 ms would have passed and the level would be 20.
  for (int i = 0; i < 200; ++i) clock.Advance();
  b.Update();
  EXPECT_EQ(b.FadeLevel(0), 50);
}

// The frequency is rate x tempo / 100, held between 100 and 100000 Hz: 8000 at 1 % would be 80 and
// becomes 100. Tempo 0 counts as 1 %, hence 441 for 44100.
TEST(WaveBuffer, TempoSetsThePlaybackFrequencyWithinLimits) {
  struct Case {
    int rate, tempo, hz;
  } cases[] = {{22050, 100, 22050},    {22050, 50, 11025}, {22050, 10000, 100000},
               {22050, 20000, 100000}, {8000, 1, 100},     {44100, 0, 441}};
  for (const Case& c : cases) {
    AudioClock clock;
    WaveBuffer b(clock);
    b.LoadDecoded(Dc(c.rate, 100), "a.wav");
    b.SetTempo(-1, c.tempo);
    EXPECT_EQ(b.FrequencyHz(2), c.hz) << c.rate << " " << c.tempo;
  }
}

TEST(WaveBuffer, ResamplesToTheMixRateAndStopsAtTheEnd) {
  // The expected count is source frames x 48000 / playback frequency: 4800 frames held at 100000
  // Hz last 4800 x 48000 / 100000 = 2304.
  struct Case {
    int rate, tempo, expectedFrames;
  } cases[] = {// 0.1 s of sound; 48 kHz at 400 % is held at 100 kHz
               {24000, 100, 4800},
               {24000, 200, 2400},
               {96000, 100, 4800},
               {22050, 100, 4800},
               {48000, 400, 2304}};
  for (const Case& c : cases) {
    AudioClock clock;
    WaveBuffer b(clock);
    b.LoadDecoded(Dc(c.rate, c.rate / 10), "a.wav");  // 0.1 s
    b.Play(100, c.tempo, 50, false);
    // The output is 0.2 s, twice the longest case, so the sound must end inside it. The source is
    // never 0, which lets the nonzero left samples be counted as the sounding length.
    std::vector<float> out = PlayFor(clock, b, 9600);
    int sounding = 0;
    for (size_t i = 0; i < out.size(); i += 2) sounding += out[i] != 0.0f;
    EXPECT_NEAR(sounding, c.expectedFrames, 2) << c.rate << " " << c.tempo;
    EXPECT_FALSE(b.IsPlaying());
  }
}

TEST(WaveBuffer, BalanceAttenuatesTheOtherSide) {
  // The pan runs from -3000 to 3000 hundredths of a decibel and lowers only the side it points
  // away from: balance 75 gives 1500, so the left loses 15 dB, a factor of 0.177828.
  struct Case {
    int balance;
    float left, right;
  } cases[] = {{50, 0.5f, 0.5f},
               {0, 0.5f, 0.5f * 0.0316228f},
               {100, 0.5f * 0.0316228f, 0.5f},
               {75, 0.5f * 0.177828f, 0.5f}};
  for (const Case& c : cases) {
    AudioClock clock;
    WaveBuffer b(clock);
    b.LoadDecoded(Dc(48000, 48000), "a.wav");
    b.Play(100, 100, c.balance, true);
    std::vector<float> out = PlayFor(clock, b, 480);
    EXPECT_NEAR(out[400], c.left, 1e-4) << c.balance;
    EXPECT_NEAR(out[401], c.right, 1e-4) << c.balance;
    EXPECT_EQ(b.PanCentibels(0), c.balance * 60 - 3000);
  }
}

TEST(WaveBuffer, LoopingMusicWrapsWithoutAGap) {
  AudioClock clock;
  WaveBuffer b(clock);
  b.LoadDecoded(Dc(44100, 441, 2), "loop.wav");  // 10 ms, a loop point every 480 output frames
  b.Play(100, 100, 50, true);
  std::vector<float> out = PlayFor(clock, b, 48000);
  // The constant source makes a seam visible: a silent frame at a join between the 100 passes
  // would pull a value away from 0.5.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.5f, 1e-5) << i;
  EXPECT_TRUE(b.IsPlaying());
}

TEST(WavePlayer, ChannelCountGrowsAndShrinks) {
  AudioClock clock;
  WavePlayer p(clock);
  p.SetChannelCount(16);
  EXPECT_EQ(p.ChannelCount(), 16);
  p.SetChannelCount(3);
  EXPECT_EQ(p.ChannelCount(), 3);
  p.SetChannelCount(-4);
  EXPECT_EQ(p.ChannelCount(), 0);
}

TEST(Mixer, BlockSizeOfTheDeviceDoesNotChangeTheMix) {
  auto render = [](int chunk) {
    Mixer mixer;
    WaveBuffer b(mixer.Clock());
    struct Source : MixerSource {
      WaveBuffer* b;
      int ticks = 0;
      void OnMillisecond() override {
        ++ticks;
        b->Update();
      }
      void Mix(float* out, int frames) override { b->Mix(out, frames); }
    } source;
    source.b = &b;
    mixer.AddSource(&source);
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = 22050;
    pcm->channels = 1;
    for (int i = 0; i < 22050; ++i) pcm->samples.push_back(0.8f * std::sin(i * 0.07f));
    b.LoadDecoded(pcm, "s.wav");
    b.Play(100, 137, 30, true);
    b.FadeIn(200);
    std::vector<float> out(2 * 9600);
    // A chunk of 7 does not divide the 48 frames of a millisecond, so ticks fall inside Render
    // calls. The fade spans the whole render, so a tick run at another frame would change samples
    // that are compared exactly below.
    for (int done = 0; done < 9600; done += chunk)
      mixer.Render(out.data() + 2 * done, std::min(chunk, 9600 - done));
    EXPECT_EQ(source.ticks, 200);
    EXPECT_EQ(mixer.Clock().NowMs(), 200u);
    return out;
  };
  std::vector<float> a = render(800), b = render(7), c = render(9600);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
}

TEST(Mixer, LoudSumsStayWithinFullScale) {
  Mixer mixer;
  struct Loud : MixerSource {
    void Mix(float* out, int frames) override {
      for (int i = 0; i < 2 * frames; ++i) out[i] += (i % 4 < 2) ? 3.0f : -3.0f;
    }
  } loud;
  mixer.AddSource(&loud);
  std::vector<float> out(2 * 480);
  mixer.Render(out.data(), 480);
  // The lower bound matters too: an input of 3.0 in either sign must come out near full scale, not
  // muted or scaled far down.
  for (float v : out) {
    EXPECT_LE(std::fabs(v), 1.0f);
    EXPECT_GT(std::fabs(v), 0.9f);
  }
}

}  // namespace
}  // namespace veskan::test
