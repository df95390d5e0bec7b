#include "audio/MoviePlayback.h"

#include <filesystem>
#include <vector>

#include "audio/AudioSystem.h"
#include "audio/MP3Player.h"
#include "base/Log.h"
#include "platform/MovieDecoder.h"

namespace veskan {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A time stamp further ahead than this is a broken one; waiting for it would hang the game.
constexpr double kMaxWaitSeconds = 5.0;

}  // namespace

MovieResult PlayMovie(AudioSystem* audio, const std::string& path, int width, int height,
                      const MovieCallbacks& callbacks) {
  std::unique_ptr<platform::MovieDecoder> decoder;
  try {
    decoder = platform::MovieDecoder::Open(path, width, height);
  } catch (const std::exception& e) {
    Log::Warn(e.what());
    throw MovieError("DirectShow Error\r(VFW_E_CANNOT_RENDER)");
  }
  std::string name = std::filesystem::path(path).stem().string();
  if (audio)
    audio->Log().Write(
        "movie-play", {{"name", name}, {"width", std::to_string(width)}, {"height", std::to_string(height)}});

  MovieResult result;
  auto skip = [&] { return callbacks.skipRequested && callbacks.skipRequested(); };
  auto wait = [&] {
    if (callbacks.waitFrame) callbacks.waitFrame();
  };
  auto sink = [&](const float* samples, int frames) {
    if (audio) audio->PushMovieAudio(samples, frames);
  };
  std::vector<uint16_t> pixels;
  double seconds = 0;
  double clock = 0;  // time of the game frames waited so far
  double origin = 0;
  bool first = true;
  while (!result.skipped && decoder->NextFrame(pixels, seconds, sink)) {
    // Containers often start their clock late (MPEG streams at half a second); the first
    // picture is shown at once.
    if (first) origin = seconds, first = false;
    seconds -= origin;
    if (seconds - clock > kMaxWaitSeconds) clock = seconds;
    while (seconds > clock + kFrameSeconds / 2) {
      if (skip()) {
        result.skipped = true;
        break;
      }
      wait();
      clock += kFrameSeconds;
    }
    if (result.skipped) break;
    if (pixels.empty()) continue;  // sound only
    if (callbacks.present) callbacks.present(pixels.data(), width, height);
    ++result.framesShown;
    if (skip()) result.skipped = true;
  }
  if (!result.skipped) wait();  // the last picture stays up for its frame
  if (audio) {
    if (result.skipped) audio->EndMovieAudio();  // a finished film's last sound plays out
    audio->Log().Write("movie-end", {{"name", name},
                                     {"frames", std::to_string(result.framesShown)},
                                     {"skipped", result.skipped ? "1" : "0"}});
  }
  return result;
}

}  // namespace veskan
