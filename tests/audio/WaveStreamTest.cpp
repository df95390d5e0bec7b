// Long wave songs decoded in pieces while they play: what the mixer hears is what the whole
// file decoded at once gives, and files the stream cannot take are left to the whole decode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/WavePlayer.h"
#include "audio/WaveStream.h"

namespace veskan::test {
namespace {

namespace fs = std::filesystem;

void Put16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v & 0xFFFF));
  Put16(s, uint16_t(v >> 16));
}

// A RIFF wave file: a LIST chunk before the format, as editors write, then `frames` of a
// changing 16-bit pattern. `claimed` overstates the data chunk when given.
std::string WaveFile(uint16_t tag, int channels, int bits, uint32_t frames, uint32_t claimed = 0) {
  const uint16_t block = uint16_t(channels * bits / 8);
  std::string data;
  uint32_t seed = 11;
  for (uint32_t i = 0; i < frames * block; ++i) {
    seed = seed * 1103515245u + 12345u;
    data.push_back(char(seed >> 24));
  }
  std::string body = "WAVELIST";
  Put32(body, 5);
  body += "INFOx";
  body.push_back('\0');  // the pad byte of the odd chunk
  body += "fmt ";
  Put32(body, 16);
  Put16(body, tag);
  Put16(body, uint16_t(channels));
  Put32(body, 22050);
  Put32(body, 22050u * block);
  Put16(body, block);
  Put16(body, uint16_t(bits));
  body += "data";
  Put32(body, claimed ? claimed : uint32_t(data.size()));
  body += data;
  std::string file = "RIFF";
  Put32(file, uint32_t(body.size()));
  return file + body;
}

fs::path Written(const std::string& name, const std::string& bytes) {
  const fs::path path =
      fs::temp_directory_path() / ("veskan-wave-stream-" + std::to_string(getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<float> Play(WaveBuffer& buffer, AudioClock& clock, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  buffer.Play(80, 130, 35, true);
  for (int done = 0; done < frames; done += kMixBlock) {
    clock.Advance();
    buffer.Update();
    buffer.Mix(out.data() + 2 * done, std::min(kMixBlock, frames - done));
  }
  return out;
}

TEST(WaveStream, SoundsAsTheWholeDecodeAcrossPiecesAndTheLoop) {
  struct Case {
    const char* name;
    uint16_t tag;
    int channels, bits;
    uint32_t frames, claimed;
  } cases[] = {
      {"16-bit stereo", 1, 2, 16, 300000, 0},
      {"24-bit mono", 1, 1, 24, 400000, 0},
      {"8-bit stereo, data chunk longer than the file", 1, 2, 8, 600000, 0x7FFFFFF0},
  };
  for (const Case& c : cases) {
    const std::string bytes = WaveFile(c.tag, c.channels, c.bits, c.frames, c.claimed);
    const fs::path path = Written("song.wav", bytes);
    std::shared_ptr<WaveStream> stream = WaveStream::Open(path.string());
    ASSERT_TRUE(stream) << c.name;
    const PcmData whole = DecodeWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(stream->Pcm()->Frames(), whole.Frames()) << c.name;

    AudioClock clockA, clockB;
    WaveBuffer streamed(clockA), decoded(clockB);
    streamed.LoadStream(stream, path.string());
    decoded.LoadDecoded(std::make_shared<const PcmData>(whole), path.string());
    stream.reset();  // the buffer keeps it
    // Past the song's end at 130 % tempo, so that the loop runs over decoded samples too.
    const int frames = static_cast<int>(whole.Frames() * 48000 / 22050 / 1.3) + 20000;
    EXPECT_EQ(Play(streamed, clockA, frames), Play(decoded, clockB, frames)) << c.name;
    fs::remove(path);
  }
}

TEST(WaveStream, FilesItCannotTakeAreLeftToTheWholeDecode) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"short", WaveFile(1, 2, 16, 20000)},
      {"compressed", WaveFile(2, 2, 16, 300000)},
      {"not a wave", std::string(1 << 20, 'M')},
      {"only a header", WaveFile(1, 2, 16, 300000).substr(0, 40) + std::string(1 << 20, '\0')},
  };
  for (const Case& c : cases) {
    const fs::path path = Written("other.wav", c.bytes);
    EXPECT_FALSE(WaveStream::Open(path.string())) << c.name;
    fs::remove(path);
  }
  EXPECT_FALSE(WaveStream::Open("/nonexistent/song.wav"));
}

}  // namespace
}  // namespace veskan::test
