/*
 * Checks where a projectile is at given ticks of a 40-tick flight, straight or looping, and how
 * long flights take.
 */
#include <gtest/gtest.h>

#include "game/BattleProjectile.h"

namespace veskan {
namespace {

TEST(BattleProjectile, FliesStraightOrLoopsOutToTheAimAndBack) {
  struct Case {
    bool looping;
    int32_t ticks;
    BattlePoint at;
  } cases[] = {
      {false, 0, {200, 100}},
      {false, 10, {175, 90}},
      {false, 20, {150, 80}},
      {false, 40, {100, 60}},
      // From (200, 100) to (100, 100): a loop of radius 50 about (150, 100), half as tall.
      {true, 0, {200, 100}},
      {true, 10, {151, 76}},
      {true, 20, {101, 100}},
  };
  // At tick 10 of 40 the straight flight has covered a quarter of the way: 200 - 100 / 4 = 175 and
  // 100 - 40 / 4 = 90.
  for (const Case& c : cases) {
    const BattlePoint aim = c.looping ? BattlePoint{100, 100} : BattlePoint{100, 60};
    EXPECT_EQ(ProjectilePosition({200, 100}, aim, c.ticks, 40, c.looping), c.at)
        << (c.looping ? "loop " : "straight ") << c.ticks;
  }
  EXPECT_EQ(ProjectileTime(0), 40);
  EXPECT_EQ(ProjectileTime(2), 120);
}

}  // namespace
}  // namespace veskan
