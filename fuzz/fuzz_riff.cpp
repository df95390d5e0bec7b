// RIFF wave reader and ADPCM decoders: any bytes give "Invalid wave file" or samples that play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "audio/Adpcm.h"
#include "audio/RiffWave.h"
#include "audio/WavePlayer.h"
#include "audio/WaveWriter.h"
#include "base/Log.h"

namespace {

std::string AsString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Builds an interleaved sawtooth of frames * channels samples that rises by 997 and wraps at
// 20000, so values stay within -10000..9999 and fit int16_t. Sample 20 is 19940 - 10000 = 9940,
// and sample 21 wraps to 937 - 10000 = -9063, a steep jump for an ADPCM encoder.
std::vector<int16_t> Tone(int frames, int channels) {
  std::vector<int16_t> v;
  for (int i = 0; i < frames * channels; ++i) v.push_back(static_cast<int16_t>((i * 997) % 20000 - 10000));
  return v;
}

}  // namespace

std::vector<std::string> VeskanFuzzSeeds() {
  using namespace veskan;
  std::vector<float> pcm;
  // A ramp from -0.5 to 0.4375 that repeats every 16 samples.
  for (int i = 0; i < 64; ++i) pcm.push_back(static_cast<float>((i % 16) / 16.0 - 0.5));
  std::vector<std::string> seeds = {
      AsString(PcmWave(pcm, 1, 22050, 8)),
      AsString(PcmWave(pcm, 2, 44100, 16)),
      AsString(PcmWave(pcm, 2, 96000, 24)),
      AsString(PcmWave(pcm, 1, 48000, 32, true)),
      AsString(MsAdpcmWave(Tone(600, 1), 1, 22050, 256)),
      AsString(MsAdpcmWave(Tone(300, 2), 2, 22050, 256)),
      AsString(ImaAdpcmWave(Tone(600, 1), 1, 22050, 256)),
      AsString(ImaAdpcmWave(Tone(300, 2), 2, 22050, 512)),
  };
  // Both the LIST and data chunks have an odd length, and LIST comes before the format. The 5 data
  // bytes leave one over after two 16-bit samples.
  RiffBuilder odd;
  odd.Chunk("LIST", {'I', 'N', 'F', 'O', 'x'});
  odd.Chunk("fmt ", FormatChunk(kWaveTagPcm, 1, 8000, 0, 2, 16));
  odd.Chunk("data", {1, 2, 3, 4, 5});
  seeds.push_back(AsString(odd.Bytes()));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace veskan;
  Log::SetQuiet(true);
  // The block decoders on their own, as a file's last block may hand them anything.
  if (size > 1) {
    std::vector<int16_t> out;
    // The low bit of the first byte picks one or two channels, and the block starts at the byte
    // after it. This is why size must be at least 2.
    int channels = 1 + (data[0] & 1);
    DecodeMsAdpcmBlock(data + 1, size - 1, channels, StandardMsAdpcmCoefs(), 4096, out);
    // Emptied so that the second decoder does not append to the first one's samples.
    out.clear();
    DecodeImaAdpcmBlock(data + 1, size - 1, channels, 4096, out);
  }
  std::shared_ptr<const PcmData> pcm;
  try {
    pcm = std::make_shared<const PcmData>(DecodeWave(data, size));
  } catch (const InvalidWaveFile&) {
    return 0;
  } catch (const GameError&) {
    return 0;  // strict mode turns a lenient read into an error
  }
  AudioClock clock;
  WaveBuffer buffer(clock);
  try {
    // A wave that decoded can still be refused here, which is an accepted result too.
    buffer.LoadDecoded(pcm, "fuzz");
  } catch (const InvalidWaveFile&) {
    return 0;
  }
  // The arguments come from size alone, so an input replays identically. A size of 12345 gives
  // 2346, 23 and false.
  buffer.Play(100, static_cast<int32_t>(1 + size % 10000), static_cast<int32_t>(size % 101), size % 2 == 0);
  // Holds two floats for each of the kMixBlock frames asked of Mix below.
  std::vector<float> mix(2 * kMixBlock);
  for (int ms = 0; ms < 50; ++ms) {
    clock.Advance();
    buffer.Update();
    buffer.Mix(mix.data(), kMixBlock);
  }
  return 0;
}
