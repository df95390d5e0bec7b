#include "audio/RiffWave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/Adpcm.h"
#include "base/DataFile.h"
#include "base/Log.h"

namespace veskan {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool LooksLikeChunkId(const uint8_t* p, const uint8_t* end) {
  if (end - p < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (p[i] < 0x20 || p[i] > 0x7E) return false;
  return true;
}

struct Format {
  uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<MsAdpcmCoef> coefs;
};

Format ReadFormat(const uint8_t* p, size_t size) {
  if (size < 14) throw InvalidWaveFile();
  Format f;
  f.tag = Le16(p);
  f.channels = Le16(p + 2);
  f.rate = Le32(p + 4);
  // The average byte rate (p + 8) is not needed: positions come from frames and the rate, so a
  // file that leaves it 0 still plays.
  f.blockAlign = Le16(p + 12);
  f.bits = size >= 16 ? Le16(p + 14) : 8;
  size_t extra = size >= 18 ? std::min<size_t>(Le16(p + 16), size - 18) : 0;
  const uint8_t* ext = p + 18;
  if (f.tag == kWaveTagExtensible) {
    if (extra < 22) throw InvalidWaveFile();
    f.tag = Le16(ext + 6);  // the first two bytes of the sub-format GUID are the plain tag
  }
  if (f.tag == kWaveTagMsAdpcm) {
    // Coefficients as the file gives them, never more than the format chunk holds.
    if (extra >= 4) {
      size_t count = std::min<size_t>(Le16(ext + 2), (extra - 4) / 4);
      for (size_t i = 0; i < count; ++i)
        f.coefs.push_back(
            {static_cast<int16_t>(Le16(ext + 4 + 4 * i)), static_cast<int16_t>(Le16(ext + 6 + 4 * i))});
    }
    if (f.coefs.size() < StandardMsAdpcmCoefs().size()) f.coefs = StandardMsAdpcmCoefs();
  }
  return f;
}

float ClampSample(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::clamp(v, -1.0f, 1.0f);
}

bool PcmShapeOf(const Format& f, int& bytes, size_t& stride) {
  bytes = (f.bits + 7) / 8;
  const bool isFloat = f.tag == kWaveTagFloat;
  if (isFloat ? (f.bits != 32 && f.bits != 64) : (bytes < 1 || bytes > 4)) return false;
  const size_t frameBytes = static_cast<size_t>(bytes) * f.channels;
  // Some writers leave the block align 0 or too small; the sample size decides then.
  stride = f.blockAlign >= frameBytes ? f.blockAlign : frameBytes;
  return true;
}

void DecodePcmRun(bool isFloat, int bytes, int channels, size_t stride, const uint8_t* data, size_t frames,
                  float* dst) {
  const int keep = std::min<int>(channels, 2);
  if (!isFloat && bytes == 2) {
    // The common music format, taken straight: a 16-bit sample over 32768 is exactly what the
    // general path below gives, in a fraction of the time a long piece of music would take.
    for (size_t i = 0; i < frames; ++i) {
      const uint8_t* frame = data + i * stride;
      for (int c = 0; c < keep; ++c) {
        const auto v = static_cast<int16_t>(frame[2 * c] | (frame[2 * c + 1] << 8));
        *dst++ = static_cast<float>(v) / 32768.0f;
      }
    }
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = data + i * stride;
    for (int c = 0; c < keep; ++c) {
      const uint8_t* s = frame + static_cast<size_t>(c) * bytes;
      float v = 0;
      if (isFloat && bytes == 4) {
        float x;
        std::memcpy(&x, s, 4);
        v = x;
      } else if (isFloat) {
        double x;
        std::memcpy(&x, s, 8);
        v = static_cast<float>(x);
      } else if (bytes == 1) {
        v = (static_cast<int>(s[0]) - 128) / 128.0f;
      } else {
        // Left-align the sample in 32 bits so that every width scales alike.
        uint32_t u = 0;
        for (int b = 0; b < bytes; ++b) u |= static_cast<uint32_t>(s[b]) << (8 * (4 - bytes + b));
        v = static_cast<float>(static_cast<int32_t>(u) / 2147483648.0);
      }
      *dst++ = ClampSample(v);
    }
  }
}

void DecodePcm(const Format& f, const uint8_t* data, size_t size, PcmData& out) {
  int bytes = 0;
  size_t stride = 0;
  if (!PcmShapeOf(f, bytes, stride)) throw InvalidWaveFile();
  const size_t frames = size / stride;
  out.samples.resize(frames * static_cast<size_t>(std::min<int>(f.channels, 2)));
  DecodePcmRun(f.tag == kWaveTagFloat, bytes, f.channels, stride, data, frames, out.samples.data());
}

void DecodeAdpcm(const Format& f, const uint8_t* data, size_t size, PcmData& out) {
  if (f.channels > 2 || f.blockAlign == 0) throw InvalidWaveFile();
  bool ms = f.tag == kWaveTagMsAdpcm;
  int perBlock =
      ms ? MsAdpcmFramesPerBlock(f.blockAlign, f.channels) : ImaAdpcmFramesPerBlock(f.blockAlign, f.channels);
  if (perBlock <= 0) throw InvalidWaveFile();
  std::vector<int16_t> pcm;
  pcm.reserve((size / f.blockAlign + 1) * static_cast<size_t>(perBlock) * f.channels);
  for (size_t offset = 0; offset < size; offset += f.blockAlign) {
    size_t n = std::min<size_t>(f.blockAlign, size - offset);
    // A short last block holds as many frames as its bytes allow.
    bool ok = ms ? DecodeMsAdpcmBlock(data + offset, n, f.channels, f.coefs, perBlock, pcm)
                 : DecodeImaAdpcmBlock(data + offset, n, f.channels, perBlock, pcm);
    if (!ok) {
      if (offset + n < size) throw InvalidWaveFile();
      break;  // a cut-off last header only loses that block
    }
  }
  out.samples.resize(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) out.samples[i] = pcm[i] / 32768.0f;
}

// The format and the samples' place; `fileSize` may exceed `size` when only the file's first
// bytes are given, and the samples then reach to where the file ends.
struct Chunks {
  Format format;
  size_t dataOffset = 0, dataBytes = 0;
};

Chunks FindChunks(const uint8_t* data, size_t size, uint64_t fileSize) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    throw InvalidWaveFile();
  const uint8_t* end = data + size;
  const uint8_t* p = data + 12;
  const uint8_t* fmt = nullptr;
  size_t fmtSize = 0;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;
  while (end - p >= 8 && (!fmt || !samples)) {
    uint32_t chunkSize = Le32(p + 4);
    const uint8_t* body = p + 8;
    size_t available = static_cast<size_t>(end - body);
    if (std::memcmp(p, "data", 4) == 0 && !samples) {
      samples = body;
      sampleBytes = chunkSize;
      const uint64_t inFile = fileSize - static_cast<uint64_t>(body - data);
      if (chunkSize > inFile) {
        // Streaming writers leave the size open or too large; the samples that are there play.
        Log::Lenient("wave-data-size", "wave data chunk is longer than the file; the file is cut short");
        sampleBytes = static_cast<size_t>(inFile);
      }
    } else if (std::memcmp(p, "fmt ", 4) == 0 && !fmt) {
      if (chunkSize > available) throw InvalidWaveFile();
      fmt = body;
      fmtSize = chunkSize;
    }
    if (chunkSize > available) break;
    // Chunks of odd size are followed by a pad byte; some writers forget it, so the padded
    // position is taken only when a chunk id is found there.
    const uint8_t* next = body + chunkSize;
    if ((chunkSize & 1) && next < end && (LooksLikeChunkId(next + 1, end) || !LooksLikeChunkId(next, end)))
      ++next;
    p = next;
  }
  if (!fmt || !samples) throw InvalidWaveFile();
  Chunks chunks;
  chunks.format = ReadFormat(fmt, fmtSize);
  const Format& f = chunks.format;
  if (f.channels == 0 || f.rate == 0 || f.rate > 1'000'000) throw InvalidWaveFile();
  chunks.dataOffset = static_cast<size_t>(samples - data);
  chunks.dataBytes = sampleBytes;
  return chunks;
}

}  // namespace

PcmData DecodeWave(const uint8_t* data, size_t size) {
  const Chunks chunks = FindChunks(data, size, size);
  const Format& f = chunks.format;
  const uint8_t* samples = data + chunks.dataOffset;
  const size_t sampleBytes = chunks.dataBytes;
  PcmData out;
  out.rate = static_cast<int>(f.rate);
  out.sourceTag = f.tag;
  out.sourceBits = f.bits;
  switch (f.tag) {
    case kWaveTagPcm:
    case kWaveTagFloat:
      DecodePcm(f, samples, sampleBytes, out);
      out.channels = std::min<int>(f.channels, 2);
      break;
    case kWaveTagMsAdpcm:
    case kWaveTagImaAdpcm:
      DecodeAdpcm(f, samples, sampleBytes, out);
      out.channels = f.channels;
      break;
    default:
      throw InvalidWaveFile();
  }
  return out;
}

bool ReadPcmLayout(const uint8_t* head, size_t headSize, uint64_t fileSize, PcmLayout& layout) {
  Chunks chunks;
  try {
    chunks = FindChunks(head, headSize, fileSize);
  } catch (const InvalidWaveFile&) {
    return false;
  }
  const Format& f = chunks.format;
  if (f.tag != kWaveTagPcm && f.tag != kWaveTagFloat) return false;
  int bytes = 0;
  size_t stride = 0;
  if (!PcmShapeOf(f, bytes, stride)) return false;
  layout.rate = static_cast<int>(f.rate);
  layout.storedChannels = f.channels;
  layout.channels = std::min<int>(f.channels, 2);
  layout.tag = f.tag;
  layout.bits = f.bits;
  layout.sampleBytes = bytes;
  layout.stride = stride;
  layout.dataOffset = chunks.dataOffset;
  layout.frames = chunks.dataBytes / stride;
  return layout.frames > 0;
}

void DecodePcmFrames(const PcmLayout& layout, const uint8_t* frames, size_t count, float* out) {
  DecodePcmRun(layout.tag == kWaveTagFloat, layout.sampleBytes, layout.storedChannels, layout.stride, frames,
               count, out);
}

PcmData LoadWaveFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kSoundFileLimit) throw InvalidWaveFile();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InvalidWaveFile();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return DecodeWave(bytes.data(), bytes.size());
}

}  // namespace veskan
