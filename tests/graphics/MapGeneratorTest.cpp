/*
 * Checks auto-tile shapes and the map generator on small hand-made layers. The shape tests go from
 * neighbour bits to shape numbers and back, then update single cells and read what they became.
 * The generator tests fill a layer, seed a Random, choose a few settings, run GenerateLayer on
 * that layer in place and look at chosen cells. The lower tile list gives its six slots different
 * numbers, so a cell's value tells which slot was drawn there. The last test hashes whole layers,
 * which ties the results to the exact sequence of random draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Random.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/MapGenerator.h"

namespace veskan {
namespace {

MapLayer Layer(int w, int h, uint16_t fill, uint16_t defaultTile = 0) {
  MapLayer layer(defaultTile);
  layer.Assign(w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, fill));
  return layer;
}

// Folds the tiles in storage order, so the same tiles in other places give another value. Width
// and height are not mixed in.
uint64_t Hash(const MapLayer& layer) {
  uint64_t h = 1469598103934665603ull;
  for (uint16_t t : layer.Tiles) h = (h ^ t) * 1099511628211ull;
  return h;
}

TEST(AutoTileShapes, NeighbourBitsGiveTheShapeAndBack) {
  struct Case {
    uint8_t bits;
    int32_t shape;
  } cases[] = {{0, 0}, {0xFF, 46}, {0x10 | 0x20 | 0x04, 35}, {0x0F, 15}, {0x10, 16}, {0x50, 32}, {0xA0, 33}};
  // The cast makes a failure print the bits as a number; a uint8_t would be streamed as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(ShapeOfNeighbourBits(c.bits), c.shape) << int(c.bits);
  // Every shape's own bits give the shape again.
  for (int32_t shape = 0; shape < 47; ++shape)
    EXPECT_EQ(ShapeOfNeighbourBits(NeighbourBitsOfShape(shape)), shape);
}

TEST(AutoTileShapes, PlacementFollowsTheNeighbours) {
  const int32_t autoA = GeneratorKindBase(6);  // 4000
  struct Case {
    const char* what;
    uint16_t around;
    int32_t placed;
    int32_t expected;
  } cases[] = {
      {"an auto tile among its own kind", static_cast<uint16_t>(autoA + 46), autoA, autoA},
      {"an auto tile among ordinary tiles", 5000, autoA, autoA + 46},
      {"the preview shape counts as shape 0", 5000, autoA + 49, autoA + 46},
      {"water among water of another kind has no edges", 1000, 0, 0},
  };
  for (const Case& c : cases) {
    MapLayer layer = Layer(5, 5, c.around);
    // PlaceTile takes its tile from PendingTile, so this must be set before the call. Cell (2, 2)
    // of a 5 x 5 layer has all eight neighbours inside the map.
    layer.PendingTile = static_cast<uint16_t>(c.placed);
    PlaceTile(layer, nullptr, 2, 2);
    EXPECT_EQ(layer.TileAt(2, 2), c.expected) << c.what;
  }
}

TEST(AutoTileShapes, WaterBoundaryFlagsTowardDeepWater) {
  // Water A with deep water above and to the left: boundary flag 1.
  MapLayer layer = Layer(3, 3, 0);
  layer.SetTileAt(1, 0, 2000);
  layer.SetTileAt(0, 1, 2000);
  UpdateAutoTile(layer, nullptr, 1, 1, 255, 0);
  // 50 is boundary flag 1 times 50 plus shape 0.
  EXPECT_EQ(layer.TileAt(1, 1), 50);
  // Deep water in the corner of a map that does not wrap counts the outside as shallow.
  MapLayer deep = Layer(3, 3, 2000);
  UpdateAutoTile(deep, nullptr, 0, 0, 255, 2000);
  // Division binds tighter than &, so this drops the shape, (tile - 2000) % 50, and tests bit 0 of
  // the boundary flag alone.
  EXPECT_EQ((deep.TileAt(0, 0) - 2000) / 50 & 1, 1);
}

TEST(MapGenerator, AnchorsGrowWithTheMapAndItsEvents) {
  EXPECT_EQ(GeneratorAnchorCount(20, 15, 0), 5u);
  EXPECT_EQ(GeneratorAnchorCount(80, 60, 3), 9u);
}

GeneratorTiles LowerTiles() { return {5001, 5002, 5003, 5004, 5005, 5006}; }

// Slot 0 is the tile the upper layer uses as its default, and slots 6 to 17 hold 10001 + slot, so
// 10007 on a layer can only come from slot 6.
GeneratorTiles UpperTiles() {
  GeneratorTiles t{};
  t[0] = 10000;
  for (size_t i = 6; i < 18; ++i) t[i] = static_cast<uint16_t>(10001 + i);
  return t;
}

TEST(MapGenerator, UpperLayerStaysEmptyOutsideTheOpenField) {
  for (int32_t mode : {0, 1, 2}) {
    // The layer starts full of 10005, which is in no slot, so the test passes only if the
    // generator itself clears each cell to 10000.
    MapLayer upper = Layer(30, 20, 10005, 10000);
    Random random(7);
    MapGeneratorSettings s;
    s.Mode = mode;
    GenerateLayer(upper, nullptr, true, s, UpperTiles(), {}, {}, {-1, -1}, random);
    for (uint16_t t : upper.Tiles) ASSERT_EQ(t, 10000) << "mode " << mode;
  }
}

TEST(MapGenerator, OpenFieldWithTallWallsStartsAtRowTwo) {
  MapLayer lower = Layer(20, 15, 0);
  Random random(3);
  MapGeneratorSettings s;
  s.Mode = 3;
  s.TallWalls = true;
  GenerateLayer(lower, nullptr, false, s, LowerTiles(), {}, {}, {-1, -1}, random);
  // Row 0 is background (the upper wall face there is tile 5003), row 2 on is floor.
  for (int x = 1; x < 20; ++x) {
    EXPECT_NE(lower.TileAt(x, 2), 5001) << x;
    EXPECT_NE(lower.TileAt(x, 3), 5001) << x;
  }
  // Column 0 stays background, which is why the loop above starts at x = 1.
  EXPECT_EQ(lower.TileAt(0, 5), 5001);
}

TEST(MapGenerator, WallBorderKeepsTheRingExceptAtAnchors) {
  MapLayer lower = Layer(20, 15, 0);
  Random random(11);
  MapGeneratorSettings s;
  s.Mode = 3;
  s.WallBorder = true;
  // The point (0, 7) lies on the ring itself, so the left column is broken at rows 6 and 7 while
  // the right column must be whole.
  GenerateLayer(lower, nullptr, false, s, LowerTiles(), {}, {}, {0, 7}, random);
  for (int y = 0; y < 15; ++y) {
    // The anchor's cell is floor, with its wall face above it.
    if (y != 7 && y != 6) {
      EXPECT_EQ(lower.TileAt(0, y), 5001) << y;
    }
    EXPECT_EQ(lower.TileAt(19, y), 5001) << y;
  }
  EXPECT_EQ(lower.TileAt(0, 6), 5002);
  // The party's own tile is floor even on the ring.
  EXPECT_NE(lower.TileAt(0, 7), 5001);
}

TEST(MapGenerator, TinyMapsKeepTheirLayers) {
  // 5010 is in no slot of LowerTiles, so even one written cell would show.
  MapLayer lower = Layer(2, 3, 5010);
  Random random(1);
  GenerateLayer(lower, nullptr, false, {}, LowerTiles(), {}, {}, {-1, -1}, random);
  for (uint16_t t : lower.Tiles) EXPECT_EQ(t, 5010);
}

TEST(MapGenerator, EventsOutsideTheGridAndThousandsOfCaveAnchorsStayInside) {
  std::vector<GridPoint> events;
  // Mixes points inside the 40 x 30 grid with points beyond it: i = 1 gives (1, 1), i = 7 gives
  // (-5, 7), i = 9 gives (9, 999) and i = 0 is out on both axes.
  for (int i = 0; i < 3000; ++i) events.push_back({i % 7 == 0 ? -5 : i % 40, i % 9 == 0 ? 999 : i % 30});
  MapLayer lower = Layer(40, 30, 0);
  Random random(5);
  MapGeneratorSettings s;
  s.Mode = 1;
  GenerateLayer(lower, nullptr, false, s, LowerTiles(), events, {}, {-1, -1}, random);
  EXPECT_EQ(lower.Tiles.size(), 40u * 30u);
}

// The layouts of fixed seeds: a change in the order of draws or in a carving rule shows here.
TEST(MapGenerator, LayoutsOfFixedSeedsStayTheSame) {
  struct Case {
    int32_t mode;
    uint32_t seed;
    bool tall, passage;
  } cases[] = {{0, 1, false, false},
               {1, 2, false, false},
               {2, 3, false, false},
               {2, 4, true, true},
               {3, 5, true, false}};
  // The results are joined into one string so that a mismatch prints the hashes of all the seeds
  // at once.
  std::string got;
  for (const Case& c : cases) {
    MapLayer lower = Layer(40, 30, 0), upper = Layer(40, 30, 10000, 10000);
    Random random(c.seed);
    MapGeneratorSettings s;
    s.Mode = c.mode;
    s.TallWalls = c.tall;
    s.PassageWidth = c.passage ? 1 : 0;
    s.UseFloorB = s.UseFloorC = s.UseObjectB = s.UseObjectC = true;
    // Both layers draw from the same Random, upper first, so the order of these two calls is part
    // of the expected hashes.
    GenerateLayer(upper, nullptr, true, s, UpperTiles(), {{5, 5}}, {}, {-1, -1}, random);
    GenerateLayer(lower, nullptr, false, s, LowerTiles(), {{5, 5}}, {}, {10, 10}, random);
    got += std::to_string(Hash(lower)) + ":" + std::to_string(Hash(upper)) + "\n";
  }
  // The upper hash is the same in the first four cases because modes 0 to 2 leave that layer
  // empty.
  EXPECT_EQ(got,
            "2121937116335661178:4805928120076384707\n6443555635686180537:4805928120076384707\n"
            "15840478383552926160:4805928120076384707\n3163415139796185352:4805928120076384707\n"
            "12001653165807017086:2984166042055642007\n");
}

}  // namespace
}  // namespace veskan
