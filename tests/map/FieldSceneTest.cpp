/*
 * Drives a field scene over a small crafted map and reads single pixels back from the screen to
 * tell which tile, character or panorama ended on top, each having its own palette index. The
 * fixture builds the map, moves its world into the scene and keeps a plain pointer to it; tests
 * then change cells, rebuild with PrepareUnit, add characters and draw or update. The teleport,
 * game over and fade tests hang callbacks on a character or a message window, to act or look from
 * inside a frame.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "app/ShellHarness.h"
#include "game/SystemState.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/Display.h"
#include "map/FieldScene.h"

namespace veskan::test {
namespace {

// Tiles of the crafted image: ordinary lower 0 empty, 1 solid (index 10), 2 left half solid
// (11), 3 solid (12, a star tile); upper 1 solid (20, star), upper 2 solid (30).
DecodedImage FieldTiles() {
  // Tile n of the ordinary lower tiles starts at x = 192 + 16n in row 0, and upper tile n at x =
  // 288 + 16n in row 128, so upper tile 1 is at 304. In the map they are the numbers 5000 + n and
  // 10000 + n. Index 0 is transparent.
  return MakeBitmap(480, 256, [](int x, int y) -> uint8_t {
    if (y < 16 && x >= 208 && x < 224) return 10;
    if (y < 16 && x >= 224 && x < 240) return x < 232 ? 11 : 0;
    if (y < 16 && x >= 240 && x < 256) return 12;
    if (y >= 128 && y < 144 && x >= 304 && x < 320) return 20;
    if (y >= 128 && y < 144 && x >= 320 && x < 336) return 30;
    return 0;
  });
}

struct FieldFixture {
  explicit FieldFixture(const std::string& name, int w = 20, int h = 15)
      : harness("field-" + name), map(w, h) {
    ChipSetRecord& set = map.Tileset();
    // 15 sets the four low bits; the 0x10 added below marks a star tile, drawn over same-level
    // characters. Ordinary lower tiles begin at flag 18, so 18 + 3 belongs to tile 5003.
    set.LowerFlags.fill(15);
    set.UpperFlags.fill(15);
    set.LowerFlags[18 + 3] = 0x10 | 15;
    set.UpperFlags[1] = 0x10 | 15;
    // The record names the picture, so that rebuilding the map keeps it.
    set.Graphic = "tiles";
    map.world->ChipSet->LoadBitmap("tiles", FieldTiles());
    map.world->ChipSet->SetTransparent(true);
    Panorama& p = *map.world->Panorama;
    p.Configure("sky", true, h, w, 0, 0, true, false, false, false, false, false, false, false);
    p.LoadBitmap(MakeBitmap(64, 64, [](int, int) { return 40; }));
    // Taken before the move: map.world is empty afterwards, and the tests reach the world through
    // this pointer while the scene owns it.
    world = map.world.get();
    field = std::make_unique<FieldScene>(harness.form->Context(), std::move(map.world));
    // Marks the entry as done; otherwise the first Update would fade the screen in.
    field->Started = true;
    harness.form->Context().System->CurrentScene = scField;
  }
  void Cell(int x, int y, uint16_t lower, uint16_t upper = 10000) {
    map.SetLower(x, y, lower);
    map.SetUpper(x, y, upper);
  }
  BlockCharacter& AddCharacter(int layer, int cellX, int cellY, uint8_t index, int dy = 0) {
    // The position is the middle of the cell's bottom edge: cell (4, 2) gives 72, 48. The
    // character is held by pointer, so the returned reference stays valid when Events grows.
    world->Map->Events.push_back(std::make_unique<BlockCharacter>(layer, 16 * cellX + 8, 16 * cellY + 16 + dy,
                                                                  index, world->ChipSet->Sheet));
    return static_cast<BlockCharacter&>(*world->Map->Events.back());
  }
  int At(int x, int y) { return IndexAt(harness.Screen(), world->ChipSet->Sheet, x, y); }
  int AtCell(int cx, int cy, int dx = 8, int dy = 8) { return At(16 * cx + dx, 16 * cy + dy); }

  // The scene is declared last and so destroyed first, while the harness whose context it uses
  // still stands.
  Harness harness;
  MapFixture map;
  FieldWorld* world;
  std::unique_ptr<FieldScene> field;
};

TEST(FieldDraw, LayersPanoramaAndCharactersInOrder) {
  FieldFixture f("order");
  f.Cell(2, 2, 5000);
  f.Cell(3, 2, 5002);
  f.Cell(4, 2, 5001, 10001);
  f.Cell(5, 2, 5001, 10002);
  f.Cell(6, 2, 5001, 10001);
  f.Cell(7, 2, 5001, 10002);
  f.Cell(8, 2, 5003);
  f.Cell(10, 2, 5001, 10001);
  f.world->Map->PrepareUnit();
  f.AddCharacter(MapCharacter::kLayerSame, 4, 2, 50);
  f.AddCharacter(MapCharacter::kLayerSame, 5, 2, 51);
  f.AddCharacter(MapCharacter::kLayerAbove, 6, 2, 52);
  f.AddCharacter(MapCharacter::kLayerBelow, 7, 2, 53);
  f.AddCharacter(MapCharacter::kLayerSame, 8, 2, 54);
  f.AddCharacter(MapCharacter::kLayerBelow, 10, 2, 57);
  // Listed lower one first: drawing goes by screen row, so the upper one is covered.
  f.AddCharacter(MapCharacter::kLayerSame, 9, 2, 56, 8);
  f.AddCharacter(MapCharacter::kLayerSame, 9, 2, 55);
  f.field->Draw();

  EXPECT_EQ(f.AtCell(1, 2), 10) << "a solid lower tile";
  EXPECT_EQ(f.AtCell(2, 2), 40) << "the panorama under an empty lower tile";
  EXPECT_EQ(f.AtCell(3, 2, 2), 11) << "the solid half of a lower tile";
  EXPECT_EQ(f.AtCell(3, 2, 12), 40) << "the panorama through the transparent half";
  EXPECT_EQ(f.AtCell(4, 2), 20) << "a star upper tile covers a same-level character";
  EXPECT_EQ(f.AtCell(5, 2), 51) << "a same-level character covers a plain upper tile";
  EXPECT_EQ(f.AtCell(6, 2), 52) << "an above character covers a star tile";
  // Characters of every layer come after the first tile pass.
  EXPECT_EQ(f.AtCell(7, 2), 53) << "a below character covers a plain upper tile";
  EXPECT_EQ(f.AtCell(10, 2), 20) << "a star upper tile covers a below character";
  EXPECT_EQ(f.AtCell(8, 2), 12) << "a star lower tile covers a same-level character";
  // Screen row 44 is inside both characters, row 34 only inside the upper one.
  EXPECT_EQ(f.AtCell(9, 2, 8, 12), 56) << "the lower character is drawn later";
  EXPECT_EQ(f.AtCell(9, 2, 8, 2), 55);
}

TEST(FieldDraw, ViewOffsetAndAMapNarrowerThanTheScreen) {
  FieldFixture f("offset", 40, 30);
  f.Cell(3, 2, 5000);
  f.world->Map->PrepareUnit();
  // View positions count 256 to a tile and 16 to a pixel, so X 384 is 24 pixels and cell 3, at
  // pixel 48, lands at 24; Y 256 takes row 32 to 16.
  f.world->Map->SetViewX(8 * 16 + 256);  // one tile and 8 pixels
  f.world->Map->SetViewY(256);
  f.field->Draw();
  // Map cell (3, 2) lands at screen (16 * 2 - 8, 16).
  EXPECT_EQ(f.At(24, 16), 40);
  EXPECT_EQ(f.At(39, 31), 40);
  EXPECT_EQ(f.At(23, 16), 10);
  EXPECT_EQ(f.At(40, 16), 10);

  FieldFixture narrow("narrow", 15, 15);
  // Fifteen tiles are 240 pixels on a 320-pixel screen; the missing 80 all go to the left side,
  // and -80 * 16 = -1280.
  narrow.world->Map->SetViewX(0);  // gives -1280: the map starts 80 pixels in
  ASSERT_EQ(narrow.world->Map->ViewX, -1280);
  narrow.field->Draw();
  EXPECT_EQ(narrow.harness.Screen().Pixel(79, 100), 0) << "nothing left of the map";
  EXPECT_EQ(narrow.At(80, 100), 10);
  EXPECT_EQ(narrow.At(319, 100), 10);
}

TEST(FieldDraw, ShakeMovesTheMapButNotThePanorama) {
  FieldFixture f("shake", 40, 30);
  Panorama& p = *f.world->Panorama;
  // Each column has its own index, 60 to 123, so a shift of one pixel can be read off.
  p.LoadBitmap(MakeBitmap(64, 64, [](int x, int) { return static_cast<uint8_t>(60 + x); }));
  f.Cell(2, 2, 5000);
  f.world->Map->PrepareUnit();
  f.world->Map->SetViewX(256);
  f.field->ShakeX = 3;
  f.field->Draw();
  // Cell (2, 2) is drawn 3 pixels right of column 1; the panorama under it stays put.
  EXPECT_EQ(f.At(16 + 3, 40), 60 + 16);
  EXPECT_EQ(f.At(16 + 2, 40), 10);
}

TEST(FieldUpdate, CharactersAreUpdatedOnceAFrame) {
  FieldFixture f("once");
  BlockCharacter& a = f.AddCharacter(1, 1, 1, 50);
  BlockCharacter& b = f.AddCharacter(1, 2, 1, 51);
  // A's move drags B along, which counts as B's update for this frame.
  a.onUpdate = [&] {
    // The mark tells the scene's own loop to pass b over; if it were ignored, b would reach 6 in
    // three frames.
    b.UpdatedThisFrame = true;
    b.Update();
  };
  for (int i = 0; i < 3; ++i) f.field->Update();
  EXPECT_EQ(a.updates, 3);
  EXPECT_EQ(b.updates, 3);
}

TEST(FieldTeleport, PingPongingEventsGiveTheFrameBack) {
  FieldFixture f("pingpong");
  f.harness.Screen().Brightness = 0;
  f.world->Characters->Party->MapId = 1;
  BlockCharacter& e = f.AddCharacter(1, 1, 1, 50);
  int requests = 0;
  // Every pass settles the map's events, and this one at once asks for another teleport, to column
  // 3 and 4 in turn, so the passes would never end by themselves.
  e.onUpdate = [&] { f.field->RequestTeleport(1, ++requests % 2 ? 3 : 4, 5, 0); };
  // Direction 3 turns the party down; the later requests pass 0, which leaves it so.
  f.field->RequestTeleport(1, 2, 2, 3);
  f.field->PerformTeleport();
  EXPECT_EQ(requests, FieldScene::kMaxTeleportPassesPerFrame);
  EXPECT_TRUE(f.field->TeleportPending) << "the rest waits for the next frame";
  EXPECT_EQ(f.world->Characters->Party->Direction, Character::kDown);
  EXPECT_EQ(f.harness.Screen().Brightness, 0) << "an erased screen stays erased";
  // The next frames go on carrying them out: the game is not stuck.
  f.field->Update();
  EXPECT_GT(requests, FieldScene::kMaxTeleportPassesPerFrame);
}

TEST(FieldTeleport, SameMapMovesTheViewWithTheParty) {
  FieldFixture f("samemap", 60, 40);
  f.harness.Screen().Brightness = 0;
  f.world->Characters->Party->MapId = 1;
  f.field->RequestTeleport(1, 30, 20, 4);
  f.field->PerformTeleport();
  EXPECT_FALSE(f.field->TeleportPending);
  EXPECT_EQ(f.world->Characters->Party->X, 30);
  EXPECT_EQ(f.world->Characters->Party->Y, 20);
  EXPECT_EQ(f.world->Characters->Party->Direction, Character::kLeft);
  // The view puts the party 9 tiles from the left and 7 from the top: 7680 - 2304 = 5376, tile 21.
  // The 60 by 40 map is large enough that no edge holds the view back.
  EXPECT_EQ(f.world->Map->ViewX, 30 * 256 - 2304);
  EXPECT_EQ(f.world->Map->ViewY, 20 * 256 - 1792);
  EXPECT_EQ(f.world->Characters->Party->Facing, Character::kLeft) << "the sprite turns too";
}

TEST(FieldTeleport, WaitsWhileThePartyStepsOffItsVehicle) {
  FieldFixture f("leaving", 60, 40);
  f.harness.Screen().Brightness = 0;
  PartyCharacter& party = *f.world->Characters->Party;
  party.MapId = 1;
  party.X = party.Y = 5;
  party.Leaving = true;
  f.field->RequestTeleport(1, 30, 20, 0);
  f.field->PerformTeleport();
  // The request is kept, not dropped, and the party has not moved; the same call succeeds once
  // Leaving is off.
  EXPECT_TRUE(f.field->TeleportPending);
  EXPECT_EQ(party.X, 5);
  party.Leaving = false;
  f.field->PerformTeleport();
  EXPECT_FALSE(f.field->TeleportPending);
  EXPECT_EQ(party.X, 30);
}

TEST(FieldDraw, VehiclesOnThePartysMapAndTheFlyingAirshipOverEverything) {
  FieldFixture f("vehicles");
  f.world->Map->PrepareUnit();
  FieldCharacters& c = *f.world->Characters;
  c.CharSets()->LoadBitmap("vehicle", MakeBitmap(288, 256, [](int, int) { return 60; }));
  c.Party->MapId = 1;
  c.Party->X = c.Party->Y = 0;
  struct Case {
    int type;
    int32_t mapId;
    bool flying;
    int expected;  // the index at the airship's upper half
    const char* what;
  };
  const Case cases[] = {
      {Vehicle::kShip, 1, false, 52, "a vehicle is among the same-level characters"},
      {Vehicle::kShip, 2, false, 52, "a vehicle on another map is not drawn"},
      {Vehicle::kAirship, 1, false, 52, "a grounded airship is among the same-level characters"},
      {Vehicle::kAirship, 1, true, 60, "a flying airship is over the characters above"},
  };
  // An above-level character one tile above the vehicle, where the sprite's upper half is.
  f.AddCharacter(MapCharacter::kLayerAbove, 8, 3, 52);
  for (const Case& k : cases) {
    // Takes all three vehicles off the map first, so the one from the case before is not drawn
    // again.
    for (int type = 1; type <= 3; ++type) c.Vehicle(type).MapId = 0;
    Vehicle& v = c.Vehicle(k.type);
    v.MapId = k.mapId;
    v.X = 8;
    // The lift is one tile, so flying at row 5 and standing at row 4 fill the same pixels and one
    // pair of checks serves both.
    v.Y = k.flying ? 5 : 4;  // lifted 16 pixels while flying
    v.SpriteName = "vehicle";
    v.Flying = k.flying;
    // Zero counts mean it is neither rising nor landing, so the full lift applies.
    v.AscentCount = v.DescentCount = 0;
    f.field->Draw();
    EXPECT_EQ(f.AtCell(8, 3), k.expected) << k.what;
    // The sprite's lower half is in the cell below the other character: 60 shows the vehicle was
    // drawn at all, even when its upper half is covered.
    EXPECT_EQ(f.AtCell(8, 4, 8, 12), k.mapId == 1 ? 60 : 10) << k.what;
  }
}

// A window that goes invisible on its fourth update, whether or not closing was asked for, and
// runs a callback in each.
class ClosingWindow : public FieldMessageWindow {
 public:
  explicit ClosingWindow(std::function<void()> onUpdate) : onUpdate_(std::move(onUpdate)) {}
  void Update() override {
    ++updates;
    if (visibleFrames > 0) --visibleFrames;
    onUpdate_();
  }
  void StartClosing() override { closing = true; }
  bool IsVisible() const override { return visibleFrames > 0; }
  int ClosingStep() const override { return 0; }
  void ClearStaysOpen() override {}
  int visibleFrames = 4, updates = 0;
  bool closing = false;

 private:
  std::function<void()> onUpdate_;
};

class DefeatedParty : public FieldPartyStatus {
 public:
  bool HasMembers() const override { return true; }
  bool AnyMemberCanAct() const override { return canAct; }
  bool canAct = false;
};

TEST(FieldGameOver, CheckWhileTheFieldRunsDoesNotReenter) {
  FieldFixture f("gameover");
  f.harness.Screen().Brightness = 0;
  DefeatedParty party;
  int depth = 0, maxDepth = 0;
  // The interpreter runs inside the wait and asks again, as a party command would.
  ClosingWindow window([&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    // Without a guard this would start a second wait, whose updates nest and raise maxDepth to 2.
    f.field->CheckGameOver();
    --depth;
  });
  f.field->SetPartyStatus(&party);
  f.field->SetMessageWindow(&window);
  f.field->CheckGameOver();
  EXPECT_TRUE(window.closing);
  EXPECT_EQ(window.updates, 4) << "the field ran until the window had closed";
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(f.harness.form->Context().System->CurrentScene, scGameOver);
}

TEST(FieldGameOver, NothingWhileAMemberCanAct) {
  FieldFixture f("alive");
  DefeatedParty party;
  party.canAct = true;
  f.field->SetPartyStatus(&party);
  f.field->CheckGameOver();
  EXPECT_EQ(f.harness.form->Context().System->CurrentScene, scField);
}

TEST(FieldUpdate, LeavingTheFieldFadesOutAndEntryFadesIn) {
  FieldFixture f("fade");
  f.field->Started = false;
  f.harness.Screen().Brightness = 0;
  f.field->Update();
  EXPECT_TRUE(f.field->Started);
  EXPECT_EQ(f.harness.Screen().Brightness, 100);
  BlockCharacter& e = f.AddCharacter(1, 1, 1, 50);
  // The scene changes in the middle of an update, and that same update has to notice it and fade
  // out.
  e.onUpdate = [&] { f.harness.form->Context().System->CurrentScene = scMenu; };
  f.field->Update();
  EXPECT_FALSE(f.field->Started);
  EXPECT_EQ(f.harness.Screen().Brightness, 0);
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

TEST(FieldTeleport, EraseAndShowTransitions) {
  for (int erase : {0, kTransitionNone}) {
    FieldFixture f("transitions" + std::to_string(erase));
    SystemState& system = *f.harness.form->Context().System;
    // Entry 0 is the erase and entry 1 the show; only the erase varies.
    system.Transition[0] = static_cast<uint8_t>(erase);
    system.Transition[1] = 0;
    f.world->Characters->Party->MapId = 1;
    f.harness.Screen().Brightness = 100;
    int frames = 0;
    BlockCharacter& e = f.AddCharacter(1, 1, 1, 50);
    // Keeps the tick of the latest event update, which stands for the moment the map was settled.
    e.onUpdate = [&] { frames = static_cast<int>(f.harness.Display().Tick()); };
    const uint64_t before = f.harness.Display().Tick();
    f.field->RequestTeleport(1, 12, 9, 0);
    f.field->PerformTeleport();
    EXPECT_EQ(f.harness.Screen().Brightness, 100) << "shown again after erase type " << erase;
    EXPECT_EQ(f.world->Characters->Party->X, 12);
    // The events settle between the erase and the show: later than the start only when the
    // erase ran frames of its own.
    if (erase == kTransitionNone)
      EXPECT_EQ(static_cast<uint64_t>(frames), before) << "no erase before the move";
    else
      EXPECT_GT(static_cast<uint64_t>(frames), before) << "the erase ran first";
    EXPECT_GT(f.harness.Display().Tick(), static_cast<uint64_t>(frames)) << "the show runs in both cases";
  }
}

}  // namespace
}  // namespace veskan::test
