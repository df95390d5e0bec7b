/*
 * Decodes and encodes blocks of MS and IMA ADPCM. A block's header seeds one MsState or ImaState
 * per channel, and each 4-bit code then goes through Step, which yields a sample and moves the
 * state on. The encoders run that same Step on each code they choose, so they predict from the
 * samples a decoder will have, not from the originals, and rounding errors do not pile up. The
 * decoders append to the caller's vector and stop at maxFrames.
 */
#include "audio/Adpcm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace veskan {
namespace {

// Factors for delta in 256ths, indexed by the raw nibble: 230 shrinks it to about 0.9, 768 triples
// it. The upper half stands for -8 to -1, so small magnitudes shrink at both ends of the table.
constexpr int kMsAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// Small magnitudes move one step down, large ones 2 to 8 up. The halves are equal because bit 8 is
// only the sign.
constexpr int kImaIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kImaStep[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }
// Low byte first; the cast makes values from 0x8000 up negative.
int16_t Read16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// One channel's state: s1 is the latest sample, s2 the one before it. Coefficients are in 256ths,
// so the default pair 256, 0 predicts that s1 repeats.
struct MsState {
  int coef1 = 256, coef2 = 0, delta = 16, s1 = 0, s2 = 0;
  // Returns the decoded sample and moves the state on.
  int16_t Step(int nibble) {
    int predicted = (s1 * coef1 + s2 * coef2) >> 8;
    // The nibble is a 4-bit two's complement number: 13 means -3. With the default pair, s1 = 100
    // and delta 16, it gives 100 - 48 = 52.
    int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    int16_t sample = Clamp16(predicted + signedNibble * delta);
    // s2 must take the old s1 before the new sample replaces it.
    s2 = s1;
    s1 = sample;
    // A run of large nibbles triples the step each time; hand-made files would overflow it.
    delta = std::clamp((kMsAdapt[nibble] * delta) >> 8, 16, std::numeric_limits<int>::max() / 768);
    return sample;
  }
};

struct ImaState {
  int predictor = 0, index = 0;
  // Bits 4, 2 and 1 add the whole, half and quarter step to a base of one eighth, and bit 8
  // subtracts the sum. At index 0 (step 7), nibble 5 adds 0 + 1 + 7 = 8 and moves the index to 4.
  int16_t Step(int nibble) {
    int step = kImaStep[index];
    int diff = step >> 3;
    if (nibble & 1) diff += step >> 2;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 4) diff += step;
    predictor = (nibble & 8) ? predictor - diff : predictor + diff;
    predictor = Clamp16(predictor);
    // Holds the index within the 89 entries of kImaStep for the next call.
    index = std::clamp(index + kImaIndex[nibble], 0, 88);
    return static_cast<int16_t>(predictor);
  }
};

}  // namespace

const std::vector<MsAdpcmCoef>& StandardMsAdpcmCoefs() {
  static const std::vector<MsAdpcmCoef> coefs = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                 {240, 0}, {460, -208}, {392, -232}};
  return coefs;
}

// The header takes 7 bytes a channel and already holds two samples, hence the + 2. A mono block of
// 256 bytes has 249 * 2 + 2 = 500 frames.
int MsAdpcmFramesPerBlock(int blockAlign, int channels) {
  if (channels < 1 || blockAlign < 7 * channels) return 0;
  return (blockAlign - 7 * channels) * 2 / channels + 2;
}

// The header takes 4 bytes a channel and holds one sample: a mono block of 256 bytes has 252 * 2 +
// 1 = 505 frames.
int ImaAdpcmFramesPerBlock(int blockAlign, int channels) {
  if (channels < 1 || blockAlign < 4 * channels) return 0;
  return (blockAlign - 4 * channels) * 2 / channels + 1;
}

bool DecodeMsAdpcmBlock(const uint8_t* block, size_t size, int channels,
                        const std::vector<MsAdpcmCoef>& coefs, int maxFrames, std::vector<int16_t>& out) {
  size_t header = static_cast<size_t>(7 * channels);
  if (channels < 1 || channels > 2 || size < header || maxFrames <= 0) return false;
  MsState state[2];
  for (int c = 0; c < channels; ++c) {
    int predictor = block[c];
    // The table index comes from the block, so it is checked before use. Each false return
    // precedes the first append, so a refused block leaves out as it was.
    if (predictor >= static_cast<int>(coefs.size())) return false;
    state[c].coef1 = coefs[predictor].c1;
    state[c].coef2 = coefs[predictor].c2;
    // Header fields are grouped by kind, not by channel. In stereo the deltas are at bytes 2 and
    // 4, the s1 values at 6 and 8, the s2 values at 10 and 12.
    state[c].delta = Read16(block + channels + 2 * c);
    state[c].s1 = Read16(block + 3 * channels + 2 * c);
    state[c].s2 = Read16(block + 5 * channels + 2 * c);
  }
  // The header's two samples come out oldest first.
  int frames = 0;
  for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].s2));
  if (++frames >= maxFrames) return true;
  for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].s1));
  if (++frames >= maxFrames) return true;
  // Nibbles, high first, alternate between the channels of a stereo block.
  int channel = 0;
  for (size_t i = header; i < size && frames < maxFrames; ++i) {
    for (int nibble : {block[i] >> 4, block[i] & 0x0F}) {
      out.push_back(state[channel].Step(nibble));
      if (++channel == channels) {
        channel = 0;
        // A mono byte holds two frames, so the limit must be tested between its nibbles too.
        if (++frames >= maxFrames) break;
      }
    }
  }
  return true;
}

bool DecodeImaAdpcmBlock(const uint8_t* block, size_t size, int channels, int maxFrames,
                         std::vector<int16_t>& out) {
  size_t header = static_cast<size_t>(4 * channels);
  if (channels < 1 || channels > 2 || size < header || maxFrames <= 0) return false;
  ImaState state[2];
  for (int c = 0; c < channels; ++c) {
    state[c].predictor = Read16(block + 4 * c);
    // The index is used on kImaStep before Step first clamps it, so a byte above 88 must be cut
    // down here.
    state[c].index = std::clamp<int>(block[4 * c + 2], 0, 88);
    // The header's predictor is itself the first sample, which is why the frame count starts at 1.
    out.push_back(static_cast<int16_t>(state[c].predictor));
  }
  int frames = 1;
  // After the header each channel has runs of 4 bytes (8 samples, low nibble first), the
  // channels' runs taking turns.
  size_t groups = (size - header) / (4 * static_cast<size_t>(channels));
  // Channels alternate every 4 bytes in the block but every sample in the output, so each group is
  // decoded per channel first and interleaved afterwards.
  std::vector<int16_t> run[2];
  for (size_t g = 0; g < groups && frames < maxFrames; ++g) {
    for (int c = 0; c < channels; ++c) {
      run[c].clear();
      // In stereo, group 1 of channel 1 starts (1 * 2 + 1) * 4 = 12 bytes after the header.
      const uint8_t* p = block + header + (g * channels + static_cast<size_t>(c)) * 4;
      for (int b = 0; b < 4; ++b) {
        run[c].push_back(state[c].Step(p[b] & 0x0F));
        run[c].push_back(state[c].Step(p[b] >> 4));
      }
    }
    for (int k = 0; k < 8 && frames < maxFrames; ++k, ++frames)
      for (int c = 0; c < channels; ++c) out.push_back(run[c][static_cast<size_t>(k)]);
  }
  return true;
}

std::vector<uint8_t> EncodeMsAdpcm(const std::vector<int16_t>& samples, int channels, int blockAlign) {
  std::vector<uint8_t> out;
  int perBlock = MsAdpcmFramesPerBlock(blockAlign, channels);
  // Also stops a channel count below 1 before the division that follows.
  if (perBlock < 2) return out;
  size_t frames = samples.size() / static_cast<size_t>(channels);
  // Frames past the end read as silence, which fills up the last block.
  auto at = [&](size_t frame, int c) -> int {
    return frame < frames ? samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] : 0;
  };
  for (size_t start = 0; start < frames; start += static_cast<size_t>(perBlock)) {
    size_t blockStart = out.size();
    MsState state[2];
    // Predictor 0 (plain first order) keeps the encoder simple; every decoder takes it.
    for (int c = 0; c < channels; ++c) out.push_back(0);
    // 16 is the delta a fresh MsState starts with, and predictor 0 is its default pair, so header
    // and state agree without being set.
    for (int c = 0; c < channels; ++c) Put16(out, 16);
    // The second frame is written before the first, because the decoder reads s1 ahead of s2.
    for (int c = 0; c < channels; ++c) Put16(out, at(start + 1, c));
    for (int c = 0; c < channels; ++c) Put16(out, at(start, c));
    for (int c = 0; c < channels; ++c) {
      state[c].s1 = at(start + 1, c);
      state[c].s2 = at(start, c);
    }
    int pending = -1;
    for (size_t f = 2; f < static_cast<size_t>(perBlock); ++f) {
      for (int c = 0; c < channels; ++c) {
        int predicted = (state[c].s1 * state[c].coef1 + state[c].s2 * state[c].coef2) >> 8;
        int error = at(start + f, c) - predicted;
        int q = static_cast<int>(std::lround(static_cast<double>(error) / state[c].delta));
        // The mask turns a negative code into its nibble: an error of -50 at delta 16 rounds to -3
        // and is stored as 13.
        int nibble = std::clamp(q, -8, 7) & 0x0F;
        state[c].Step(nibble);
        if (pending < 0) {
          // The first nibble of a pair waits here for the high half of the byte. In stereo the
          // pair is one frame, in mono two frames in a row.
          pending = nibble;
        } else {
          out.push_back(static_cast<uint8_t>((pending << 4) | nibble));
          pending = -1;
        }
      }
    }
    if (pending >= 0) out.push_back(static_cast<uint8_t>(pending << 4));
    out.resize(blockStart + static_cast<size_t>(blockAlign), 0);
  }
  return out;
}

std::vector<uint8_t> EncodeImaAdpcm(const std::vector<int16_t>& samples, int channels, int blockAlign) {
  std::vector<uint8_t> out;
  int perBlock = ImaAdpcmFramesPerBlock(blockAlign, channels);
  if (perBlock < 1) return out;
  size_t frames = samples.size() / static_cast<size_t>(channels);
  auto at = [&](size_t frame, int c) -> int {
    return frame < frames ? samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] : 0;
  };
  // Declared outside the loop so that the step index carries over from block to block; the
  // predictor is set anew for each one.
  ImaState state[2];
  for (size_t start = 0; start < frames; start += static_cast<size_t>(perBlock)) {
    size_t blockStart = out.size();
    for (int c = 0; c < channels; ++c) {
      state[c].predictor = at(start, c);
      Put16(out, state[c].predictor);
      out.push_back(static_cast<uint8_t>(state[c].index));
      out.push_back(0);
    }
    // Undoes ImaState::Step by taking off the whole, half and quarter step in turn. For a
    // difference of 10 at step 7, bit 4 leaves 3 and bit 2 leaves 0, giving nibble 6, which Step
    // turns back into 3 + 7 = 10.
    auto encode = [&](ImaState& s, int sample) {
      int step = kImaStep[s.index];
      int diff = sample - s.predictor;
      int nibble = 0;
      if (diff < 0) {
        nibble = 8;
        diff = -diff;
      }
      if (diff >= step) {
        nibble |= 4;
        diff -= step;
      }
      if (diff >= step >> 1) {
        nibble |= 2;
        diff -= step >> 1;
      }
      if (diff >= step >> 2) nibble |= 1;
      s.Step(nibble);
      return nibble;
    };
    for (size_t f = 1; f < static_cast<size_t>(perBlock); f += 8) {
      for (int c = 0; c < channels; ++c) {
        for (int b = 0; b < 4; ++b) {
          // The low nibble is the earlier sample and must be encoded first, as each call moves the
          // state the next one starts from.
          int lo = encode(state[c], at(start + f + 2 * static_cast<size_t>(b), c));
          int hi = encode(state[c], at(start + f + 2 * static_cast<size_t>(b) + 1, c));
          out.push_back(static_cast<uint8_t>(lo | (hi << 4)));
        }
      }
    }
    out.resize(blockStart + static_cast<size_t>(blockAlign), 0);
  }
  return out;
}

}  // namespace veskan
