/*
 * Turns samples into the bytes of a complete wave file in memory. Each wave function encodes its
 * samples into a data body, describes them with a format chunk, and hands both to a builder. The
 * builder appends chunks to one buffer and puts the outer header in front only when the bytes are
 * asked for, since the total size is not known sooner. The format chunk goes in before the data,
 * so a reader knows the layout first.
 */
#include "audio/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/Adpcm.h"
#include "audio/RiffWave.h"

namespace veskan {
namespace {

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  // Low byte first, as RIFF stores numbers; `bytes` must not exceed 4, or the shift passes the
  // width of `v`.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void RiffBuilder::Chunk(const std::string& id, const std::vector<uint8_t>& body, bool pad) {
  // `id` must hold at least four characters; further ones are dropped.
  chunks_.insert(chunks_.end(), id.begin(), id.begin() + 4);
  // The size leaves out the pad byte: a 3-byte body is stored as size 3 but takes 4 bytes.
  Put(chunks_, static_cast<uint32_t>(body.size()), 4);
  chunks_.insert(chunks_.end(), body.begin(), body.end());
  if (pad && (body.size() & 1)) chunks_.push_back(0);
}

std::vector<uint8_t> RiffBuilder::Bytes() const {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The 4 counts the WAVE tag; the RIFF tag and this field are not included.
  Put(out, static_cast<uint32_t>(chunks_.size() + 4), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), chunks_.begin(), chunks_.end());
  return out;
}

std::vector<uint8_t> FormatChunk(uint16_t tag, int channels, int rate, int byteRate, int blockAlign, int bits,
                                 const std::vector<uint8_t>& extra) {
  std::vector<uint8_t> f;
  Put(f, tag, 2);
  Put(f, static_cast<uint32_t>(channels), 2);
  Put(f, static_cast<uint32_t>(rate), 4);
  Put(f, static_cast<uint32_t>(byteRate), 4);
  Put(f, static_cast<uint32_t>(blockAlign), 2);
  Put(f, static_cast<uint32_t>(bits), 2);
  // Plain PCM without extras stays at 16 bytes; other tags get the extra-size field even when it
  // is 0, making 18.
  if (!extra.empty() || tag != kWaveTagPcm) {
    Put(f, static_cast<uint32_t>(extra.size()), 2);
    f.insert(f.end(), extra.begin(), extra.end());
  }
  return f;
}

std::vector<uint8_t> PcmWave(const std::vector<float>& samples, int channels, int rate, int bits,
                             bool isFloat) {
  int bytes = bits / 8;
  std::vector<uint8_t> data;
  data.reserve(samples.size() * static_cast<size_t>(bytes));
  for (float s : samples) {
    double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
    if (isFloat) {
      float f = static_cast<float>(v);
      uint32_t u;
      std::memcpy(&u, &f, 4);
      Put(data, u, 4);
    } else if (bytes == 1) {
      // 8-bit samples are unsigned around 128: -1 gives 1, 0 gives 128, 1 gives 255.
      data.push_back(static_cast<uint8_t>(std::lround(v * 127.0) + 128));
    } else {
      // At 16 bits the scale is 32767, so -1 becomes -32767 and both signs stay symmetric.
      double scale = std::ldexp(1.0, bits - 1) - 1.0;
      Put(data, static_cast<uint32_t>(static_cast<int64_t>(std::llround(v * scale))), bytes);
    }
  }
  int align = channels * bytes;
  RiffBuilder riff;
  riff.Chunk("fmt ",
             FormatChunk(isFloat ? kWaveTagFloat : kWaveTagPcm, channels, rate, rate * align, align, bits));
  riff.Chunk("data", data);
  return riff.Bytes();
}

std::vector<uint8_t> MsAdpcmWave(const std::vector<int16_t>& samples, int channels, int rate,
                                 int blockAlign) {
  int perBlock = MsAdpcmFramesPerBlock(blockAlign, channels);
  std::vector<uint8_t> extra;
  Put(extra, static_cast<uint32_t>(perBlock), 2);
  const auto& coefs = StandardMsAdpcmCoefs();
  Put(extra, static_cast<uint32_t>(coefs.size()), 2);
  for (const auto& c : coefs) {
    Put(extra, static_cast<uint16_t>(c.c1), 2);
    Put(extra, static_cast<uint16_t>(c.c2), 2);
  }
  RiffBuilder riff;
  // Multiplying first keeps the precision: 22050 * 512 / 1012 gives 11155, while 512 / 1012 alone
  // would be 0.
  int byteRate = perBlock > 0 ? rate * blockAlign / perBlock : 0;
  riff.Chunk("fmt ", FormatChunk(kWaveTagMsAdpcm, channels, rate, byteRate, blockAlign, 4, extra));
  riff.Chunk("data", EncodeMsAdpcm(samples, channels, blockAlign));
  return riff.Bytes();
}

std::vector<uint8_t> ImaAdpcmWave(const std::vector<int16_t>& samples, int channels, int rate,
                                  int blockAlign) {
  int perBlock = ImaAdpcmFramesPerBlock(blockAlign, channels);
  std::vector<uint8_t> extra;
  Put(extra, static_cast<uint32_t>(perBlock), 2);
  RiffBuilder riff;
  int byteRate = perBlock > 0 ? rate * blockAlign / perBlock : 0;
  riff.Chunk("fmt ", FormatChunk(kWaveTagImaAdpcm, channels, rate, byteRate, blockAlign, 4, extra));
  riff.Chunk("data", EncodeImaAdpcm(samples, channels, blockAlign));
  return riff.Bytes();
}

}  // namespace veskan
