// Character sets: frame layout, the cache and its purge, fading and bush depth, and the
// sprite's place on the screen, during steps and on looping maps.
#include <gtest/gtest.h>

#include "CharsFixture.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/ScreenBoard.h"

namespace veskan::test {
namespace {

// One palette index fills the sheet, so every frame looks alike and a test only asks whether a
// pixel was drawn and how strongly. A red of 248 is 31 in five bits, the value the pixel tests
// compare with.
DecodedImage SolidSet(uint8_t index, uint8_t red) {
  DecodedImage b;
  b.Width = CharSetGraphic::kSheetWidth;
  b.Height = CharSetGraphic::kSheetHeight;
  b.BitsPerPixel = 8;
  b.Pixels.assign(static_cast<size_t>(b.Width) * b.Height, index);
  b.Palette[index] = {red, 0, 0};
  return b;
}

// Characters stand four to a row, each 72 by 128 pixels: three patterns across, four directions
// down. Character 5 is second in the second row, so its direction 2 starts at (72, 128 + 2 * 32) =
// (72, 192). Pattern 3 shows the middle column again.
TEST(CharSet, FrameLayout) {
  const struct {
    int pattern, direction, character, left, top;
  } cases[] = {{0, 0, 0, 0, 0},    {1, 0, 0, 24, 0},    {2, 0, 0, 48, 0},  {3, 0, 0, 24, 0},
               {0, 2, 5, 72, 192}, {2, 3, 7, 264, 224}, {1, 1, 3, 240, 32}};
  for (const auto& c : cases) {
    const Rect r = CharSetGraphic::FrameRect(c.pattern, c.direction, c.character);
    EXPECT_EQ(r.Left, c.left) << c.pattern << c.direction << c.character;
    EXPECT_EQ(r.Top, c.top) << c.pattern << c.direction << c.character;
    EXPECT_EQ(r.Width(), 24);
    EXPECT_EQ(r.Height(), 32);
  }
  EXPECT_EQ(FaceRect(5).Left, 48);
  EXPECT_EQ(FaceRect(5).Top, 48);
}

TEST(CharSet, CacheFindsNamesInAnyLetterCase) {
  CharSetGraphic sets;
  const int a = sets.LoadBitmap("Hero", SolidSet(1, 255));
  EXPECT_EQ(sets.Request("hERO", true), a);
  EXPECT_EQ(sets.IndexOf("HERO"), a);
  // IndexOf only looks; it is Request that adds an entry for an unknown name.
  EXPECT_EQ(sets.IndexOf("Villain"), -1);
  // No file behind the name: an entry with a clear sheet, looked for once.
  const int b = sets.Request("Villain", true);
  EXPECT_EQ(sets.Count(), 2);
  EXPECT_EQ(sets.Request("villain", true), b);
}

TEST(CharSet, PurgeFreesUnusedFromTheFrontAndKeepsTwenty) {
  CharSetGraphic sets;
  for (int i = 0; i < 25; ++i) sets.Request("Set" + std::to_string(i), false);
  sets.ClearUse();
  // Sets 0 to 9 stay unused, but the purge stops after five of them, at twenty entries. The rest
  // move down, so Set5 is now at 0 and an index kept from before a purge may name another sheet.
  for (int i = 10; i < 25; ++i) sets.Request("Set" + std::to_string(i), false);
  sets.Purge();
  EXPECT_EQ(sets.Count(), 20);
  EXPECT_EQ(sets.IndexOf("Set0"), -1);
  EXPECT_EQ(sets.IndexOf("Set4"), -1);
  EXPECT_EQ(sets.IndexOf("Set5"), 0);
  // Never below twenty, and never the last entry.
  sets.ClearUse();
  sets.Purge();
  EXPECT_EQ(sets.Count(), 20);
  CharSetGraphic few;
  for (int i = 0; i < 3; ++i) few.Request("S" + std::to_string(i), false);
  few.ClearUse();
  few.Purge();
  EXPECT_EQ(few.Count(), 3);
}

TEST(CharSet, FadeAndBushDepthOpacities) {
  CharSetGraphic sets;
  const int i = sets.LoadBitmap("Hero", SolidSet(1, 255));
  sets.Transparent = true;
  sets.FadeLevel = 7;
  ScreenBoard board(64, 64);
  // The fourth argument is the bush depth. Drawing leaves the opacity on the sheet: 45 at this
  // fade level, and half of it, rounded down to 22, at depth 3.
  sets.DrawCharacter(board, 32, 40, 0, 1, 2, 0, i);
  EXPECT_EQ(sets.SheetAt(i).Opacity, 45);
  sets.DrawCharacter(board, 32, 40, 3, 1, 2, 0, i);
  EXPECT_EQ(sets.SheetAt(i).Opacity, 22);
}

TEST(CharSet, BushDepthDrawsTheFeetHalfSeeThrough) {
  CharSetGraphic sets;
  const int i = sets.LoadBitmap("Hero", SolidSet(1, 248));
  ScreenBoard board(64, 64);
  for (int depth = 0; depth <= 4; ++depth) {
    board.Clear();
    // With its bottom centre at (32, 40) the sprite covers rows 8 to 39, so row 9 belongs to the
    // head and row 39 to the feet.
    sets.DrawCharacter(board, 32, 40, depth, 0, 0, 0, i);
    const uint16_t head = board.Pixel(32, 9), feet = board.Pixel(32, 39);
    const uint16_t full = PackRgb565(31, 0, 0);
    switch (depth) {
      case 0:
        EXPECT_EQ(head, full);
        EXPECT_EQ(feet, full);
        break;
      case 1:
      case 2:
        EXPECT_EQ(head, full);
        EXPECT_NE(feet, full);
        EXPECT_NE(feet, 0);
        break;
      case 3:
        EXPECT_NE(head, full);
        EXPECT_NE(head, 0);
        break;
      default:
        EXPECT_EQ(head, 0);
        EXPECT_EQ(feet, 0);
        break;
    }
    EXPECT_EQ(board.Pixel(32, 41), 0) << "nothing below the bottom centre";
  }
}

TEST(CharacterScreen, PositionDuringAStepAndOnLoopingMaps) {
  CharsWorld w(20, 15, MapRecord::kLoopHorizontal);
  TestEvent& e = w.AddEvent(5, 5);
  EXPECT_EQ(e.ScreenX(), 16 * 5 + 8);
  EXPECT_EQ(e.ScreenY(), 16 * 5 + 16);
  e.Move(1);
  EXPECT_EQ(e.ScreenX(), 16 * 5 + 8) << "the step starts on the old tile";
  // A tile is 256 units of movement, so 128 is half a step, or 8 pixels.
  e.AdvanceMove(128);
  EXPECT_EQ(e.ScreenX(), 16 * 5 + 8 + 8);
  e.AdvanceMove(128);
  EXPECT_EQ(e.ScreenX(), 16 * 6 + 8);
  // The view uses the same units. The event has finished its step and stands on tile 6, hence 20 -
  // 15 + 6 = 11 tiles below.
  w.Map->SetViewX(15 * 256);
  // Tile 5 is shown right of the seam: 20 - 15 + 5 = 10 tiles from the view's left.
  EXPECT_EQ(e.ScreenX(), 16 * 11 + 8);
}

TEST(CharacterScreen, FaceTowardTakesTheNearWayOnALoopingMap) {
  CharsWorld w(20, 15, MapRecord::kLoopHorizontal);
  TestEvent& e = w.AddEvent(1, 5);
  // Tile 18 is 17 tiles away to the right but only 3 to the left, across the seam.
  e.FaceToward(18, 5);
  EXPECT_EQ(e.Direction, Character::kLeft);
  e.FaceToward(1, 5);
  EXPECT_EQ(e.Direction, Character::kDown) << "its own tile";
  e.FaceToward(3, 3);
  EXPECT_EQ(e.Direction, Character::kUp) << "equal distances choose the vertical";
}

// A diagonal joins two straight directions: 4 is 0 and 1, 5 is 1 and 2, 6 is 2 and 3, 7 is 3 and
// 0. A facing that is one of the two stays; any other turns to its opposite, as 3 becomes 1 under
// 4.
TEST(CharacterScreen, DiagonalFacingTable) {
  const struct {
    int facing, direction, expected;
  } cases[] = {{3, 4, 1}, {0, 4, 0}, {2, 4, 0}, {1, 4, 1}, {0, 5, 2}, {3, 5, 1},
               {0, 6, 2}, {1, 6, 3}, {1, 7, 3}, {2, 7, 0}, {3, 7, 3}, {2, 1, 1}};
  CharsWorld w;
  TestEvent& e = w.AddEvent(5, 5);
  for (const auto& c : cases) {
    e.Facing = static_cast<uint8_t>(c.facing);
    e.Direction = static_cast<uint8_t>(c.direction);
    e.UpdateFacing();
    EXPECT_EQ(e.Facing, c.expected) << c.facing << " " << c.direction;
  }
  e.FixedDirection = true;
  e.Facing = 3;
  e.Direction = 1;
  e.UpdateFacing();
  EXPECT_EQ(e.Facing, 3);
}

TEST(CharacterScreen, WalkerComesToRestOnAnOddPattern) {
  CharsWorld w;
  TestEvent& e = w.AddEvent(1, 5);
  e.Speed = 4;
  e.Frequency = 7;
  e.PageRoute = Route({1, 1, 1});
  w.Frames(200);
  EXPECT_EQ(e.X, 4);
  // Patterns 1 and 3 both show the middle column of the sheet, so an odd pattern is the standing
  // pose.
  EXPECT_EQ(e.Pattern & 1, 1);
}

TEST(CharacterScreen, NarrowLoopingMapDrawsTheCharacterOnBothSidesOfTheSeam) {
  CharsWorld w(20, 15, MapRecord::kLoopHorizontal);
  w.Field->CharSets()->LoadBitmap("People", SolidSet(1, 248));
  w.Field->CharSets()->Transparent = true;
  TestEvent& e = w.AddEvent(0, 5);
  ScreenBoard board(320, 240);
  // On tile 0 the sprite covers columns -4 to 19, and its copy 320 pixels on covers 316 to 339. On
  // the map of 22 tiles a copy would start at 348, beyond the board.
  e.Draw(board);
  const uint16_t red = PackRgb565(31, 0, 0);
  EXPECT_EQ(board.Pixel(2, 16 * 5), red);
  EXPECT_EQ(board.Pixel(318, 16 * 5), red) << "the copy one map width on shows at the right edge";
  EXPECT_EQ(board.Pixel(160, 16 * 5), 0);
  // A map wider than 21 tiles shows its seam nowhere on screen: no copy.
  CharsWorld wide(22, 15, MapRecord::kLoopHorizontal);
  wide.Field->CharSets()->LoadBitmap("People", SolidSet(1, 248));
  TestEvent& f = wide.AddEvent(0, 5);
  board.Clear();
  f.Draw(board);
  EXPECT_EQ(board.Pixel(318, 16 * 5), 0);
}

TEST(CharacterSave, FrequencyAndSpeedFromASaveAreClampedIntoTheTables) {
  CharsWorld w;
  PartyCharacter& p = w.Party();
  // These three values lie outside their ranges and must come back as the nearest valid ones: 1, 6
  // and 1.
  p.Frequency = 0;
  p.Speed = 9;
  p.PanSpeed = 0;
  p.SpriteName = "Hero";
  CatalogWriter out;
  p.WriteToStream(out);
  PartyCharacter q(*w.Field);
  CatalogReader in(out.Bytes(), "Save01.lsd");
  q.ReadFromStream(in);
  EXPECT_EQ(q.Frequency, 1);
  EXPECT_EQ(q.Speed, 6);
  EXPECT_EQ(q.PanSpeed, 1);
  EXPECT_EQ(q.SpriteName, "Hero");
  EXPECT_EQ(q.X, p.X);
  EXPECT_EQ(q.MapId, 1);
  q.Update();  // indexes the step tables
}

}  // namespace
}  // namespace veskan::test
