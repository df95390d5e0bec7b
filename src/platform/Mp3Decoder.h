#pragma once
// MP3 decoding from memory: stereo float frames at the file's own rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veskan::platform {

class Mp3Decoder {
 public:
  virtual ~Mp3Decoder() = default;
  virtual int Rate() const = 0;
  // Decodes up to `frames` interleaved stereo frames; 0 at the end of the stream.
  virtual int Read(float* interleaved, int frames) = 0;
  virtual void Rewind() = 0;

  // Throws std::runtime_error when the data is not a playable MP3 stream.
  static std::unique_ptr<Mp3Decoder> FromMemory(std::vector<uint8_t> data);
  static std::unique_ptr<Mp3Decoder> FromFile(const std::string& path);
};

}  // namespace veskan::platform

namespace veskan::platform {

// Encodes interleaved stereo float samples as an MPEG audio stream that Mp3Decoder plays (our
// own demo music and test files; nothing else in the program encodes). Throws
// std::runtime_error when no encoder is available.
std::vector<uint8_t> EncodeMp3(const std::vector<float>& stereo, int rate);

}  // namespace veskan::platform
