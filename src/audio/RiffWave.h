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

// Where the samples of a plain PCM or float wave file are and how they are stored, read from the
// file's first bytes, so that the rest can be read and decoded in pieces.
struct PcmLayout {
  int rate = 0;
  int channels = 0;        // kept: at most two
  int storedChannels = 0;  // in the file
  uint16_t tag = 0;
  int bits = 0;
  int sampleBytes = 0;
  size_t stride = 0;  // bytes per frame in the file
  size_t dataOffset = 0;
  size_t frames = 0;
};
// False when the head is not such a file or does not reach its samples (compressed formats,
// a header longer than `headSize`): the file is then decoded whole.
bool ReadPcmLayout(const uint8_t* head, size_t headSize, uint64_t fileSize, PcmLayout& layout);
// Decodes `count` whole frames of the file's bytes into `out` (count x channels floats), as
// DecodeWave does.
void DecodePcmFrames(const PcmLayout& layout, const uint8_t* frames, size_t count, float* out);

}  // namespace veskan
