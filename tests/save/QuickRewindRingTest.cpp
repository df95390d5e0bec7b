// The rewind ring: bounded in bytes and in the span of play it covers, the oldest moment dropped
// first, and a step back in time drops the moments after it.
#include <gtest/gtest.h>

#include "save/RewindRing.h"

namespace veskan {
namespace {

std::vector<uint64_t> FramesOf(const RewindRing& ring) {
  std::vector<uint64_t> frames;
  for (uint64_t f = 0; f <= 100000; ++f)
    if (const RewindRing::Snapshot* s = ring.AtOrBefore(f); s && s->Frame == f) frames.push_back(f);
  return frames;
}

TEST(QuickRewindRing, KeepsItsBytesBoundDroppingTheOldestFirst) {
  RewindRing ring(1000, 100000);
  for (uint64_t f = 15; f <= 15 * 12; f += 15) ring.Push(f, std::string(300, 'x'));
  EXPECT_EQ(FramesOf(ring), (std::vector<uint64_t>{150, 165, 180}));
  EXPECT_LE(ring.Bytes(), ring.MaxBytes());
  // Moments of different sizes: as many of the newest as fit.
  ring.Push(195, std::string(900, 'y'));
  EXPECT_EQ(FramesOf(ring), (std::vector<uint64_t>{195}));
  // One bigger than the whole bound is not kept, and drops nothing.
  ring.Push(210, std::string(1001, 'z'));
  EXPECT_EQ(FramesOf(ring), (std::vector<uint64_t>{195}));
  EXPECT_EQ(ring.Bytes(), 900u);
}

TEST(QuickRewindRing, CoversTheLastSpanOfPlay) {
  RewindRing ring(1u << 20, 3600);
  for (uint64_t f = 0; f <= 10000; f += 15) ring.Push(f, "s");
  ASSERT_NE(ring.Oldest(), nullptr);
  EXPECT_EQ(ring.Newest()->Frame, 9990u);
  EXPECT_EQ(ring.Oldest()->Frame, 9990u - 3600u);
  EXPECT_EQ(ring.Count(), 3600u / 15 + 1);
}

TEST(QuickRewindRing, FindsTheMomentAtOrBeforeAFrame) {
  RewindRing ring;
  for (uint64_t f : {30, 45, 60}) ring.Push(f, std::to_string(f));
  const struct {
    uint64_t frame;
    const char* want;  // null: none
  } cases[] = {{29, nullptr}, {30, "30"}, {44, "30"}, {45, "45"}, {59, "45"}, {1000, "60"}};
  for (const auto& c : cases) {
    const RewindRing::Snapshot* s = ring.AtOrBefore(c.frame);
    if (!c.want) {
      EXPECT_EQ(s, nullptr) << c.frame;
    } else {
      ASSERT_NE(s, nullptr) << c.frame;
      EXPECT_EQ(s->Bytes, c.want) << c.frame;
    }
  }
}

TEST(QuickRewindRing, PlayGoingOnFromAnEarlierMomentDropsTheLaterOnes) {
  RewindRing ring;
  for (uint64_t f : {15, 30, 45, 60}) ring.Push(f, std::string(10, 'a'));
  ring.DropAfter(30);
  EXPECT_EQ(FramesOf(ring), (std::vector<uint64_t>{15, 30}));
  EXPECT_EQ(ring.Bytes(), 20u);
  // A moment pushed at or before the newest (a load of an older moment) replaces what follows.
  ring.Push(30, "b");
  EXPECT_EQ(FramesOf(ring), (std::vector<uint64_t>{15, 30}));
  EXPECT_EQ(ring.Newest()->Bytes, "b");
  ring.Clear();
  EXPECT_TRUE(ring.Empty());
  EXPECT_EQ(ring.Bytes(), 0u);
}

}  // namespace
}  // namespace veskan
