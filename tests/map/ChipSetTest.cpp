/*
 * Checks how a tile id and an animation counter become a place in the tileset image, and then
 * pixels on a board. Most tests ask ChipSetGraphic for source positions and compare them with
 * hand-written tables or with a second derivation made here; the drawing tests load invented
 * images whose colours tell where a pixel came from. Position lookups for water and animated tiles
 * work without an image, while drawing and solidity need one loaded first. The rest covers the
 * wrapping and resizing of MapLayer's grid and a sweep over the whole id range.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"

namespace veskan::test {
namespace {

// These bits run clockwise, whereas quarters are numbered by rows: 0 top left, 1 top right, 2
// bottom left, 3 bottom right. The two orders must not be mixed.
constexpr int kTL = 1, kTR = 2, kBR = 4, kBL = 8;            // inner-corner bits
constexpr int kTop = 1, kRight = 2, kBottom = 4, kLeft = 8;  // sides that border other ground

// Both sides and inner are sums of the bits above. The table never pairs a cut corner with a
// bordered side that touches it.
struct ShapeCase {
  int shape, sides, inner;
};

// Where a quarter of an auto tile comes from, worked out from what the shape means: the edge
// tile of the 3 x 3 arrangement for each bordered side, an inner-corner quarter where a corner
// is cut, the interior otherwise.
QuarterSource ExpectedQuarter(int q, int sides, int inner) {
  // The cut corners share one 16 x 16 tile at (32, 0) of the block, and each quarter takes the
  // piece at its own position in it. kInnerBit translates the row order of quarters into the
  // clockwise bits.
  static const QuarterSource kInner[4] = {{32, 0}, {40, 0}, {32, 8}, {40, 8}};
  static const int kInnerBit[4] = {kTL, kTR, kBL, kBR};
  if (inner & kInnerBit[q]) return kInner[q];
  const bool left = (q & 1) == 0, top = q < 2;
  const bool l = sides & kLeft, r = sides & kRight, t = sides & kTop, b = sides & kBottom;
  // A quarter follows the border on its own side first, then the one opposite, and takes the
  // middle column if there is neither. With only the left side bordered, the right quarter
  // therefore also comes from column 0, which keeps the edge tile whole; with both bordered, the
  // halves come from columns 0 and 2.
  const int col = left ? (l ? 0 : r ? 2 : 1) : (r ? 2 : l ? 0 : 1);
  // Rows work the same way but count from 1, because the 3 x 3 arrangement starts one tile below
  // the top of the block.
  const int row = top ? (t ? 1 : b ? 3 : 2) : (b ? 3 : t ? 1 : 2);
  // The quarter keeps its own half of the chosen tile. For shape 34, top and left, quarter 3 finds
  // column 0 and row 1 and so gives (8, 24); a plain interior has quarter 0 at (16, 32).
  return {static_cast<int16_t>(col * 16 + (left ? 0 : 8)), static_cast<int16_t>(row * 16 + (top ? 0 : 8))};
}

std::vector<ShapeCase> AllShapes() {
  std::vector<ShapeCase> cases;
  // The first sixteen shapes have no borders, and their number is itself the mask of cut corners:
  // shape 5 cuts top left and bottom right.
  for (int v = 0; v < 16; ++v) cases.push_back({v, 0, v});
  const ShapeCase rest[] = {{16, kLeft, 0},
                            {17, kLeft, kTR},
                            {18, kLeft, kBR},
                            {19, kLeft, kTR | kBR},
                            {20, kTop, 0},
                            {21, kTop, kBR},
                            {22, kTop, kBL},
                            {23, kTop, kBR | kBL},
                            {24, kRight, 0},
                            {25, kRight, kBL},
                            {26, kRight, kTL},
                            {27, kRight, kTL | kBL},
                            {28, kBottom, 0},
                            {29, kBottom, kTL},
                            {30, kBottom, kTR},
                            {31, kBottom, kTL | kTR},
                            {32, kLeft | kRight, 0},
                            {33, kTop | kBottom, 0},
                            {34, kTop | kLeft, 0},
                            {35, kTop | kLeft, kBR},
                            {36, kTop | kRight, 0},
                            {37, kTop | kRight, kBL},
                            {38, kBottom | kRight, 0},
                            {39, kBottom | kRight, kTL},
                            {40, kBottom | kLeft, 0},
                            {41, kBottom | kLeft, kTR},
                            {42, kTop | kLeft | kRight, 0},
                            {43, kTop | kLeft | kBottom, 0},
                            {44, kBottom | kLeft | kRight, 0},
                            {45, kTop | kRight | kBottom, 0},
                            {46, kTop | kRight | kBottom | kLeft, 0},
                            {47, 0, 0},
                            {48, 0, 0}};
  cases.insert(cases.end(), std::begin(rest), std::end(rest));
  return cases;
}

TEST(AutoTile, EveryShapeTakesTheQuartersItsNeighboursCallFor) {
  ChipSetGraphic g;
  g.LoadBitmap("t", MakeBitmap(480, 256, [](int, int) { return 1; }));
  // Kind 5 has its block at (144, 0); kind 0 at (0, 128).
  for (const auto& [kind, ox, oy] :
       {std::tuple{0, 0, 128}, std::tuple{5, 144, 0}, std::tuple{11, 144, 192}}) {
    for (const ShapeCase& c : AllShapes()) {
      TileQuarters q;
      // An auto tile id is 4000 + 50 * kind + shape. Kind 5 with shape 1 is 4251, whose quarter 0
      // is the corner piece at (144 + 32, 0). ASSERT ends the test on a refusal, since q would
      // then hold nothing to compare.
      ASSERT_TRUE(g.QuartersOf(4000 + 50 * kind + c.shape, 0, q));
      for (int i = 0; i < 4; ++i) {
        QuarterSource e = ExpectedQuarter(i, c.sides, c.inner);
        EXPECT_EQ(q[i].X, ox + e.X) << "kind " << kind << " shape " << c.shape << " quarter " << i;
        EXPECT_EQ(q[i].Y, oy + e.Y) << "kind " << kind << " shape " << c.shape << " quarter " << i;
      }
    }
  }
}

TEST(AutoTile, PreviewShapeIsTheBlockCorner) {
  ChipSetGraphic g;
  TileQuarters q;
  ASSERT_TRUE(g.QuartersOf(4049, 0, q));
  // The four pieces lie next to each other, so shape 49 is one whole tile from the top left of the
  // block.
  EXPECT_EQ(q, (TileQuarters{{{0, 128}, {8, 128}, {0, 136}, {8, 136}}}));
}

// A sheet whose every 8 x 8 cell holds its own index: the drawn pixels name their source cell.
DecodedImage CellBitmap() {
  // Adding 1 keeps index 0 out of the sheet, so a drawn pixel is never mistaken for an empty
  // board. The 60 x 32 cells outnumber the 255 values and some repeat, but neighbours differ by 7
  // across and 13 down, so a slip of one cell shows.
  return MakeBitmap(
      480, 256, [](int x, int y) { return static_cast<uint8_t>(1 + ((x / 8) * 7 + (y / 8) * 13) % 255); });
}
// Must stay the same formula as in CellBitmap. The source (8, 0) gives 1 + 7 = 8.
uint8_t CellIndex(int sx, int sy) { return static_cast<uint8_t>(1 + ((sx / 8) * 7 + (sy / 8) * 13) % 255); }

TEST(AutoTile, DrawsEachQuarterFromItsSourceAndWholeTilesInOnePiece) {
  ChipSetGraphic g;
  g.LoadBitmap("t", CellBitmap());
  // In order: one cut corner, all four sides bordered, the whole preview tile, and kind 7 with top
  // and bottom bordered.
  for (int32_t id : {4001, 4046, 4049, 4000 + 50 * 7 + 33}) {
    ScreenBoard board(32, 32);
    // The tile covers 8 to 23 both ways, which leaves a margin where stray pixels can be seen.
    g.DrawTile(board, 8, 8, 0, id);
    TileQuarters q;
    ASSERT_TRUE(g.QuartersOf(id, 0, q));
    for (int i = 0; i < 4; ++i) {
      const int bx = 8 + (i & 1) * 8, by = 8 + (i >> 1) * 8;
      // Both corners of each quarter, so that a shifted piece shows.
      EXPECT_EQ(IndexAt(board, g.Sheet, bx, by), CellIndex(q[i].X, q[i].Y)) << id << " quarter " << i;
      EXPECT_EQ(IndexAt(board, g.Sheet, bx + 7, by + 7), CellIndex(q[i].X, q[i].Y)) << id << " quarter " << i;
    }
    EXPECT_EQ(board.Pixel(7, 7), 0) << "nothing outside the tile";
    EXPECT_EQ(board.Pixel(24, 24), 0) << "nothing outside the tile";
  }
}

// Thousands choose the water: 0 for A, 1 for B, 2 for deep. Within a thousand, id / 50 gives the
// boundary flags, one bit per quarter, and id % 50 the shape. So 750 is water A with flags 15 and
// shape 0, and 2050 is deep water with only its top left quarter flagged. A and B share the
// interior at (0, 64), but their edges start at x = 0 and x = 48.
TEST(Water, PiecesByKindShapeAndBoundaryFlags) {
  ChipSetGraphic g;
  struct Case {
    int32_t id;
    TileQuarters expected;
  } cases[] = {
      // Water B, no flags, shape 0: the interior.
      {1000, {{{0, 64}, {8, 64}, {0, 72}, {8, 72}}}},
      // All four boundary flags.
      {750, {{{0, 80}, {8, 80}, {0, 88}, {8, 88}}}},
      // Deep water's interior and boundary.
      {2000, {{{0, 112}, {8, 112}, {0, 120}, {8, 120}}}},
      {2000 + 50 * 1, {{{0, 96}, {8, 112}, {0, 120}, {8, 120}}}},
      // Shape 34 (top-left outer corner) of water B: corner, horizontal edge, vertical edge, interior.
      {1034, {{{48, 0}, {8 + 48, 32}, {48, 16 + 8}, {8, 72}}}},
      // Shape 1 of water A: an inner corner at the top left.
      {1, {{{0, 48}, {8, 64}, {0, 72}, {8, 72}}}},
      // The preview shape of each kind.
      {49, {{{0, 0}, {8, 0}, {0, 8}, {8, 8}}}},
      {1049, {{{48, 0}, {56, 0}, {48, 8}, {56, 8}}}},
      {2049, {{{0, 96}, {8, 96}, {0, 104}, {8, 104}}}},
  };
  for (const Case& c : cases) {
    TileQuarters q;
    ASSERT_TRUE(g.QuartersOf(c.id, 0, q));
    EXPECT_EQ(q, c.expected) << c.id;
  }
}

TEST(Water, FlagFieldBeyondFourBitsNamesNoExtraQuarter) {
  ChipSetGraphic g;
  // (id mod 1000) div 50 reaches 16..19 for ids 800..999: only the low four bits name quarters.
  for (int32_t id : {800, 850, 999, 1800, 2950}) {
    TileQuarters high, low;
    ASSERT_TRUE(g.QuartersOf(id, 0, high));
    // Taking off 800 = 16 * 50 removes just the fifth flag bit and leaves the shape alone: 850
    // must equal 50, and 999 must equal 199.
    ASSERT_TRUE(g.QuartersOf(id - 800, 0, low));
    EXPECT_EQ(high, low) << id;
  }
}

// Type 0 swings through offsets 0, 16, 32, 16 and type 1 runs 0, 16, 32. A frame lasts 24 counts
// at speed 0 and 12 at speed 1, so type 0 at count 72 is in its fourth frame, back at 16, where
// type 1 has already started again at 0.
TEST(Water, AnimationFramesFollowTheTilesetsTypeAndSpeed) {
  ChipSetGraphic g;
  ChipSetRecord set;
  struct Case {
    int type, speed, counter, offset;
  } cases[] = {
      {0, 0, 0, 0},   {0, 0, 23, 0},  {0, 0, 24, 16}, {0, 0, 48, 32}, {0, 0, 72, 16},
      {0, 0, 95, 16}, {0, 0, 96, 0},  {1, 1, 0, 0},   {1, 1, 12, 16}, {1, 1, 24, 32},
      {1, 1, 36, 0},  {1, 0, 24, 16}, {1, 0, 72, 0},  {0, 1, 36, 16}, {0, 1, 48, 0},
  };
  for (const Case& c : cases) {
    set.AnimationType = c.type;
    set.AnimationSpeed = c.speed;
    g.ChipSet = &set;
    TileQuarters q;
    ASSERT_TRUE(g.QuartersOf(1000, c.counter, q));
    EXPECT_EQ(q[0].X, c.offset) << "type " << c.type << " speed " << c.speed << " counter " << c.counter;
    // The opposite quarter must move by the same offset, or the tile would mix two frames.
    EXPECT_EQ(q[3].X, 8 + c.offset);
  }
}

TEST(AnimatedTile, FourFramesEverySixCountsWhateverTheTileset) {
  ChipSetGraphic g;
  ChipSetRecord set;
  // Type and speed are set to values that would alter water, to show that these tiles ignore them.
  // For 3100 at count 18, kind 2 gives x = 48 + 32 = 80 and frame 3 gives y = 64 + 48 = 112.
  set.AnimationType = 1;
  set.AnimationSpeed = 1;
  g.ChipSet = &set;
  struct Case {
    int32_t id, counter, x, y;
  } cases[] = {{3000, 0, 48, 64},   {3000, 5, 48, 64},  {3000, 6, 48, 80}, {3000, 12, 48, 96},
               {3000, 18, 48, 112}, {3000, 24, 48, 64}, {3049, 6, 48, 80}, {3050, 0, 64, 64},
               {3100, 18, 80, 112}, {3149, 0, 80, 64}};
  for (const Case& c : cases) {
    int sx = -1, sy = -1;
    ASSERT_TRUE(g.WholeTileSource(c.id, c.counter, sx, sy)) << c.id;
    EXPECT_EQ(sx, c.x) << c.id << " at " << c.counter;
    EXPECT_EQ(sy, c.y) << c.id << " at " << c.counter;
  }
}

// Tiles run six to a row. The first 96 lower ones fill the columns from x = 192, the other 48 go
// to the top of those from x = 288, and the upper tiles carry on beneath them at y = 128. Thus
// 5143 is 47 tiles into the second part: column 5, row 7, or (368, 112).
TEST(OrdinaryTiles, PositionsInTheImage) {
  ChipSetGraphic g;
  g.LoadBitmap("t", MakeBitmap(480, 256, [](int, int) { return 1; }));
  struct Case {
    int32_t id, x, y;
  } cases[] = {{5000, 192, 0},
               {5005, 272, 0},
               {5006, 192, 16},
               {5095, 272, 240},
               {5096, 288, 0},
               {5143, 368, 112},
               {10000, 288, 128},
               {10047, 368, 240},
               {10048, 384, 0},
               {10143, 464, 240},
               // Upper ids past the table clamp to its last entry.
               {10500, 464, 240}};
  for (const Case& c : cases) {
    int sx = -1, sy = -1;
    ASSERT_TRUE(g.WholeTileSource(c.id, 0, sx, sy)) << c.id;
    EXPECT_EQ(sx, c.x) << c.id;
    EXPECT_EQ(sy, c.y) << c.id;
  }
}

TEST(Tiles, IdsWithoutAPlaceInTheImageDrawNothingAndAreNotSolid) {
  ChipSetGraphic g;
  g.LoadBitmap("t", MakeBitmap(480, 256, [](int, int) { return 9; }));
  // Several of these sit just past a range: 3150 after three animated kinds, 4600 after twelve
  // auto tile kinds, 5144 after 144 ordinary tiles. The sheet has no empty pixel, so a blank board
  // means that nothing was drawn.
  for (int32_t id : {-1, 3150, 3999, 4600, 4999, 5144, 9999, 20000, 65535}) {
    ScreenBoard board(16, 16);
    g.DrawTile(board, 0, 0, 0, id);
    EXPECT_EQ(board.Pixel(0, 0), 0) << id;
    EXPECT_EQ(board.Pixel(15, 15), 0) << id;
    EXPECT_FALSE(g.IsTileSolid(id)) << id;
    EXPECT_EQ(LowerTileIndex(id), -1) << id;
  }
  // Their neighbours inside the ranges do draw.
  for (int32_t id : {3149, 4599, 5143, 10000}) {
    ScreenBoard board(16, 16);
    g.DrawTile(board, 0, 0, 0, id);
    EXPECT_NE(board.Pixel(0, 0), 0) << id;
    // The upper tile is only required to draw; solidity is asked of the lower ids alone.
    EXPECT_TRUE(id >= 10000 || g.IsTileSolid(id)) << id;
  }
}

TEST(Tiles, ClearAndSolidFlagsDecideWhatIsDrawnAndWhatShowsThePanorama) {
  // Ordinary tile 0 empty, tile 1 half empty, tile 2 full; upper tile 0 empty.
  ChipSetGraphic g;
  g.LoadBitmap("t", MakeBitmap(480, 256, [](int x, int y) -> uint8_t {
                 if (y < 16 && x >= 208 && x < 224) return x < 216 ? 5 : 0;
                 if (y < 16 && x >= 224 && x < 240) return 6;
                 return 0;
               }));
  EXPECT_FALSE(g.IsTileSolid(5000));
  // One empty half is enough to make a tile not solid, though it still has pixels to draw, as 5001
  // shows further down.
  EXPECT_FALSE(g.IsTileSolid(5001));
  EXPECT_TRUE(g.IsTileSolid(5002));
  g.SetTransparent(true);
  int sx, sy;
  EXPECT_FALSE(g.WholeTileSource(5000, 0, sx, sy)) << "an empty tile on a transparent sheet is skipped";
  EXPECT_FALSE(g.WholeTileSource(10000, 0, sx, sy));
  EXPECT_TRUE(g.WholeTileSource(5001, 0, sx, sy));
  g.SetTransparent(false);
  EXPECT_TRUE(g.WholeTileSource(5000, 0, sx, sy)) << "an opaque sheet draws even empty tiles";
}

TEST(Tiles, LinkedKindFindsTheKindWhosePreviewMatches) {
  // Kind 7's tile at (16, 0) of its block equals kind 4's preview; the others match nothing.
  DecodedImage b =
      MakeBitmap(480, 256, [](int x, int y) { return static_cast<uint8_t>(1 + (x + 3 * y) % 200); });
  // Gives the second tile of the block at (144, 0) the pixels of the first tile of the block at
  // (96, 0).
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      b.Pixels[static_cast<size_t>(y) * 480 + 144 + 16 + x] = b.Pixels[static_cast<size_t>(y) * 480 + 96 + x];
  ChipSetGraphic g;
  g.LoadBitmap("t", b);
  // LinkedKind counts auto tile kinds from 6, so 11 is the block at (144, 0) and 10 the one at
  // (96, 0). The link runs one way only, and 18, one past the twelfth kind, finds nothing.
  EXPECT_EQ(g.LinkedKind(6 + 5), 6 + 4);
  EXPECT_EQ(g.LinkedKind(6 + 4), -1);
  EXPECT_EQ(g.LinkedKind(18), -1);
  EXPECT_EQ(g.LinkedKind(-1), -1);
}

TEST(Tiles, MissingImageIsAWarningAndDrawsNothing) {
  Log::SetQuiet(true);
  GameFolder game("missing-chipset");
  ResourceLocator locator(game.Folder(), "");
  ChipSetGraphic g;
  g.SetLocator(&locator);
  ChipSetRecord set;
  set.Graphic = "nothing-here";
  EXPECT_NO_THROW(g.SetChipSet(&set));
  ScreenBoard board(16, 16);
  g.DrawTile(board, 0, 0, 0, 5000);
  EXPECT_EQ(board.Pixel(0, 0), 0);
  EXPECT_FALSE(g.IsTileSolid(5000));
  // The quiet setting is shared by the whole program. A failed EXPECT does not leave the test, so
  // this reset is still reached.
  Log::SetQuiet(false);
}

TEST(Tiles, ScaledDrawingKeepsTheQuarterSplit) {
  ChipSetGraphic g;
  g.LoadBitmap("t", CellBitmap());
  ScreenBoard board(32, 32);
  // At size 32 each 8 x 8 quarter grows to 16 x 16, so the split falls between pixels 15 and 16.
  g.DrawTile(board, 0, 0, 0, 4001, 32);  // inner corner at top left, interior elsewhere
  TileQuarters q;
  ASSERT_TRUE(g.QuartersOf(4001, 0, q));
  EXPECT_EQ(IndexAt(board, g.Sheet, 15, 15), CellIndex(q[0].X, q[0].Y));
  EXPECT_EQ(IndexAt(board, g.Sheet, 16, 0), CellIndex(q[1].X, q[1].Y));
  EXPECT_EQ(IndexAt(board, g.Sheet, 31, 31), CellIndex(q[3].X, q[3].Y));
}

TEST(MapLayer, WrapsAtEveryEdgeAndAnyDistance) {
  MapLayer layer(0);
  std::vector<uint16_t> tiles(6 * 4);
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = static_cast<uint16_t>(5000 + i);
  layer.Assign(6, 4, tiles);
  auto at = [&](int x, int y) { return 5000 + y * 6 + x; };
  // Each tile's value tells its cell. The remainder has to come out positive for negative
  // positions too: -13 on a width of 6 is column 5, though the % operator alone gives -1.
  layer.WrapX = layer.WrapY = true;
  struct Case {
    int64_t x, y;
    int32_t expected;
  } wrapped[] = {{-1, 0, at(5, 0)},  {6, 0, at(0, 0)},   {0, -1, at(0, 3)},       {0, 4, at(0, 0)},
                 {-1, -1, at(5, 3)}, {-13, 9, at(5, 1)}, {600000007, 2, at(1, 2)}};
  for (const Case& c : wrapped) EXPECT_EQ(layer.TileAt(c.x, c.y), c.expected) << c.x << "," << c.y;
  // Each axis wraps by itself; on one that does not, outside cells read as -1.
  layer.WrapY = false;
  EXPECT_EQ(layer.TileAt(-1, 0), at(5, 0));
  EXPECT_EQ(layer.TileAt(0, -1), -1);
  EXPECT_EQ(layer.TileAt(0, 4), -1);
  layer.WrapX = false;
  EXPECT_EQ(layer.TileAt(-1, 0), -1);
  EXPECT_EQ(layer.TileAt(6, 0), -1);
}

TEST(MapLayer, ResizeKeepsCellsThatFitAndSetIgnoresOutside) {
  MapLayer layer(10000);
  EXPECT_EQ(layer.Width, 20);
  EXPECT_EQ(layer.TileAt(19, 14), 10000);
  layer.SetTileAt(2, 3, 10005);
  layer.SetTileAt(-1, 3, 10007);
  layer.SetTileAt(20, 0, 10007);
  // Narrower and taller at once: cells must be kept by column and row, since a new width moves
  // them in a row-by-row list. Added rows take the fill value given to the constructor.
  layer.Resize(5, 30);
  EXPECT_EQ(layer.TileAt(2, 3), 10005);
  EXPECT_EQ(layer.TileAt(4, 29), 10000);
  EXPECT_EQ(layer.TileAt(5, 0), -1);
  layer.Resize(0, 0);
  EXPECT_EQ(layer.TileAt(0, 0), -1);
  // Wrapping on a width of zero must be caught before any remainder is taken.
  layer.WrapX = true;
  EXPECT_EQ(layer.TileAt(3, 0), -1) << "an empty grid wraps to nothing";
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

TEST(Tiles, EveryIdDrawsInsideItsCellAndAnswersPassage) {
  // Whatever a map file holds, drawing stays inside the cell and lookups inside their tables.
  MapFixture f(1, 1);
  ChipSetGraphic& g = *f.world->ChipSet;
  g.LoadBitmap("t",
               MakeBitmap(480, 256, [](int x, int y) { return static_cast<uint8_t>(1 + (x ^ y) % 250); }));
  ScreenBoard board(48, 48);
  // Covers each 16-bit id and a little beyond both ends, with a counter that changes along the
  // way. The board is not cleared in between, so one look at the margin afterwards catches a stray
  // pixel from any of them.
  for (int32_t id = -2; id <= 65536; ++id) {
    g.DrawTile(board, 16, 16, id * 7, id);
    (void)g.IsTileSolid(id);
    (void)f.Map().LowerPassage(id);
    (void)f.Map().UpperPassage(id);
  }
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if (x < 16 || y < 16 || x >= 32 || y >= 32) {
        ASSERT_EQ(board.Pixel(x, y), 0) << x << "," << y;
      }
}

}  // namespace
}  // namespace veskan::test
