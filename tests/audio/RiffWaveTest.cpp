// Reading wave files: every sample format and layout games ship, and the malformed files that
// must give a clear error instead of a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "audio/Adpcm.h"
#include "audio/RiffWave.h"
#include "audio/WaveWriter.h"
#include "base/Log.h"

namespace veskan::test {
namespace {

// Builds small wave files in memory, passes them to DecodeWave and checks the samples, rate,
// channels and frame count that come back, or the exception. The sine made here feeds the PCM
// round trips, its second channel inverted so that swapped channels show up. The table of file
// layouts shares one 16-bit format chunk and four samples, so a row differs only in the detail it
// names. The ADPCM tests encode a tone or silence first and mostly compare frame counts, because
// that coding is lossy.
std::vector<float> Ramp(int frames, int channels) {
  std::vector<float> v;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) v.push_back((c ? -0.5f : 0.5f) * std::sin(i * 0.3f));
  return v;
}

TEST(RiffWave, DecodesEveryPcmLayout) {
  struct Case {
    int bits;
    bool isFloat;
    int channels;
    int rate;
    // Largest error allowed for one sample, a little above one step of the format: 8 bits step by
    // 1/128 = 0.0078 against 0.01 here, 16 bits by about 0.00003 against 0.0001.
    float tolerance;
  } cases[] = {
      {8, false, 1, 22050, 1.0f / 100}, {16, false, 1, 44100, 1e-4f}, {16, false, 2, 48000, 1e-4f},
      {24, false, 2, 96000, 1e-6f},     {32, false, 1, 32000, 1e-6f}, {32, true, 2, 88200, 1e-7f},
  };
  for (const Case& c : cases) {
    std::vector<float> in = Ramp(100, c.channels);
    std::vector<uint8_t> file = PcmWave(in, c.channels, c.rate, c.bits, c.isFloat);
    PcmData pcm = DecodeWave(file.data(), file.size());
    EXPECT_EQ(pcm.rate, c.rate);
    EXPECT_EQ(pcm.channels, c.channels);
    // ASSERT and not EXPECT: the loop below indexes the decoded samples by the input's size and
    // would read past the end of a shorter result.
    ASSERT_EQ(pcm.samples.size(), in.size()) << c.bits;
    for (size_t i = 0; i < in.size(); ++i)
      ASSERT_NEAR(pcm.samples[i], in[i], c.tolerance) << c.bits << " " << i;
  }
}

// The default byte rate fits only the other defaults: 22050 frames of 2 bytes = 44100. The block
// size follows the channels by itself, the byte rate does not.
std::vector<uint8_t> Pcm16Fmt(int channels = 1, int rate = 22050, int byteRate = 44100) {
  return FormatChunk(kWaveTagPcm, channels, rate, byteRate, 2 * channels, 16);
}
// Little-endian 16-bit values 16384, -16384, 32767 and -32768. As mono they make 8 / 2 = 4 frames,
// the count that the readable files in the table expect.
const std::vector<uint8_t> kFourSamples = {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80};

TEST(RiffWave, SixteenBitSamplesAreExactAndExtraChannelsAreSkipped) {
  // Three channels of 16 bits: the first two are kept, each sample over 32768 exactly.
  RiffBuilder r;
  r.Chunk("fmt ", FormatChunk(kWaveTagPcm, 3, 22050, 22050 * 6, 6, 16));
  r.Chunk("data", {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12,    // -32768, 32767, (dropped)
                   0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00});  // 1, -1, (dropped)
  const std::vector<uint8_t> file = r.Bytes();
  const PcmData pcm = DecodeWave(file.data(), file.size());
  EXPECT_EQ(pcm.channels, 2);
  // Comparing floats for equality works here because 32768 is a power of two: dividing a 16-bit
  // value by it changes only the exponent and loses no bits.
  const std::vector<float> expected = {-1.0f, 32767.0f / 32768.0f, 1.0f / 32768.0f, -1.0f / 32768.0f};
  EXPECT_EQ(pcm.samples, expected);
}

// One row of the table below. The file is built when its row runs, and the name goes into the
// failure message.
struct FileCase {
  const char* what;
  std::function<std::vector<uint8_t>()> build;
  size_t frames;  // 0: must be refused
};

TEST(RiffWave, WalksChunksAndRefusesBrokenFiles) {
  const FileCase cases[] = {
      {"LIST before fmt",
       [] {
         RiffBuilder r;
         r.Chunk("LIST", {'I', 'N', 'F', 'O'});
         r.Chunk("fmt ", Pcm16Fmt());
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       4},
      {"odd chunk with its pad byte",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", Pcm16Fmt());
         r.Chunk("note", {'a', 'b', 'c'});
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       4},
      {"odd chunk whose writer forgot the pad",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", Pcm16Fmt());
         // The next chunk id follows the three bytes directly, so a reader that skips a pad byte
         // after every odd chunk would look for it one byte too late.
         r.Chunk("note", {'a', 'b', 'c'}, false);
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       4},
      {"zero byte rate",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", Pcm16Fmt(1, 22050, 0));
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       4},
      {"data longer than the file keeps what is there",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", Pcm16Fmt());
         r.Chunk("data", kFourSamples);
         auto b = r.Bytes();
         // The samples are the last 8 bytes and the size field is the 4 before them, low byte
         // first. Setting its first and third bytes turns 8 into 0x007F00FF, over 8 million, while
         // 8 bytes are there.
         b[b.size() - 12] = 0xFF;  // data size 0x...FF
         b[b.size() - 10] = 0x7F;
         return b;
       },
       4},
      {"data before fmt",
       [] {
         RiffBuilder r;
         // The samples cannot be interpreted yet when they are met, so the reader has to keep
         // their place until the format is known.
         r.Chunk("data", kFourSamples);
         r.Chunk("fmt ", Pcm16Fmt());
         return r.Bytes();
       },
       4},
      {"extensible PCM",
       [] {
         // The extension is 2 bytes of valid bits, 4 of speaker mask and 16 of GUID, which puts
         // the GUID at offset 6. Its other bytes stay zero, and the file must still decode.
         std::vector<uint8_t> extra(22, 0);
         extra[6] = 1;  // sub-format GUID starts with the plain tag
         RiffBuilder r;
         r.Chunk("fmt ", FormatChunk(kWaveTagExtensible, 1, 22050, 44100, 2, 16, extra));
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       4},
      {"fmt longer than the file",
       [] {
         // Written by hand to claim a format chunk of 65535 bytes when only a normal one follows.
         // Unlike overlong data, which is shortened to what is there, this is refused.
         std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W', 'A',
                                   'V', 'E', 'f', 'm', 't', ' ', 0xFF, 0xFF, 0,   0};
         auto f = Pcm16Fmt();
         b.insert(b.end(), f.begin(), f.end());
         return b;
       },
       0},
      {"unknown format tag",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", FormatChunk(0x55, 1, 22050, 4000, 1, 0));
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       0},
      {"float of 16 bits",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", FormatChunk(kWaveTagFloat, 1, 22050, 44100, 2, 16));
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       0},
      {"no channels",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", FormatChunk(kWaveTagPcm, 0, 22050, 44100, 2, 16));
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       0},
      {"rate 0",
       [] {
         RiffBuilder r;
         // The byte rate is 0 here too, but a row above shows that this alone is accepted, so it
         // is the sample rate that gets the file refused.
         r.Chunk("fmt ", Pcm16Fmt(1, 0, 0));
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       0},
      {"no data chunk",
       [] {
         RiffBuilder r;
         r.Chunk("fmt ", Pcm16Fmt());
         return r.Bytes();
       },
       0},
      {"not WAVE", [] { return std::vector<uint8_t>{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}; },
       0},
      {"cut inside the RIFF header",
       [] {
         return std::vector<uint8_t>{'R', 'I', 'F', 'F', 4};
       },
       0},
      {"ADPCM block of zero bytes",
       [] {
         RiffBuilder r;
         // With a block size of 0 the data cannot be divided into blocks.
         r.Chunk("fmt ", FormatChunk(kWaveTagImaAdpcm, 1, 22050, 11000, 0, 4, {0, 0}));
         r.Chunk("data", kFourSamples);
         return r.Bytes();
       },
       0},
  };
  Log::SetQuiet(true);
  // The checks in this loop record a failure and go on, so one bad row does not hide the others
  // and the log is switched back on afterwards.
  for (const FileCase& c : cases) {
    std::vector<uint8_t> file = c.build();
    if (c.frames == 0) {
      EXPECT_THROW(DecodeWave(file.data(), file.size()), InvalidWaveFile) << c.what;
      continue;
    }
    // An exception that left the test here would end it without telling which row threw.
    try {
      PcmData pcm = DecodeWave(file.data(), file.size());
      EXPECT_EQ(pcm.Frames(), c.frames) << c.what;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.what << ": " << e.what();
    }
  }
  Log::SetQuiet(false);
}

TEST(RiffWave, InvalidFileMessage) {
  std::vector<uint8_t> junk = {'R', 'I', 'F', 'F'};
  try {
    DecodeWave(junk.data(), junk.size());
    FAIL();
  } catch (const InvalidWaveFile& e) {
    EXPECT_STREQ(e.what(), "Invalid wave file");
  }
}

TEST(RiffWave, DecodesAdpcmFilesIncludingAShortLastBlock) {
  std::vector<int16_t> tone;
  for (int i = 0; i < 1200; ++i) tone.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.1)));
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    // Frames in three whole blocks of 256 bytes, which 1200 samples need. An ms block has a 7-byte
    // header with 2 samples, then 249 x 2 = 498, so 500; an ima block has 4 bytes with 1 sample,
    // then 252 x 2 = 504, so 505. The filled-up last block makes the result longer than the tone.
    size_t fullFrames;
  } cases[] = {
      {"ms", MsAdpcmWave(tone, 1, 22050, 256), 3 * 500},
      {"ima", ImaAdpcmWave(tone, 1, 22050, 256), 3 * 505},
  };
  for (Case& c : cases) {
    PcmData pcm = DecodeWave(c.file.data(), c.file.size());
    EXPECT_EQ(pcm.Frames(), c.fullFrames) << c.what;
    EXPECT_EQ(pcm.rate, 22050);
    EXPECT_NEAR(pcm.samples[100], tone[100] / 32768.0f, 0.02f) << c.what;
    // Cut the file 100 bytes into its last block: that block gives what its bytes hold.
    std::vector<uint8_t> cut(c.file.begin(), c.file.end() - 156);
    PcmData part = DecodeWave(cut.data(), cut.size());
    // More than two blocks but less than three. For ms, 100 bytes hold 2 + 93 x 2 = 188 frames,
    // which would give 1188, between 1000 and 1500.
    EXPECT_GT(part.Frames(), 2u * (c.fullFrames / 3)) << c.what;
    EXPECT_LT(part.Frames(), c.fullFrames) << c.what;
  }
}

TEST(RiffWave, MsAdpcmCoefficientCountBeyondItsChunkFallsBackToTheStandardSet) {
  std::vector<uint8_t> extra = {0xF4, 0x01, 0xFF, 0xFF};  // 500 frames per block, 65535 pairs
  RiffBuilder r;
  // No coefficient table follows the count. Reading 65535 pairs of 4 bytes would run 262140 bytes
  // past the chunk.
  r.Chunk("fmt ", FormatChunk(kWaveTagMsAdpcm, 1, 22050, 11000, 256, 4, extra));
  // Exactly one block of 256 bytes, so the count expected below has no padding in it.
  std::vector<int16_t> silence(500, 0);
  r.Chunk("data", EncodeMsAdpcm(silence, 1, 256));
  std::vector<uint8_t> file = r.Bytes();
  EXPECT_EQ(DecodeWave(file.data(), file.size()).Frames(), 500u);
}

}  // namespace
}  // namespace veskan::test
