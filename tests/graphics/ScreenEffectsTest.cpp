/*
 * Drives the screen's tone, flash, shake and weather one frame at a time and checks the public
 * state after each step. A setter gives a target and a frame count, Update moves the values
 * towards it, and ApplyScreenColor or DrawWeather reads the result. The number of Update calls
 * before a check therefore decides the expected value. The seed given to the constructor makes the
 * weather particles repeatable, which one test uses to replay the random draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/Random.h"
#include "graphics/ScreenBoard.h"
#include "graphics/ScreenEffects.h"

namespace veskan::test {
namespace {

// Each channel starts at 100, so after 30 of 60 frames the one bound for 0 is at 50 and the one
// bound for 200 is at 150.
TEST(ScreenTone, MovesInAStraightLineAndReachesTheTarget) {
  ScreenEffects screen(1);
  screen.SetTone(0, 200, 100, 0, 60);
  for (int frame = 1; frame <= 60; ++frame) {
    screen.Update();
    if (frame == 30) {
      EXPECT_NEAR(screen.ToneCurrent[0], 50, 1e-9);
      EXPECT_NEAR(screen.ToneCurrent[1], 150, 1e-9);
      EXPECT_EQ(screen.Tone(3), 50);
    }
  }
  EXPECT_EQ(screen.Tone(0), 0);
  EXPECT_EQ(screen.Tone(1), 200);
  EXPECT_EQ(screen.Tone(2), 100);
  // No frames: at once.
  screen.SetTone(120, 80, 100, 100, 0);
  EXPECT_EQ(screen.Tone(0), 120);
  EXPECT_EQ(screen.Tone(1), 80);
}

TEST(ScreenTone, GoesIntoEveryScreenSheetRounded) {
  ScreenEffects screen(1);
  screen.SetTone(0, 100, 100, 100, 4);
  screen.Update();  // 100 - 100/4 = 75
  // The flash starts after the tone has already moved once, so the next Update is the tone's
  // second step and the flash's first. Only the level fades; the flash colour stays as given.
  screen.Flash(31, 0, 10, 31, 12, ScreenEffects::kFlashOnce);
  screen.Update();  // tone 100 - 2 * 25 = 50; flash 31 - 31/12 = 28.4
  Sheet sheet(1, 1);
  screen.ApplyScreenColor(sheet);
  EXPECT_EQ(sheet.ScreenColor.Red(), 50);
  EXPECT_EQ(sheet.ScreenColor.FlashRed(), 31);
  EXPECT_EQ(sheet.ScreenColor.FlashBlue(), 10);
  EXPECT_EQ(sheet.ScreenColor.FlashLevel(), 28);
}

TEST(ScreenFlash, FadesLinearlyAndARepeatingOneStartsAgain) {
  for (int mode : {ScreenEffects::kFlashOnce, ScreenEffects::kFlashRepeat}) {
    ScreenEffects screen(1);
    screen.Flash(31, 31, 31, 31, 12, mode);
    for (int frame = 1; frame < 12; ++frame) {
      screen.Update();
      EXPECT_NEAR(screen.FlashLevel, 31.0 * (12 - frame) / 12, 1e-9) << "frame " << frame;
    }
    // The twelfth step ends the flash. A repeating one must be back at its full level and count in
    // this same Update, with no dark frame between.
    screen.Update();
    EXPECT_EQ(screen.FlashLevelNow(), mode == ScreenEffects::kFlashRepeat ? 31 : 0);
    EXPECT_EQ(screen.FlashFrames, mode == ScreenEffects::kFlashRepeat ? 12 : 0);
  }
}

TEST(ScreenFlash, StopEndsARepeatingFlash) {
  ScreenEffects screen(1);
  screen.Flash(31, 0, 0, 20, 6, ScreenEffects::kFlashRepeat);
  for (int i = 0; i < 20; ++i) screen.Update();
  screen.StopFlash();
  screen.Update();
  EXPECT_EQ(screen.FlashLevelNow(), 0);
  for (int i = 0; i < 20; ++i) screen.Update();
  EXPECT_EQ(screen.FlashLevelNow(), 0);
}

TEST(ScreenEffects, OutOfRangeValuesAreKeptInRange) {
  ScreenEffects screen(1);
  // Colour parts and level are held to 0..31 and a negative count becomes 0. The level still reads
  // 31 until the next Update ends the flash.
  screen.Flash(40, -3, 99, 50, -60, ScreenEffects::kFlashOnce);
  EXPECT_EQ(screen.FlashColor[0], 31);
  EXPECT_EQ(screen.FlashColor[1], 0);
  EXPECT_EQ(screen.FlashColor[2], 31);
  EXPECT_EQ(screen.FlashLevelNow(), 31);
  EXPECT_EQ(screen.FlashFrames, 0);
  screen.Update();  // no division by a zero count
  EXPECT_EQ(screen.FlashLevelNow(), 0);

  // Tone targets are held to 0..200, and a count below zero acts like zero: the values apply at
  // once, with no Update.
  screen.SetTone(-20, 500, 100, 100, -5);
  EXPECT_EQ(screen.Tone(0), 0);
  EXPECT_EQ(screen.Tone(1), 200);
  EXPECT_EQ(screen.ToneFrames, 0);

  screen.Shake(5, 5, -12, ScreenEffects::kShakeOnce);
  EXPECT_EQ(screen.ShakeFrames, 0);

  // An unknown kind becomes 0, while strength is pulled to the nearer end of 0..2. So {9, 1} gives
  // kind 0 with strength 1, and {1, 7} keeps kind 1 with strength 2.
  struct {
    int kind, strength, wantKind, wantStrength;
  } const weather[] = {{1, 7, 1, 2}, {4, -1, 4, 0}, {9, 1, 0, 1}, {-1, 2, 0, 2}, {3, 2, 3, 2}};
  for (const auto& w : weather) {
    screen.SetWeather(w.kind, w.strength);
    EXPECT_EQ(screen.Weather, w.wantKind) << w.kind;
    EXPECT_EQ(screen.WeatherStrength, w.wantStrength) << w.strength;
    ScreenBoard board(320, 240);
    screen.Update();
    screen.DrawWeather(board);  // no table overrun under the sanitizers
  }
}

TEST(ScreenShake, NeverMovesFurtherThanItsStepAndSettles) {
  ScreenEffects screen(1);
  // The shake lasts exactly as many frames as the loop runs, so the offset must have come back to
  // 0 by the last Update.
  screen.Shake(5, 5, 600, ScreenEffects::kShakeOnce);
  int previous = 0, widest = 0;
  for (int frame = 0; frame < 600; ++frame) {
    screen.Update();
    EXPECT_LE(std::abs(screen.ShakeX - previous), 7) << "frame " << frame;
    EXPECT_LE(std::abs(screen.ShakeX), 11);
    EXPECT_EQ(screen.ShakeY, 0);
    widest = std::max(widest, std::abs(screen.ShakeX));
    previous = screen.ShakeX;
  }
  // Without a lower bound, a screen that never moved would pass all the checks above.
  EXPECT_GE(widest, 7);
  EXPECT_EQ(screen.ShakeX, 0);
}

TEST(ScreenShake, StopEndsAnEndlessShake) {
  ScreenEffects screen(1);
  // A count of 0 does not end an endless shake: the frames left stay above 60000 even after 30
  // updates.
  screen.Shake(9, 9, 0, ScreenEffects::kShakeEndless);
  for (int i = 0; i < 30; ++i) screen.Update();
  EXPECT_GT(screen.ShakeFrames, 60000);
  screen.StopShake();
  // The offset may need a few frames to come back after the stop, so it is checked after three
  // updates.
  for (int i = 0; i < 3; ++i) screen.Update();
  EXPECT_EQ(screen.ShakeX, 0);
  EXPECT_EQ(screen.ShakeFrames, 0);
}

TEST(Weather, DeadRainDropsAreRebornFromTheWeatherGenerator) {
  constexpr uint32_t kSeed = 12345;
  ScreenEffects screen(kSeed);
  // The generator as the screen used it: the fog tile, then a new game's particles.
  Random expected(kSeed);
  // These draws must match the constructor's in number, order and range. One draw more or less
  // would shift every value compared below.
  for (int i = 0; i < 256; ++i) expected.Next(3);
  for (int i = 0; i < ScreenEffects::kParticleCount; ++i) expected.Next(40), expected.Next(320), expected.Next(160);
  // Killing the particles by hand draws nothing from the generator, so the replay stays in step.
  for (auto& p : screen.Particles) p.Life = 0;
  screen.Particles[0].Life = 3;
  screen.Particles[0].X = 50;
  screen.Particles[0].Y = 60;
  screen.SetWeather(ScreenEffects::kRain, 2);
  screen.Update();
  // A living drop loses one life and moves one pixel left and four down, without drawing a random
  // number.
  EXPECT_EQ(screen.Particles[0].Life, 2);
  EXPECT_EQ(screen.Particles[0].X, 49);
  EXPECT_EQ(screen.Particles[0].Y, 64);
  int reborn = 0;
  // Starts at 1 because the living drop 0 took no draw. Each dead drop takes one draw, and only a
  // result of 0 takes two more, for X and then Y; the expectations below advance the replay
  // themselves, so their order matters.
  for (int i = 1; i < 100; ++i) {
    const auto& p = screen.Particles[static_cast<size_t>(i)];
    if (expected.Next(10) == 0) {
      ++reborn;
      EXPECT_EQ(p.Life, 12) << i;
      EXPECT_EQ(p.X, expected.Next(320)) << i;
      EXPECT_EQ(p.Y, expected.Next(160)) << i;
    } else {
      EXPECT_EQ(p.Life, 0) << i;
    }
  }
  EXPECT_GT(reborn, 0);
  // Particles beyond the rain's hundred are left alone.
  EXPECT_EQ(screen.Particles[150].Life, 0);
}

// The board columns where a single raindrop drew anything.
std::vector<int> LitColumns(const ScreenBoard& board) {
  std::vector<int> columns;
  for (int x = 0; x < board.Width(); ++x)
    for (int y = 0; y < board.Height(); ++y)
      if (board.Pixel(x, y) != 0) {
        // One lit pixel is enough, so each column is listed once and in rising order.
        columns.push_back(x);
        break;
      }
  return columns;
}

TEST(Weather, RainKeepsToTheMapWhenTheViewScrolls) {
  ScreenEffects screen(7);
  screen.SetWeather(ScreenEffects::kRain, 0);
  for (auto& p : screen.Particles) p.Life = 0;
  auto& drop = screen.Particles[0];
  drop.Life = 6;
  drop.X = 100;
  drop.Y = 40;
  ScreenBoard before(320, 240), after(320, 240);
  screen.DrawWeather(before);
  screen.ScrollRight(256);  // the view moved 16 pixels right
  screen.DrawWeather(after);
  const std::vector<int> a = LitColumns(before), b = LitColumns(after);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  // The streak spans six columns at x 100..105; the copies tile every 320 pixels.
  EXPECT_EQ(a.front(), 100);
  // 256 scroll units are 16 pixels, and 100 - 16 = 84. Equal column counts show that the streak
  // moved whole.
  EXPECT_EQ(b.front(), 84);
}

TEST(Weather, StrengthDecidesHowManyDropsAreDrawn) {
  for (int strength = 0; strength <= 2; ++strength) {
    ScreenEffects screen(3);
    screen.SetWeather(ScreenEffects::kRain, strength);
    // Every drop alive at its own column, well apart from the others' streaks.
    for (int i = 0; i < ScreenEffects::kParticleCount; ++i) {
      auto& p = screen.Particles[static_cast<size_t>(i)];
      p.Life = 12;
      // 3 and 320 share no factor, so the first 320 values of i give different columns.
      p.X = 3 * i % 320;
      p.Y = 0;
    }
    ScreenBoard board(320, 240);
    screen.DrawWeather(board);
    int topPixels = 0;  // each drop's streak starts at its column + 5 on row 0
    for (int x = 0; x < 320; ++x) topPixels += board.Pixel(x, 0) != 0;
    // Each drawn drop lights one pixel of row 0, so the count is the number of drops: 20, 60 and
    // 100 for strengths 0, 1 and 2. No Update runs first, which would move them.
    EXPECT_EQ(topPixels, 20 + 40 * strength) << strength;
  }
}

}  // namespace
}  // namespace veskan::test
