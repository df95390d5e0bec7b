// A scripted walk with events on random routes replays to the same place and the same frames.
#include <gtest/gtest.h>

#include "CharsFixture.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/ScreenBoard.h"

namespace veskan::test {
namespace {

struct Replay {
  int32_t X, Y;
  uint64_t Hash;
  bool operator==(const Replay&) const = default;
};

// Builds a fresh world from the seed alone, walks the party through the script and returns where
// it ends with a hash over every frame. Nothing carries over between calls, so equal seeds must
// give equal results.
Replay Play(uint32_t seed) {
  CharsWorld w(30, 30, MapRecord::kLoopHorizontal);
  w.Random.Seed(seed);
  DecodedImage people;
  people.Width = CharSetGraphic::kSheetWidth;
  people.Height = CharSetGraphic::kSheetHeight;
  people.Pixels.resize(static_cast<size_t>(people.Width) * people.Height);
  // Gives colour indexes 0 to 8 in a pattern that restarts every 251 pixels.
  for (size_t i = 0; i < people.Pixels.size(); ++i) people.Pixels[i] = static_cast<uint8_t>(i % 251 % 9);
  for (int i = 0; i < 256; ++i)
    people.Palette[static_cast<size_t>(i)] = {uint8_t(i * 40), uint8_t(i * 90), 7};
  w.Field->CharSets()->LoadBitmap("People", people);
  w.Field->CharSets()->Transparent = true;
  for (int i = 0; i < 8; ++i) {
    w.SetUpper(3 + i * 3, 12, kBlock);
    TestEvent& e = w.AddEvent(2 + i * 3, 6 + i);
    e.Frequency = 6;
    e.PageRoute = Route({8, 8, 24, 8, 25, 16}, true, i % 2 == 0);
  }
  w.Prepare();
  w.Party().MoveTo(1, 15, 15);
  ScreenBoard board(320, 240);
  uint64_t hash = 1469598103934665603ull;
  static constexpr int32_t kScript[] = {6, 6, 2, 0, 4, 8, 8, 6, 2, 2, 4, 0};
  for (int frame = 0; frame < 600; ++frame) {
    // Each entry is held for 20 frames and the script restarts after 240, so 600 frames play it
    // two and a half times.
    w.Hold(kScript[(frame / 20) % 12]);
    w.Frame();
    board.Clear();
    for (int32_t i = 0; i < w.Field->CharacterCount(); ++i) w.Field->CharacterAt(i)->Draw(board);
    // Samples 80 rows of 64 pixels. Multiplying after each exclusive-or makes the order of the
    // pixels count as well as their values.
    for (int y = 0; y < 240; y += 3)
      for (int x = 0; x < 320; x += 5) hash = (hash ^ board.Pixel(x, y)) * 1099511628211ull;
  }
  return {w.Party().X, w.Party().Y, hash};
}

TEST(Replay, ScriptedWalkGivesTheSamePositionAndFrames) {
  const Replay first = Play(77);
  EXPECT_EQ(Play(77), first);
  // Just the hash has to differ, as another seed may still leave the party on the same tile.
  EXPECT_NE(Play(78).Hash, first.Hash) << "the routes draw from the game's generator";
}

}  // namespace
}  // namespace veskan::test
