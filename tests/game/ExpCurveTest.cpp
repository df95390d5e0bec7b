#include <gtest/gtest.h>

#include "game/ExpCurve.h"

namespace veskan {
namespace {

// Expected values worked out by hand: (L-1) * correction + (L-1) * base + extra * (1 + ... + (L-1)).
TEST(ExpCurve, MatchesHandWorkedTable) {
  struct Case {
    int32_t level, base, extra, correction, expected;
  } cases[] = {
      {0, 300, 300, 0, 0},
      {1, 300, 300, 0, 0},  // level 1 needs nothing
      {2, 10, 5, 0, 15},    // 10 + 5
      {3, 10, 5, 0, 35},    // 20 + 5 + 10
      {2, 300, 300, 0, 600},
      {3, 300, 300, 0, 1500},           // 600 + 300 + 600
      {99, 300, 300, 0, 1484700},       // 98*300 + 300*4851
      {5, 20, 10, 7, 208},              // 4*7 + 4*20 + 10*10
      {50, 200000, 0, 0, 9800000},      // the last level that fits
      {51, 200000, 0, 0, 10000000},     // 10000000 is past the limit
      {3, 2147483647, 0, 0, 10000000},  // no 32-bit overflow on the way
      {99, 0, 0, 0, 0},
      {100, 1, 0, 0, 99},  // one past the cap is still asked for
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpForLevel(c.level, c.base, c.extra, c.correction), c.expected)
        << "level " << c.level << " base " << c.base << " extra " << c.extra << " correction "
        << c.correction;
}

TEST(ExpCurve, LevelsFromDataBeyondTheCapAreCheap) {
  // A level far outside the curves must not loop billions of times.
  EXPECT_EQ(ExpForLevel(2147483647, 0, 0, 0), 0);
  EXPECT_EQ(ExpForLevel(2147483647, 1, 1, 1), ExpForLevel(kLevelCap + 1, 1, 1, 1));
}

TEST(ExpCurve, IsNonDecreasingForNonNegativeConstants) {
  for (int32_t base : {0, 1, 25, 300, 999})
    for (int32_t extra : {0, 3, 300})
      for (int32_t level = 2; level <= kLevelCap; ++level)
        ASSERT_LE(ExpForLevel(level - 1, base, extra, 0), ExpForLevel(level, base, extra, 0)) << level;
}

}  // namespace
}  // namespace veskan
