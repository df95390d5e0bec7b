#pragma once
// RIFF wave files: PCM of 8 to 32 bits, 32-bit float, MS-ADPCM and IMA-ADPCM, decoded to
// float samples at the file's own rate.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"

namespace veskan {

class InvalidWaveFile : public GameError {
 public:
  InvalidWaveFile() : GameError("Invalid wave file") {}
};

enum : uint16_t {
  kWaveTagPcm = 1,
  kWaveTagMsAdpcm = 2,
  kWaveTagFloat = 3,
  kWaveTagImaAdpcm = 0x11,
  kWaveTagExtensible = 0xFFFE,
};

struct PcmData {
  int rate = 0;
  int channels = 0;            // 1 or 2 (more are cut to the first two)
  std::vector<float> samples;  // interleaved
  uint16_t sourceTag = 0;      // format of the file, for the log
  int sourceBits = 0;
  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Throws InvalidWaveFile for anything that is not a wave file we can play.
PcmData DecodeWave(const uint8_t* data, size_t size);
// Also throws InvalidWaveFile when the file cannot be read.
PcmData LoadWaveFile(const std::string& path);

}  // namespace veskan
