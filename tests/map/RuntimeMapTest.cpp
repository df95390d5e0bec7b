/*
 * Checks the running map: its scroll position, tile lookup, passability, list of characters,
 * setting overrides and loading. A fixture supplies a small world whose records the tests edit
 * directly; after the layers are edited, Rebuild runs before the map is queried. Positions of the
 * view are in units of 256 to a tile, so the screen of 20 by 15 tiles measures 5120 by 3840.
 * Overrides made during play lie on top of the records, and several tests check both what an
 * override changes and what comes back once it is gone.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "base/Errors.h"

namespace veskan::test {
namespace {

TEST(RuntimeMapView, ClampsOnPlainMapsAndWrapsOnLoopingOnes) {
  struct Case {
    int w, h;
    // 0 does not loop, 1 loops vertically, 2 horizontally and 3 both ways.
    uint8_t scroll;
    int32_t x, expectedX;
  } cases[] = {
      // A horizontally looping map 30 wide (7680 units).
      {30, 15, 2, -256, 7424},
      {30, 15, 2, 7680, 0},
      {30, 15, 2, 7680 + 300, 300},
      // Further left than one map width: still inside the map.
      {30, 15, 2, -7680 - 256, 7424},
      {30, 15, 3, -3 * 7680 - 1, 7679},
      // Plain maps: raised to 0 first, then lowered to the right edge.
      {40, 15, 0, -5, 0},
      {40, 15, 0, 99999, 40 * 256 - 5120},
      {40, 15, 1, 1000, 1000},
      // A map narrower than the screen.
      {15, 15, 0, -100, 0},
      {15, 15, 0, 0, -1280},
      {20, 15, 0, 512, 0},
  };
  // Looping needs a full modulo: -7680 - 256 leaves a remainder of -256, and adding one width
  // gives 7424. On plain maps just one limit acts per call. With 15 tiles the right limit is 3840
  // - 5120 = -1280, so -100 is raised to 0 and stays there, while 0 lies beyond the limit and
  // becomes -1280.
  for (const Case& c : cases) {
    MapFixture f(c.w, c.h, c.scroll);
    f.Map().SetViewX(c.x);
    EXPECT_EQ(f.Map().ViewX, c.expectedX) << c.w << " wide, loop " << int(c.scroll) << ", x " << c.x;
  }
  // The vertical axis follows the same rules with a height of 7680. Starting two heights further
  // up must still give 7424, which adding the height once would not.
  MapFixture tall(20, 30, 1);
  tall.Map().SetViewY(-256);
  EXPECT_EQ(tall.Map().ViewY, 30 * 256 - 256);
  tall.Map().SetViewY(-2 * 30 * 256 - 256);
  EXPECT_EQ(tall.Map().ViewY, 30 * 256 - 256);
  MapFixture flat(20, 30, 0);
  // The lowest position leaves one screen height visible: 7680 - 3840 = 3840.
  flat.Map().SetViewY(99999);
  EXPECT_EQ(flat.Map().ViewY, 30 * 256 - 3840);
}

// The scroll calls return whether the view moved at all, and that result decides whether the
// panorama moves along. Map units are 16 to a pixel and panorama units 32 to a pixel, so the same
// number passed to both gives the panorama half the speed.
TEST(RuntimeMapView, ScrollingReportsMovesAndCarriesThePanorama) {
  MapFixture f(40, 30);
  Panorama& p = f.Map().Panorama();
  p.Configure("", true, 30, 40, 0, 0, true, false, false, false, false, false, false, true);
  p.LoadBitmap(MakeBitmap(64, 64, [](int, int) { return 1; }));
  EXPECT_TRUE(f.Map().ScrollRight(512));
  EXPECT_EQ(f.Map().ViewX, 512);
  EXPECT_EQ(p.OffsetX, 512) << "half the map's speed: 32 pixels of map, 16 of panorama";
  f.Map().SetViewX(40 * 256 - 5120);
  // Read after the view was placed at the edge, so the later checks measure the scroll calls
  // alone.
  const int32_t before = p.OffsetX;
  EXPECT_FALSE(f.Map().ScrollRight(16)) << "at the right edge";
  EXPECT_EQ(p.OffsetX, before) << "a refused move is not passed on";
  // Only part of the move fits: the whole requested amount goes to the panorama.
  f.Map().SetViewX(40 * 256 - 5120 - 8);
  EXPECT_TRUE(f.Map().ScrollRight(16));
  // The view had room for 8 units, yet the panorama advances by all 16. Its offset wraps at the
  // bitmap's width, 64 pixels of 32 units. The sum also shows that placing the view with SetViewX
  // does not shift the panorama.
  EXPECT_EQ(p.OffsetX, (before + 16) % (32 * 64));
  EXPECT_TRUE(f.Map().ScrollDown(16));
  // The view is at 16, so a move of 32 stops at 0 and still counts as movement. The same call from
  // 0 changes nothing and returns false.
  EXPECT_TRUE(f.Map().ScrollUp(32)) << "part of the move fits";
  EXPECT_EQ(f.Map().ViewY, 0);
  EXPECT_FALSE(f.Map().ScrollUp(32));
}

TEST(RuntimeMapTiles, LoopingMapReadsAcrossEachEdge) {
  MapFixture f(4, 3, 3);
  // Each id spells its own position, with the row in the tens and the column in the ones, so a
  // wrong wrap shows which tile was read. For example, (9, 7) on this 4 by 3 map wraps to (1, 1)
  // and reads 5011.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) f.SetLower(x, y, static_cast<uint16_t>(5000 + 10 * y + x));
  f.Rebuild();
  struct Case {
    int x, y, expected;
  } cases[] = {{-1, 0, 5003}, {4, 0, 5000}, {0, -1, 5020}, {0, 3, 5000}, {-1, -1, 5023}, {9, 7, 5011}};
  for (const Case& c : cases) EXPECT_EQ(f.Map().LowerTileAt(c.x, c.y), c.expected) << c.x << "," << c.y;
  EXPECT_TRUE(f.Map().IsOnMap(-50, 50));
  EXPECT_EQ(f.Map().WrapX(-1), 3);
  // -4 lies more than one height above the map: -4 + 2 * 3 = 2.
  EXPECT_EQ(f.Map().WrapY(-4), 2);

  MapFixture plain(4, 3, 0);
  // Without looping, a position outside the map reads as tile -1, and wrapping hands the
  // coordinate back unchanged.
  EXPECT_EQ(plain.Map().LowerTileAt(-1, 0), -1);
  EXPECT_EQ(plain.Map().UpperTileAt(0, 3), -1);
  EXPECT_FALSE(plain.Map().IsOnMap(4, 0));
  EXPECT_EQ(plain.Map().WrapX(-1), -1);
}

// The first argument of ReplaceTile picks the layer, 0 for lower and 1 for upper, and the other
// two are indexes counted from 5000 or 10000. The lower and upper tables are separate, so index 5
// can become 9 in one and 6 in the other.
TEST(RuntimeMapTiles, SubstitutionChainsAndTouchesOnlyOrdinaryTiles) {
  MapFixture f(6, 1);
  const uint16_t ids[] = {5005, 5007, 5143, 4005, 1005, 5144};
  for (int x = 0; x < 6; ++x) f.SetLower(x, 0, ids[x]);
  f.SetUpper(0, 0, 10005);
  f.SetUpper(1, 0, 10144);
  f.SetUpper(2, 0, 65535);
  f.Rebuild();
  f.Map().ReplaceTile(0, 5, 7);
  // Works on the current result of earlier replacements, not on the original ids. Tile 5 already
  // shows as 7, so both 5005 and 5007 now read as 5009.
  f.Map().ReplaceTile(0, 7, 9);
  // 143 is the last index with an entry, so 5143 is replaced while 5144 is not.
  f.Map().ReplaceTile(0, 143, 0);
  f.Map().ReplaceTile(1, 5, 6);
  EXPECT_EQ(f.Map().LowerTileAt(0, 0), 5009);
  EXPECT_EQ(f.Map().LowerTileAt(1, 0), 5009);
  EXPECT_EQ(f.Map().LowerTileAt(2, 0), 5000);
  EXPECT_EQ(f.Map().LowerTileAt(3, 0), 4005) << "auto tiles are never substituted";
  EXPECT_EQ(f.Map().LowerTileAt(4, 0), 1005) << "water is never substituted";
  // Ids past the table have no entry: they are left as they are, not read out of range.
  EXPECT_EQ(f.Map().LowerTileAt(5, 0), 5144);
  EXPECT_EQ(f.Map().UpperTileAt(0, 0), 10006);
  EXPECT_EQ(f.Map().UpperTileAt(1, 0), 10144);
  EXPECT_EQ(f.Map().UpperTileAt(2, 0), 65535);
  // Drops the replacements; the ids stored in the layer were not altered, so 5005 shows again.
  f.Map().Reset();
  EXPECT_EQ(f.Map().LowerTileAt(0, 0), 5005);
}

// The low four flag bits each open one direction, 0x10 marks a star tile that leaves the decision
// to the lower tile, and 0x20 marks wall edges. The last argument of IsPassable is a bit number: 0
// to 3 ask for one direction, 4 asks whether at least one is open. The third argument is the id of
// an event to leave out.
TEST(RuntimeMapPassage, UpperTileDecidesUnlessItIsAStar) {
  MapFixture f(4, 1);
  ChipSetRecord& set = f.Tileset();
  // With no direction open on the lower layer, a passable result cannot come from the lower tile's
  // direction bits.
  set.LowerFlags.fill(0);
  set.UpperFlags.fill(15);
  set.UpperFlags[1] = 0x10 | 15;  // star, passable
  set.UpperFlags[2] = 0;          // blocks
  set.UpperFlags[3] = 0x01;       // only downwards
  set.LowerFlags[6] = 0x20;       // auto kind 0 with wall edges, no direction bits
  // Auto tiles come in kinds of 50 shapes from 4000 on, and kind 0 has its flags at index 6. Shape
  // 20 there passes in every direction on the strength of the wall-edge flag, while shape 0 falls
  // back to the empty direction bits.
  f.SetLower(0, 0, 4000 + 20);    // a wall-edge shape
  f.SetUpper(0, 0, 10001);
  f.SetLower(1, 0, 4000 + 0);  // not a wall-edge shape
  f.SetUpper(1, 0, 10001);
  f.SetUpper(2, 0, 10002);
  f.SetUpper(3, 0, 10003);
  f.Rebuild();
  for (int bit = 0; bit <= 4; ++bit) {
    EXPECT_TRUE(f.Map().IsPassable(0, 0, 0, bit)) << "star over wall edge, bit " << bit;
    EXPECT_FALSE(f.Map().IsPassable(1, 0, 0, bit)) << "star over plain auto tile, bit " << bit;
    EXPECT_FALSE(f.Map().IsPassable(2, 0, 0, bit)) << "blocking upper tile, bit " << bit;
  }
  // The flags are 0x01: bit 0 is set, bit 1 is not, and 4 succeeds because one direction is open.
  // Numbers outside 0 to 4 are answered with false.
  EXPECT_TRUE(f.Map().IsPassable(3, 0, 0, 0));
  EXPECT_FALSE(f.Map().IsPassable(3, 0, 0, 1));
  EXPECT_TRUE(f.Map().IsPassable(3, 0, 0, 4));
  EXPECT_FALSE(f.Map().IsPassable(3, 0, 0, 8));
  EXPECT_FALSE(f.Map().IsPassable(3, 0, 0, -1));
}

TEST(RuntimeMapPassage, IdsWithoutATableEntryReadAsBlocked) {
  MapFixture f(3, 1);
  ChipSetRecord& set = f.Tileset();
  // All entries are open and each upper tile is a star, so a lookup that landed on a wrong entry
  // would show up as passable.
  set.LowerFlags.fill(15);
  set.UpperFlags.fill(0x10 | 15);
  // These would otherwise borrow the flags of auto-tile kind 0 and of ordinary tile 0.
  f.SetLower(0, 0, 3150);
  // 4600 lies twelve kinds of 50 shapes past 4000, and 5144 is one past the last ordinary tile.
  f.SetLower(1, 0, 4600);
  f.SetLower(2, 0, 5144);
  f.Rebuild();
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(f.Map().LowerPassage(f.Map().LowerTileAt(x, 0)), 0) << x;
    EXPECT_FALSE(f.Map().IsPassable(x, 0, 0, 4)) << x;
  }
}

// An event that stands on a fixed tile and shows a tile of the upper set as its graphic. It
// answers the queries about position, id and tile from constructor values, so passage tests need
// no event pages.
class TileEvent : public BlockCharacter {
 public:
  TileEvent(int32_t id, int32_t x, int32_t y, int32_t tile, int layer, const Sheet& s)
      : BlockCharacter(layer, 0, 0, 1, s), id_(id), x_(x), y_(y), tile_(tile) {}
  int32_t MapX() const override { return x_; }
  int32_t MapY() const override { return y_; }
  int32_t EventId() const override { return id_; }
  int32_t TileSprite() const override { return tile_; }

 private:
  int32_t id_, x_, y_, tile_;
};

TEST(RuntimeMapPassage, BelowLayerTileEventCountsAsTheUpperTile) {
  MapFixture f(3, 1);
  ChipSetRecord& set = f.Tileset();
  set.LowerFlags.fill(15);
  set.UpperFlags.fill(15);
  set.UpperFlags[0] = 0x10 | 15;
  set.UpperFlags[7] = 0;     // a blocking tile
  set.UpperFlags[8] = 0x10;  // a star tile
  Sheet sheet(1, 1);
  // The tile graphic is an index into the upper flags, so 7 blocks and 8 is a star without open
  // directions. Events 1 and 2 lie below the characters; event 3 has the blocking tile but shares
  // the characters' layer.
  f.Map().Events.push_back(std::make_unique<TileEvent>(1, 0, 0, 7, MapCharacter::kLayerBelow, sheet));
  f.Map().Events.push_back(std::make_unique<TileEvent>(2, 1, 0, 8, MapCharacter::kLayerBelow, sheet));
  f.Map().Events.push_back(std::make_unique<TileEvent>(3, 2, 0, 7, MapCharacter::kLayerSame, sheet));
  EXPECT_FALSE(f.Map().IsPassable(0, 0, 0, 4));
  EXPECT_TRUE(f.Map().IsPassable(0, 0, 1, 4)) << "the excluded event does not count";
  EXPECT_TRUE(f.Map().IsPassable(1, 0, 0, 4)) << "a star tile leaves it to the tile beneath";
  EXPECT_TRUE(f.Map().IsPassable(2, 0, 0, 4)) << "only below-layer events";
  // The tile comes back as an upper layer id, 10000 plus the index, so it can stand in for the
  // map's own upper tile.
  EXPECT_EQ(f.Map().TileEventAt(0, 0, 0), 10007);
  // Shares its tile with event 1, so the id lookup has two candidates. An empty position gives 0.
  f.Map().Events.push_back(std::make_unique<TileEvent>(4, 0, 0, 9, MapCharacter::kLayerSame, sheet));
  EXPECT_EQ(f.Map().EventIdAt(0, 0), 4) << "the later event in the list";
  EXPECT_EQ(f.Map().EventIdAt(1, 1), 0);
}

// Indexes are not fixed to a character: adding one event moves the party from 0 to 1 and the ship
// from 1 to 2. Indexes outside the list give null.
TEST(RuntimeMapCharacters, EventsThenThePartyThenTheVehiclesOnItsMap) {
  MapFixture f;
  Sheet sheet(1, 1);
  FieldCharacters& c = *f.world->Characters;
  c.Party->MapId = 1;
  c.Vehicle(Vehicle::kBoat).MapId = 2;
  c.Vehicle(Vehicle::kShip).MapId = 1;
  c.Vehicle(Vehicle::kAirship).MapId = 3;
  EXPECT_EQ(f.Map().CharacterCount(), 2);
  EXPECT_EQ(f.Map().CharacterAt(0), c.Party.get());
  EXPECT_EQ(f.Map().CharacterAt(1), &c.Vehicle(Vehicle::kShip)) << "only the vehicle on the party's map";
  // Characters that are not walking ones (a drawn block) are still the map's characters.
  f.Map().Events.push_back(std::make_unique<BlockCharacter>(1, 0, 0, 1, sheet));
  EXPECT_EQ(f.Map().CharacterCount(), 3);
  EXPECT_EQ(f.Map().CharacterAt(0), f.Map().Events[0].get());
  EXPECT_EQ(f.Map().CharacterAt(1), c.Party.get());
  EXPECT_EQ(f.Map().CharacterAt(2), &c.Vehicle(Vehicle::kShip));
  EXPECT_EQ(f.Map().CharacterAt(3), nullptr);
  EXPECT_EQ(f.Map().CharacterAt(-1), nullptr);
}

TEST(RuntimeMapCharacters, VehiclesOnNoMapAreNeverThere) {
  MapFixture f;
  FieldCharacters& c = *f.world->Characters;
  // Before a new game places anything, the party and the vehicles are all on map 0.
  c.Party->MapId = 0;
  for (int kind : {Vehicle::kBoat, Vehicle::kShip, Vehicle::kAirship}) c.Vehicle(kind).MapId = 0;
  // An equal map id is not enough here. All four have id 0, yet the party alone is listed.
  EXPECT_EQ(f.Map().CharacterCount(), 1);
  EXPECT_EQ(f.Map().CharacterAt(0), c.Party.get());
  EXPECT_EQ(f.Map().CharacterAt(1), nullptr);
}

TEST(RuntimeMapSettings, PanoramaAndTilesetOverrides) {
  MapFixture f;
  f.Unit().PanoramaEnabled = false;
  f.Unit().PanoramaName = "sky";
  f.Unit().PanoramaScrollH = true;
  // The map's name and scroll settings are readable even while its panorama is switched off.
  EXPECT_FALSE(f.Map().EffectivePanoramaUsed());
  EXPECT_EQ(f.Map().EffectivePanoramaName(), "sky");
  EXPECT_TRUE(f.Map().EffectivePanoramaHScroll());
  // Replaces the settings as a whole: horizontal scrolling, on in the map record, goes off
  // together with the change of name. The panorama object takes the new settings at once.
  f.Map().ChangePanorama("clouds", false, true, false, 0, true, -2);
  EXPECT_TRUE(f.Map().EffectivePanoramaUsed());
  EXPECT_EQ(f.Map().EffectivePanoramaName(), "clouds");
  EXPECT_FALSE(f.Map().EffectivePanoramaHScroll());
  EXPECT_EQ(f.Map().EffectivePanoramaVSpeed(), -2);
  EXPECT_TRUE(f.Map().Panorama().ScrollY);
  f.Map().ChangePanorama("", false, false, false, 0, false, 0);
  EXPECT_EQ(f.Map().EffectivePanoramaName(), "sky") << "an empty name gives the map its own back";

  f.world->Database->Tilesets.FindOrCreate(2).Name = "two";
  f.Map().ChangeTileset(2);
  EXPECT_EQ(f.Map().EffectiveTilesetId(), 2);
  EXPECT_EQ(f.Map().Tileset->Name, "two");
  // A tileset chosen during play must exist, unlike one named by the map file.
  EXPECT_THROW(f.Map().ChangeTileset(99), std::exception);
  // A map file naming a missing tileset is drawn with tileset 1.
  f.Map().TilesetOverride = 0;
  f.Unit().ChipSetId = 99;
  f.Rebuild();
  EXPECT_EQ(f.Map().Tileset->Name, "fixture");
}

TEST(RuntimeMapLoad, EmptyMapIsADataErrorAndMapZeroDoesNotExist) {
  // Either side being zero is enough to refuse the map. Each pair gets its own fixture, so one
  // failure cannot affect the other.
  for (auto [w, h] : {std::pair{0, 15}, std::pair{20, 0}}) {
    MapFixture f;
    f.Unit().Width = w;
    f.Unit().Height = h;
    EXPECT_THROW(f.Map().PrepareUnit(), ReadError) << w << " x " << h;
  }
  MapFixture f;
  f.world->Characters->Party->MapId = 0;
  try {
    f.Map().LoadCurrentMap(true);
    // Reached if loading did not throw; without it a silent success would pass the test.
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Event script referenced a map that does not exist.");
  }
}

TEST(RuntimeMapSettings, EncounterStepsAndACyclicMapTree) {
  MapFixture f;
  auto tree = std::make_unique<MapTree>();
  tree->FindOrCreate(1).ParentId = 2;
  tree->FindOrCreate(2).ParentId = 1;  // a cycle
  tree->FindById(1)->EncounterSteps = 33;
  // The world takes ownership of the tree below and leaves the pointer empty, so the reference is
  // taken before the move.
  MapTree& t = *tree;
  f.world->UseData(nullptr, std::move(tree));
  f.world->Characters->Party->MapId = 1;
  // Comes from the tree's record until SetEncounterSteps puts its own number in front.
  EXPECT_EQ(f.Map().EncounterSteps(), 33);
  f.Map().SetEncounterSteps(7);
  EXPECT_EQ(f.Map().EncounterSteps(), 7);
  // The settings walk over the cycle ends, deciding nothing.
  EXPECT_EQ(t.MusicEntry(1), nullptr);
}

}  // namespace
}  // namespace veskan::test
