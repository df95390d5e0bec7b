#pragma once
// Movie decoding from a local file: video frames scaled to a requested size as 5-6-5 words,
// sound as 48 kHz float stereo for our mixer. Nothing but plain local files is ever opened.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veskan::platform {

class MovieDecoder {
 public:
  using AudioSink = std::function<void(const float* interleaved, int frames)>;

  virtual ~MovieDecoder() = default;
  virtual bool HasVideo() const = 0;
  // Decodes up to and including the next video frame (width x height words, row by row) and
  // returns its time in seconds; sound met on the way goes to `audio`. A film without
  // pictures returns each batch of sound with `pixels` empty. False at the end.
  virtual bool NextFrame(std::vector<uint16_t>& pixels, double& seconds, const AudioSink& audio) = 0;

  // Throws std::runtime_error with FFmpeg's reason when the file cannot be played.
  static std::unique_ptr<MovieDecoder> Open(const std::string& path, int width, int height);
};

}  // namespace veskan::platform

namespace veskan::platform {

// Writes a small MPEG-1 movie (moving colour bars, optionally a tone) for the demo and tests;
// with a width of 0 it holds only the tone, `frames` / `fps` seconds of it.
// Throws std::runtime_error when it cannot be written.
void WriteTestMovie(const std::string& path, int width, int height, int frames, int fps, bool withSound);

}  // namespace veskan::platform
