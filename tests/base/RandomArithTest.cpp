/*
 * Pins the random generator to an exact sequence and range, and checks how the arithmetic helpers
 * round, truncate and saturate at the edges of 32 bits.
 */
#include <gtest/gtest.h>

#include "base/Arith.h"
#include "base/Random.h"

namespace veskan {
namespace {

TEST(Random, FirstValuesForSeedFollowTheLinearCongruence) {
  // state' = state * 134775813 + 1; result = high 32 bits of state' * n.
  Random r(1);
  uint32_t s = 1;
  for (int i = 0; i < 5; ++i) {
    s = s * 134775813u + 1u;
    // The product is widened to 64 bits before the shift; in 32 bits its high half, which is the
    // result, would be lost.
    int32_t expect = static_cast<int32_t>((static_cast<uint64_t>(s) * 1000u) >> 32);
    EXPECT_EQ(r.Next(1000), expect);
  }
  Random zero(0);
  EXPECT_EQ(zero.Next(100), 0);  // state 1 -> 1*100 >> 32 == 0
  EXPECT_EQ(zero.State(), 1u);
}

TEST(Random, StaysInRangeAndHandlesNonPositiveBounds) {
  Random r(12345);
  for (int i = 0; i < 10000; ++i) {
    int v = r.Next(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(-5), 0);
}

TEST(Arith, RoundHalfEven) {
  struct Case { double in; int64_t out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {0.0, 0}, {1e9 + 0.5, 1000000000},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Arith, SafeDivisionAndSaturation) {
  EXPECT_EQ(SafeDiv(7, 2), 3);
  EXPECT_EQ(SafeDiv(-7, 2), -3);  // truncates toward zero
  EXPECT_EQ(SafeDiv(5, 0), 0);
  // The true quotient, 2147483648, is one more than an int32_t can hold, so the result saturates.
  EXPECT_EQ(SafeDiv(INT32_MIN, -1), INT32_MAX);
  EXPECT_EQ(ClampToInt32(int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(TruncToInt32(-2.9), -2);
  EXPECT_EQ(TruncToInt32(1e20), INT32_MAX);
}

}  // namespace
}  // namespace veskan
