#pragma once
// The two compressed wave formats games ship, decoded (and, for our own demo files and tests,
// encoded) by us. Blocks decode to 16-bit samples, interleaved by channel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veskan {

struct MsAdpcmCoef {
  int16_t c1, c2;
};
// The seven predictor pairs every encoder writes.
const std::vector<MsAdpcmCoef>& StandardMsAdpcmCoefs();

// Frames in one full block of `blockAlign` bytes; 0 when the block cannot hold its header.
int MsAdpcmFramesPerBlock(int blockAlign, int channels);
int ImaAdpcmFramesPerBlock(int blockAlign, int channels);

// Decodes one block (possibly the short last block) and appends at most `maxFrames` frames.
// Returns false when the block is malformed (a header cut short, a predictor index outside
// the coefficient table).
bool DecodeMsAdpcmBlock(const uint8_t* block, size_t size, int channels,
                        const std::vector<MsAdpcmCoef>& coefs, int maxFrames, std::vector<int16_t>& out);
bool DecodeImaAdpcmBlock(const uint8_t* block, size_t size, int channels, int maxFrames,
                         std::vector<int16_t>& out);

// Encoders for generated files: interleaved 16-bit input, whole blocks out (the last padded).
std::vector<uint8_t> EncodeMsAdpcm(const std::vector<int16_t>& samples, int channels, int blockAlign);
std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, int channels, int blockAlign);

}  // namespace veskan
