// Compressed songs decoded ahead of the mixer: the stream reads what a decoder over the whole
// file reads, through its ends and repeats, in any read size, and its head alone decides
// whether it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioFixture.h"
#include "audio/Mp3Stream.h"
#include "platform/Mp3Decoder.h"

namespace veskan::test {
namespace {

// A song that ends and starts again, with the reads of one player: `cycles` passes through it,
// rewinding where it ends, in reads of `size` frames.
std::vector<float> ReadCycles(platform::Mp3Decoder& decoder, int size, int cycles) {
  std::vector<float> heard, piece(2 * static_cast<size_t>(size));
  for (int pass = 0; pass < cycles;) {
    const int got = decoder.Read(piece.data(), size);
    heard.insert(heard.end(), piece.begin(), piece.begin() + 2 * got);
    if (got == 0) {
      heard.push_back(-9);  // where the end was reported
      decoder.Rewind();
      ++pass;
    }
  }
  return heard;
}

class Mp3StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = platform::EncodeMp3(Sine(0.7, 32000, 2, 330), 32000);
    folder_.Write("Music/Song.mp3", bytes_);
  }
  GameFolder folder_;
  std::vector<uint8_t> bytes_;
};

TEST_F(Mp3StreamTest, ReadsWhatTheWholeFileDecodesThroughItsRepeats) {
  const std::vector<float> expected = ReadCycles(*platform::Mp3Decoder::FromMemory(bytes_), 1000, 3);
  ASSERT_GT(expected.size(), 40000u);
  // Reads smaller than, equal to and larger than the worker's pieces and its lead.
  for (int size : {1, 777, Mp3Stream::kPieceFrames, 3 * Mp3Stream::kPieceFrames + 5, 50000}) {
    auto stream = Mp3Stream::Open(folder_.Path("Music/Song.mp3"));
    EXPECT_EQ(stream->Rate(), 32000);
    EXPECT_EQ(ReadCycles(*stream, size, 3), expected) << size;
  }
}

TEST_F(Mp3StreamTest, RewindFromTheMiddleStartsAgain) {
  auto whole = platform::Mp3Decoder::FromMemory(bytes_);
  std::vector<float> first(2 * 3000);
  ASSERT_EQ(whole->Read(first.data(), 3000), 3000);
  auto stream = Mp3Stream::Open(folder_.Path("Music/Song.mp3"));
  std::vector<float> heard(2 * 3 * 1234);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(stream->Read(heard.data(), 1234 * (round + 1)), 1234 * (round + 1));
    stream->Rewind();
  }
  heard.resize(first.size());
  ASSERT_EQ(stream->Read(heard.data(), 3000), 3000);
  EXPECT_EQ(heard, first);
}

TEST_F(Mp3StreamTest, TheHeadDecidesAndALongTagIsReadPast) {
  // A tag with a large picture in front of the frames, longer than any fixed head.
  std::vector<uint8_t> tagged = {'I', 'D', '3', 3, 0, 0};
  const uint32_t tagBytes = 300000;
  for (int shift : {21, 14, 7, 0}) tagged.push_back(static_cast<uint8_t>((tagBytes >> shift) & 0x7F));
  tagged.resize(tagged.size() + tagBytes, 0);
  tagged.insert(tagged.end(), bytes_.begin(), bytes_.end());
  folder_.Write("Music/Tagged.mp3", tagged);
  auto stream = Mp3Stream::Open(folder_.Path("Music/Tagged.mp3"));
  EXPECT_EQ(stream->Rate(), 32000);
  std::vector<float> heard(2 * 2000), expected(2 * 2000);
  platform::Mp3Decoder::FromMemory(bytes_)->Read(expected.data(), 2000);
  ASSERT_EQ(stream->Read(heard.data(), 2000), 2000);
  EXPECT_EQ(heard, expected);

  folder_.Write("Music/Text.mp3", {'h', 'e', 'l', 'l', 'o'});
  folder_.Write("Music/Empty.mp3", {});
  for (const char* name : {"Music/Text.mp3", "Music/Empty.mp3", "Music/Missing.mp3", "Music"})
    EXPECT_THROW(Mp3Stream::Open(folder_.Path(name)), std::runtime_error) << name;
}

TEST_F(Mp3StreamTest, StoppedWhileTheWorkerIsAhead) {
  // Freed at once, half way and after the worker has filled its lead: nothing hangs.
  for (int frames : {0, 5000, 20000}) {
    auto stream = Mp3Stream::Open(folder_.Path("Music/Song.mp3"));
    std::vector<float> heard(2 * static_cast<size_t>(std::max(frames, 1)));
    EXPECT_EQ(stream->Read(heard.data(), frames), frames);
  }
}

}  // namespace
}  // namespace veskan::test
