#pragma once
// Builds RIFF wave files: the demo's own sound effects and the test and fuzz fixtures.
#include <cstdint>
#include <string>
#include <vector>

namespace veskan {

// Chunks in the order they are added, each padded to an even size as RIFF asks.
class RiffBuilder {
 public:
  void Chunk(const std::string& id, const std::vector<uint8_t>& body, bool pad = true);
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint8_t> chunks_;
};

std::vector<uint8_t> FormatChunk(uint16_t tag, int channels, int rate, int byteRate, int blockAlign, int bits,
                                 const std::vector<uint8_t>& extra = {});

// Interleaved samples in -1..1 to PCM of 8, 16, 24 or 32 bits, or 32-bit float.
std::vector<uint8_t> PcmWave(const std::vector<float>& samples, int channels, int rate, int bits,
                             bool isFloat = false);
std::vector<uint8_t> MsAdpcmWave(const std::vector<int16_t>& samples, int channels, int rate, int blockAlign);
std::vector<uint8_t> ImaAdpcmWave(const std::vector<int16_t>& samples, int channels, int rate,
                                  int blockAlign);

}  // namespace veskan
