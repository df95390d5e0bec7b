// Movies: frames paced by the game's frame wait, skipping, sound into the mixer, and files
// that must not be opened.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/MP3Player.h"
#include "audio/MoviePlayback.h"
#include "audio/RiffWave.h"
#include "base/Log.h"
#include "platform/MovieDecoder.h"

namespace veskan::test {
namespace {

// The film is 64 by 48, 30 pictures at 30 per second with a tone: one second in all.
class MovieTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    platform::WriteTestMovie(game.Path("Film.mpg"), 64, 48, 30, 30, true);
  }
  void TearDown() override { Log::SetQuiet(false); }
  GameFolder game;
};

TEST_F(MovieTest, PlaysEveryFrameAtItsTimeWithSound) {
  AudioOptions options = game.Options();
  options.outPath = game.Path("mix.wav");
  // Held by pointer so the test can end the system, and with it the wave file, before reading the
  // mix.
  auto audio = std::make_unique<AudioSystem>(options);
  int waited = 0, shown = 0;
  uint32_t frame = 0;
  MovieCallbacks cb;
  cb.present = [&](const uint16_t* pixels, int w, int h) {
    // The callback gets pictures in the size asked for, 160 by 120, not the film's own 64 by 48.
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    EXPECT_NE(pixels[w / 2], pixels[0]);  // a picture, not a blank
    ++shown;
  };
  cb.waitFrame = [&] {
    ++waited;
    // The wait is also the audio clock: each call renders 1/60 s of sound. A callback that skipped
    // OnFrame would leave the film's sound standing still.
    audio->OnFrame(++frame);
  };
  MovieResult r = PlayMovie(audio.get(), game.Path("Film.mpg"), 160, 120, cb);
  EXPECT_EQ(r.framesShown, 30);
  EXPECT_EQ(shown, 30);
  EXPECT_FALSE(r.skipped);
  EXPECT_NEAR(waited, 60, 3);  // one second at 30 pictures per second, in 1/60 s waits
  const auto lines = audio->Log().Lines();
  ASSERT_GE(lines.size(), 2u);
  // Written before the first wait, hence frame 0. The name is logged without folder or extension.
  EXPECT_EQ(lines.front(), "0 movie-play name=Film width=160 height=120");
  EXPECT_NE(lines.back().find("movie-end name=Film frames=30 skipped=0"), std::string::npos);
  audio.reset();
  // The film's 440 Hz tone came through the mixer.
  PcmData mix = LoadWaveFile(options.outPath);
  float peak = 0;
  for (float v : mix.samples) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.15f);
}

// Runs without an audio system and without a waitFrame callback; both are optional. The skip is
// noticed after the fifth picture and before a sixth is shown.
TEST_F(MovieTest, SkipEndsItAtOnce) {
  int shown = 0;
  MovieCallbacks cb;
  cb.present = [&](const uint16_t*, int, int) { ++shown; };
  cb.skipRequested = [&] { return shown >= 5; };
  MovieResult r = PlayMovie(nullptr, game.Path("Film.mpg"), 32, 24, cb);
  EXPECT_TRUE(r.skipped);
  EXPECT_EQ(r.framesShown, 5);
}

TEST_F(MovieTest, FilmWithoutPicturesIsPacedByItsSound) {
  // Size zero leaves out the pictures; 60 at 30 per second still sets two seconds of sound.
  platform::WriteTestMovie(game.Path("Tone.mpg"), 0, 0, 60, 30, true);
  AudioSystem audio(game.Options());
  int waited = 0;
  MovieCallbacks cb;
  cb.present = [&](const uint16_t*, int, int) { ADD_FAILURE() << "no picture to show"; };
  cb.waitFrame = [&] {
    ++waited;
    audio.OnFrame(static_cast<uint32_t>(waited));
  };
  MovieResult r = PlayMovie(&audio, game.Path("Tone.mpg"), 32, 24, cb);
  EXPECT_EQ(r.framesShown, 0);
  // Two seconds are 120 waits. The last quarter second, 15 waits, is already queued when the film
  // ends, so about 105 are expected.
  EXPECT_GT(waited, 90);  // two seconds of sound, held about a quarter second ahead
  EXPECT_LT(waited, 125);
}

TEST_F(MovieTest, RefusesWhatIsNotALocalFilm) {
  game.Write("List.mpg", {});
  // The listed film exists and would play if the list were followed, so the refusal cannot come
  // from a missing file.
  std::string list = "ffconcat version 1.0\nfile '" + game.Path("Film.mpg") + "'\n";
  game.Write("List.mpg", std::vector<uint8_t>(list.begin(), list.end()));
  game.Write("Junk.avi", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '});
  const std::string paths[] = {
      game.Path("Missing.avi"),
      game.Path("List.mpg"),  // a list naming other files is not a film
      game.Path("Junk.avi"),    "http://127.0.0.1:9/film.mpg", "concat:" + game.Path("Film.mpg"),
  };
  for (const std::string& p : paths) {
    try {
      PlayMovie(nullptr, p, 32, 24, {});
      // ADD_FAILURE notes the error and goes on, so the other paths are still tried.
      ADD_FAILURE() << p << ": played";
    } catch (const MovieError& e) {
      EXPECT_STREQ(e.what(), "DirectShow Error\r(VFW_E_CANNOT_RENDER)") << p;
    }
  }
}

}  // namespace
}  // namespace veskan::test
