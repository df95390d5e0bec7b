/*
 * Checks the generated showcase maps from the choice of a single shape up to finished images. The
 * first test feeds neighbour patterns to the shape function. The second writes the generated maps
 * and graphics into a game folder, confirms that the shapes all occur, and runs the separate tool
 * on that folder to render each map.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "MapFixtures.h"
#include "graphics/ImageLoader.h"
#include "map/ShowcaseMaps.h"

namespace veskan::test {
namespace {

TEST(Showcase, ShapeFromNeighbours) {
  struct Case {
    uint8_t differing;  // bit per neighbour: 0 TL, 1 T, 2 TR, 3 L, 4 R, 5 BL, 6 B, 7 BR
    int shape;
  } cases[] = {{0x00, 0},
               {0xFF, 46},
               {0x01, 1},
               {0x04, 2},
               {0x80, 4},
               {0x20, 8},
               {0x08 | 0x02 | 0x80, 35},
               {0x08, 16},
               {0x08 | 0x01 | 0x20, 16},
               {0x02, 20},
               {0x10, 24},
               {0x40, 28},
               {0x08 | 0x10, 32},
               {0x02 | 0x40, 33},
               {0x02 | 0x10 | 0x20, 37},
               {0x0A | 0x10, 42},
               {0x5A, 46}};
  // Offsets in the bit order of the differing field: bit 3 is (-1, 0), the left neighbour.
  const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  for (const Case& c : cases) {
    // A corner counts only if neither side next to it differs. Left alone gives 16, and adding
    // both left corners still gives 16, but left, top and the bottom right corner give 35.
    int shape = ShapeFromNeighbours([&](int x, int y) {
      for (int i = 0; i < 8; ++i)
        if (dx[i] == x && dy[i] == y) return ((c.differing >> i) & 1) != 0;
      return false;
    });
    EXPECT_EQ(shape, c.shape) << std::hex << int(c.differing);
  }
}

TEST(Showcase, MapsCoverEveryShapeAndRenderWhole) {
  GameFolder game("showcase");
  game.database.Tilesets.LookupById(1).LowerFlags[18] = 15;
  game.AddPicture("ChipSet", "tiles", MakeShowcaseTileset());
  game.AddPicture("Panorama", "sky", MakeShowcasePanorama());
  ShowcaseTiles tiles;
  tiles.Panorama = "sky";
  std::set<int> autoShapes, waterShapes;
  for (ShowcaseMap& m : MakeShowcaseMaps(tiles)) {
    for (uint16_t id : m.Unit->LowerLayer) {
      // One kind holds 50 shapes, so the remainder by 50 is the shape: 4049 gives 49.
      if (id >= 4000 && id < 4050) autoShapes.insert(id % 50);
      if (id < 3000) waterShapes.insert(id % 50);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(game.dir / MapFileName(m.Id), std::ios::binary) << m.Unit->WriteFile();
  }
  EXPECT_EQ(autoShapes.size(), 50u);
  EXPECT_EQ(waterShapes.size(), 50u);
  game.Write(1, 5, 5);
  for (int id = 1; id <= 3; ++id) {
    const std::string out = (game.dir / ("map" + std::to_string(id) + ".png")).string();
    const std::string cmd = std::string(VESKAN_TOOL) + " render-map " + game.Folder() + " " +
                            std::to_string(id) + " -o " + out + " > /dev/null";
    // A failed run ends the test here, as there may be no image to load.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << id;
    DecodedImage image;
    LoadImageFile(image, out, true);
    EXPECT_GT(image.Width, 0);
  }
}

}  // namespace
}  // namespace veskan::test
