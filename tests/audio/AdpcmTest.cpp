// ADPCM blocks made by hand, against samples worked out by hand from the two formats' rules.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/Adpcm.h"

namespace veskan::test {
namespace {

struct BlockCase {
  const char* what;
  std::vector<uint8_t> block;
  int channels;
  std::vector<int16_t> expected;
};

TEST(MsAdpcm, DecodesHandMadeBlocks) {
  const BlockCase cases[] = {
      // Predictor 0 (256, 0), delta 16, samples 100 then 50 (the older first).
      // 1: 100 + 16 = 116; F (-1): 116 - 16 = 100; 7: 100 + 7 x 16 = 212, delta 614 x 16 >> 8 = 38;
      // 0: 212 unchanged.
      {"first order",
       {0x00, 0x10, 0x00, 0x64, 0x00, 0x32, 0x00, 0x1F, 0x70},
       1,
       {50, 100, 116, 100, 212, 212}},
      // Predictor 1 (512, -256): (100 x 512 - 50 x 256) >> 8 = 150, + 2 x 16 = 182; then
      // (182 x 512 - 100 x 256) >> 8 = 264 with delta 512 x 16 >> 8 = 32 and nibble 0.
      {"second order", {0x01, 0x10, 0x00, 0x64, 0x00, 0x32, 0x00, 0x20}, 1, {50, 100, 182, 264}},
      // Past the 16-bit range the sample is held at the limit.
      {"clamps", {0x00, 0xE8, 0x03, 0x00, 0x7D, 0x00, 0x7D, 0x70}, 1, {32000, 32000, 32767, 32767}},
      // Stereo: headers interleaved by channel, nibbles alternate left (high) and right (low).
      {"stereo",
       {0x00, 0x00, 0x10, 0x00, 0x10, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x28, 0x00, 0x1F},
       2,
       {30, 40, 10, 20, 26, 4}},
  };
  for (const BlockCase& c : cases) {
    std::vector<int16_t> out;
    ASSERT_TRUE(
        DecodeMsAdpcmBlock(c.block.data(), c.block.size(), c.channels, StandardMsAdpcmCoefs(), 1000, out))
        << c.what;
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(MsAdpcm, RefusesPredictorOutsideTheTableAndShortHeaders) {
  std::vector<int16_t> out;
  const uint8_t badPredictor[] = {0x07, 0x10, 0x00, 0x64, 0x00, 0x32, 0x00, 0x11};
  EXPECT_FALSE(DecodeMsAdpcmBlock(badPredictor, sizeof badPredictor, 1, StandardMsAdpcmCoefs(), 100, out));
  EXPECT_FALSE(DecodeMsAdpcmBlock(badPredictor, 6, 1, StandardMsAdpcmCoefs(), 100, out));
  EXPECT_FALSE(DecodeMsAdpcmBlock(badPredictor, sizeof badPredictor, 3, StandardMsAdpcmCoefs(), 100, out));
  EXPECT_TRUE(out.empty());
}

TEST(MsAdpcm, StepSizeStaysBoundedOnARunOfLargeNibbles) {
  // Each nibble 8 multiplies the step by three; a hand-made block can ask for that forever.
  std::vector<uint8_t> block = {0x00, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00};
  block.resize(block.size() + 400, 0x88);
  std::vector<int16_t> out;
  ASSERT_TRUE(DecodeMsAdpcmBlock(block.data(), block.size(), 1, StandardMsAdpcmCoefs(), 1000, out));
  EXPECT_EQ(out.size(), 802u);
  EXPECT_EQ(out.back(), -32768);
}

TEST(ImaAdpcm, DecodesHandMadeBlocks) {
  const BlockCase cases[] = {
      // Header: sample 0, index 0 (step 7). Low nibble first:
      // 4: +7 -> 7, index 2 (step 9); 1: +(1 + 2) -> 10, index 1 (step 8); C: -(1 + 8) -> 1,
      // index 3 (step 10); 0: +1 -> 2, index 2; then zeros: +1 -> 3, +1 -> 4, +0, +0.
      {"mono", {0x00, 0x00, 0x00, 0x00, 0x14, 0x0C, 0x00, 0x00}, 1, {0, 7, 10, 1, 2, 3, 4, 4, 4}},
      // Stereo: both headers, then four bytes of the left channel and four of the right.
      {"stereo",
       {0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x14, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
       2,
       {0, 100, 7, 100, 10, 100, 1, 100, 2, 100, 3, 100, 4, 100, 4, 100, 4, 100}},
      // A step index beyond the table is taken as its last entry (step 32767): 4 -> +32767.
      {"index clamped",
       {0x00, 0x00, 0xFF, 0x00, 0x04, 0x00, 0x00, 0x00},
       1,
       {0, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767}},
  };
  for (const BlockCase& c : cases) {
    std::vector<int16_t> out;
    ASSERT_TRUE(DecodeImaAdpcmBlock(c.block.data(), c.block.size(), c.channels, 1000, out)) << c.what;
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(Adpcm, FramesPerBlockFollowTheBlockSize) {
  EXPECT_EQ(MsAdpcmFramesPerBlock(256, 1), 500);
  EXPECT_EQ(MsAdpcmFramesPerBlock(512, 2), 500);
  EXPECT_EQ(MsAdpcmFramesPerBlock(6, 1), 0);
  EXPECT_EQ(ImaAdpcmFramesPerBlock(256, 1), 505);
  EXPECT_EQ(ImaAdpcmFramesPerBlock(2048, 2), 2041);
  EXPECT_EQ(ImaAdpcmFramesPerBlock(3, 1), 0);
}

// Our encoders make the demo's files; what they write must decode close to what went in.
TEST(Adpcm, EncodersRoundTripASine) {
  std::vector<int16_t> sine;
  for (int i = 0; i < 4000; ++i) sine.push_back(static_cast<int16_t>(12000 * std::sin(i * 0.05)));
  struct Codec {
    const char* what;
    std::vector<uint8_t> bytes;
    int perBlock;
    bool ms;
  } codecs[] = {
      {"ms", EncodeMsAdpcm(sine, 1, 256), MsAdpcmFramesPerBlock(256, 1), true},
      {"ima", EncodeImaAdpcm(sine, 1, 256), ImaAdpcmFramesPerBlock(256, 1), false},
  };
  for (const Codec& c : codecs) {
    std::vector<int16_t> out;
    for (size_t off = 0; off < c.bytes.size(); off += 256) {
      bool ok =
          c.ms ? DecodeMsAdpcmBlock(c.bytes.data() + off, 256, 1, StandardMsAdpcmCoefs(), c.perBlock, out)
               : DecodeImaAdpcmBlock(c.bytes.data() + off, 256, 1, c.perBlock, out);
      ASSERT_TRUE(ok) << c.what;
    }
    ASSERT_GE(out.size(), sine.size()) << c.what;
    // The step sizes need a few samples to adapt at the start; the whole stays close.
    double sum = 0;
    for (size_t i = 0; i < sine.size(); ++i) sum += (double(out[i]) - sine[i]) * (double(out[i]) - sine[i]);
    EXPECT_LT(std::sqrt(sum / sine.size()), 330) << c.what;  // under 1 % of full scale
  }
}

}  // namespace
}  // namespace veskan::test
