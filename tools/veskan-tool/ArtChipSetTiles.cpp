// The ordinary lower tiles and the upper-layer tiles of the demo tileset.
#include "ArtPalette.h"
#include "ArtTiles.h"

namespace veskan::art {
namespace {

// The painter is asked in tile-local coordinates, 0 to 15 on both axes, so the texture does not
// depend on where the tile is placed.
void Paint(ArtCanvas& c, int x, int y, const Painter& p) {
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) c.Set(x + u, y + v, p(u, v));
}

// Four courses of four rows each: three rows of brick face and one of mortar. The joints are three
// pixels tall because the mortar row closes them off.
void Bricks(ArtCanvas& c, int x, int y, uint8_t face, uint8_t mortar) {
  c.Fill(x, y, 16, 16, face);
  for (int row = 0; row < 4; ++row) {
    c.HLine(x, y + row * 4 + 3, 16, mortar);
    // Odd courses shift their joints by half a brick: even ones have them at columns 3 and 11, odd
    // ones at 7 and 15. Joints stay 8 apart, so the pattern carries on into the next tile.
    for (int k = 0; k < 2; ++k) c.VLine(x + (row % 2) * 4 + k * 8 + 3, y + row * 4, 3, mortar);
  }
}

void Planks(ArtCanvas& c, int x, int y) {
  c.Fill(x, y, 16, 16, kBrown3);
  // Seams fall at columns 3, 7, 11 and 15, so a neighbouring tile continues the same plank width.
  // The bottom line comes later and covers the seam ends.
  for (int k = 0; k < 4; ++k) c.VLine(x + k * 4 + 3, y, 16, kBrown2);
  c.HLine(x, y + 15, 16, kBrown1);
}

// Draws over a wall that is already there and leaves the rest of it alone, so callers must paint
// the bricks or planks first.
void Window(ArtCanvas& c, int x, int y) {
  c.Fill(x + 4, y + 3, 8, 8, kInk);
  // The glass is inset by one pixel on each side, which leaves the ink fill visible as a frame.
  // The glazing bar is drawn after the white glint and therefore crosses it.
  c.Fill(x + 5, y + 4, 6, 6, kSky4);
  c.HLine(x + 5, y + 6, 6, kWhite);
  c.VLine(x + 7, y + 4, 6, kBrown2);
  c.HLine(x + 3, y + 11, 10, kBrown1);
}

void Roof(ArtCanvas& c, int x, int y, uint8_t dark, uint8_t mid, uint8_t light, bool eaves) {
  // Overlapping shingles; the eaves end in a shadowed lip.
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      // A shingle is 8 wide and 4 tall, and odd rows shift by half a shingle. At u = 4, v = 5 the
      // row is 1 and su is (4 + 4) % 8 = 0, which is a seam.
      int row = v / 4, su = (u + (row % 2) * 4) % 8;
      // The order of the tests matters: the shadow line and the seam win over the light upper
      // edge, so a seam stays dark through the full height of its shingle.
      uint8_t col = v % 4 == 3 ? dark : (su == 0 ? dark : (v % 4 == 0 ? light : mid));
      c.Set(x + u, y + v, col);
    }
  // The lip replaces the last three rows of the bottom course, so only its light row 12 is left of
  // it.
  if (eaves) {
    c.HLine(x, y + 13, 16, dark);
    c.Fill(x, y + 14, 16, 2, kInk);
  }
}

void Stairs(ArtCanvas& c, int x, int y, bool down) {
  for (int k = 0; k < 4; ++k) {
    // Steps through neighbouring palette indices, so the four stone shades must stay consecutive
    // in Pal. Going down, the steps run from kStone4 at the top to kStone1; going up, the order is
    // reversed.
    uint8_t shade = down ? uint8_t(kStone4 - k) : uint8_t(kStone1 + k);
    c.Fill(x, y + 4 * k, 16, 4, shade);
    c.HLine(x, y + 4 * k + 3, 16, kStone1);
  }
  c.VLine(x, y, 16, kInk);
  c.VLine(x + 15, y, 16, kInk);
}

void Bridge(ArtCanvas& c, int x, int y, bool horizontal) {
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      // Swapping the axes lets one set of rules draw both directions: board seams depend on the
      // distance along the bridge, the rails on the distance across it.
      int along = horizontal ? u : v, across = horizontal ? v : u;
      uint8_t col = (along % 4 == 3) ? kBrown1 : kBrown3;
      // The rails are tested after the boards and override them, so the seams stop at the rails
      // instead of cutting through them.
      if (across == 1 || across == 14) col = kBrown1;
      if (across == 0 || across == 15) col = kInk;
      c.Set(x + u, y + v, col);
    }
}

void Edge(ArtCanvas& c, int x, int y, int side) {
  // A strip of wall top along one side of the black space outside the rooms.
  c.Fill(x, y, 16, 16, kInk);
  // Sides 0 and 1 are upright strips at the left and right, 2 and 3 are flat strips at the top and
  // bottom. Each is 4 pixels thick and spans the whole tile the other way.
  int w = (side == 0 || side == 1) ? 4 : 16, h = (side == 2 || side == 3) ? 4 : 16;
  int ex = side == 1 ? x + 12 : x, ey = side == 3 ? y + 12 : y;
  c.Fill(ex, ey, w, h, kStone2);
  // The bright line goes on the side of the strip that faces the black: column 3 for the left
  // strip, but column 12, its first column, for the right one.
  if (side < 2)
    c.VLine(side == 0 ? ex + 3 : ex, ey, h, kStone4);
  else
    c.HLine(ex, side == 2 ? ey + 3 : ey, w, kStone4);
}

void Cliff(ArtCanvas& c, int x, int y, bool foot) {
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      uint32_t h = Scatter(u, v, 23);
      // The dark cracks slant: v / 3 grows by one every three rows, which moves the cracks one
      // pixel to the left. Scatter is consulted only between them, for light flecks.
      uint8_t col = (u + v / 3) % 5 == 0 ? kDirt1 : (h % 5 == 0 ? kDirt3 : kDirt2);
      c.Set(x + u, y + v, col);
    }
  // The foot gets grass over its last four rows, and the ink line then takes the first of these,
  // leaving rows 13 to 15 green. The other variant gets a two-row grass lip at the top instead.
  if (foot) {
    Painter g = GrassPainter();
    for (int v = 12; v < 16; ++v)
      for (int u = 0; u < 16; ++u) c.Set(x + u, y + v, g(u, v));
    c.HLine(x, y + 12, 16, kInk);
  } else {
    c.HLine(x, y, 16, kGrass3);
    c.HLine(x, y + 1, 16, kGrass1);
  }
}

// A case either covers the whole tile or, for the sky and for an unknown index, draws nothing and
// leaves the canvas as it was handed in.
void DrawLower(ArtCanvas& c, int n, int x, int y) {
  switch (n) {
    case kLowerGrass:
      Paint(c, x, y, GrassPainter());
      break;
    case kLowerGrassFlowers:
      Paint(c, x, y, GrassPainter());
      c.Set(x + 4, y + 4, kRed3), c.Set(x + 11, y + 9, kGold3), c.Set(x + 6, y + 12, kWhite);
      break;
    case kLowerGrassDots:
      Paint(c, x, y, GrassPainter());
      // The multipliers spread the dots without a visible row: they land at (0, 3), (7, 8), (14,
      // 13), (5, 2), (12, 7) and (3, 12).
      for (int k = 0; k < 6; ++k) c.Set(x + (k * 7) % 16, y + (k * 5 + 3) % 16, kGrass4);
      break;
    case kLowerDirt:
      Paint(c, x, y, DirtPainter());
      break;
    case kLowerSand:
      Paint(c, x, y, SandPainter());
      break;
    case kLowerStoneFloor:
      Paint(c, x, y, StonePainter());
      break;
    case kLowerWoodFloor:
      Paint(c, x, y, WoodFloorPainter());
      break;
    case kLowerCobble:
      Paint(c, x, y, CobblePainter());
      break;
    case kLowerBrickWall:
      Bricks(c, x, y, kRoof2, kStone3);
      break;
    case kLowerBrickWindow:
      Bricks(c, x, y, kRoof2, kStone3), Window(c, x, y);
      break;
    case kLowerWoodWall:
      Planks(c, x, y);
      break;
    case kLowerWoodWindow:
      Planks(c, x, y), Window(c, x, y);
      break;
    case kLowerDoor:
      Planks(c, x, y);
      c.Fill(x + 3, y + 2, 10, 14, kBrown1);
      // The leaf is inset by one pixel at the left, right and top, so the darker fill shows as a
      // door frame. It has no lower edge because it runs to the bottom of the tile.
      c.Fill(x + 4, y + 3, 8, 13, kBrown2);
      c.VLine(x + 8, y + 3, 13, kBrown1);
      c.Set(x + 10, y + 9, kGold3);
      break;
    case kLowerRoofRed:
      Roof(c, x, y, kRoof1, kRoof2, kRoof3, false);
      break;
    case kLowerRoofRedEaves:
      Roof(c, x, y, kRoof1, kRoof2, kRoof3, true);
      break;
    case kLowerRoofBlue:
      Roof(c, x, y, kBlue1, kBlue2, kBlue3, false);
      break;
    case kLowerRoofBlueEaves:
      Roof(c, x, y, kBlue1, kBlue2, kBlue3, true);
      break;
    case kLowerBattlement:
      c.Fill(x, y, 16, 16, kStone3);
      // The gaps are painted in a sky colour rather than left clear, since a lower tile has to be
      // whole. They repeat every 8 pixels, so a row of these tiles keeps an even rhythm.
      c.Fill(x, y, 4, 5, kSky4), c.Fill(x + 8, y, 4, 5, kSky4);
      c.HLine(x, y + 15, 16, kStone1);
      break;
    case kLowerStairsDown:
      Stairs(c, x, y, true);
      break;
    case kLowerStairsUp:
      Stairs(c, x, y, false);
      break;
    case kLowerBridgeH:
      Bridge(c, x, y, true);
      break;
    case kLowerBridgeV:
      Bridge(c, x, y, false);
      break;
    case kLowerLintel:
      // The top of a doorway: drawn over the characters that walk under it, the dark of the
      // passage below (a lower tile must be whole: nothing is drawn beneath it).
      c.Fill(x, y, 16, 16, kInk);
      c.Fill(x, y, 16, 10, kStone2);
      c.HLine(x, y + 9, 16, kStone1);
      c.HLine(x, y, 16, kStone4);
      break;
    case kLowerVoid:
      c.Fill(x, y, 16, 16, kInk);
      break;
    case kLowerPlaster:
      c.Fill(x, y, 16, 16, kSand2);
      // The specks wrap around with the modulo and stay inside the tile: (2, 1), (7, 8), (12, 15),
      // (1, 6) and (6, 13).
      for (int k = 0; k < 5; ++k) c.Set(x + (k * 5 + 2) % 16, y + (k * 7 + 1) % 16, kSand1);
      break;
    case kLowerPlasterBase:
      c.Fill(x, y, 16, 16, kSand2);
      c.Fill(x, y + 11, 16, 5, kBrown2);
      c.HLine(x, y + 11, 16, kBrown1);
      break;
    case kLowerEdgeLeft:
      Edge(c, x, y, 0);
      break;
    case kLowerEdgeRight:
      Edge(c, x, y, 1);
      break;
    case kLowerEdgeTop:
      Edge(c, x, y, 2);
      break;
    case kLowerEdgeBottom:
      Edge(c, x, y, 3);
      break;
    case kLowerCliff:
      Cliff(c, x, y, false);
      break;
    case kLowerCliffFoot:
      Cliff(c, x, y, true);
      break;
    case kLowerLandingPad:
      Paint(c, x, y, StonePainter());
      c.Ellipse(x + 1, y + 1, 14, 14, kGold1);
      // The smaller stone ellipse covers the middle of the gold one and leaves a ring about two
      // pixels wide. The two bars that follow cross at the centre of the tile.
      c.Ellipse(x + 3, y + 3, 10, 10, kStone3);
      c.Fill(x + 5, y + 7, 6, 2, kGold2), c.Fill(x + 7, y + 5, 2, 6, kGold2);
      break;
    case kLowerSaveRune:
      Paint(c, x, y, StonePainter());
      c.Ellipse(x + 2, y + 3, 12, 10, kBlue1);
      c.Ellipse(x + 4, y + 5, 8, 6, kBlue3);
      break;
    case kLowerSky:
      break;  // fully clear: the panorama shows through
    case kLowerCloudFloor:
      c.Fill(x, y, 16, 16, kWhite);
      c.HLine(x, y + 12, 16, kSnow1), c.HLine(x + 3, y + 5, 5, kSnow1);
      break;
    default:
      break;
  }
}

// Draws one half of a two-tile tree. The halves are separate tiles meant to be stacked, so each
// shapes its foliage up to the shared edge.
void Tree(ArtCanvas& c, int x, int y, bool top, bool pine) {
  if (top) {
    if (pine) {
      for (int row = 0; row < 16; ++row) {
        // The pine widens from a half width of 1 at row 0 to 1 + 90 / 16 = 6 at row 15. Rows 4, 9
        // and 14 are dark and suggest tiers of branches.
        int half = 1 + row * 6 / 16;
        c.HLine(x + 8 - half, y + row, 2 * half, row % 5 == 4 ? kGreen1 : (row < 3 ? kGreen3 : kGreen2));
      }
    } else {
      c.Ellipse(x + 1, y + 2, 14, 14, kGreen2);
      c.Ellipse(x + 3, y + 3, 7, 6, kGreen3);
      c.Ellipse(x + 8, y + 9, 6, 6, kGreen1);
      // Squares off the rounded bottom of the crown, so that it meets the trunk tile along a broad
      // edge instead of a point.
      c.Fill(x + 2, y + 14, 12, 2, kGreen2);
    }
    c.Outline(x, y, 16, 16, kInk);
  } else {
    if (pine) {
      for (int row = 0; row < 8; ++row) {
        int half = 4 + row / 2;
        c.HLine(x + 8 - half, y + row, 2 * half, row == 7 ? kGreen1 : kGreen2);
      }
    } else {
      // The ellipse starts two rows above the tile. The part outside is cut off, so the crown
      // enters at nearly full width, as if continued from the tile above.
      c.Ellipse(x + 1, y - 2, 14, 10, kGreen2);
      c.Fill(x + 1, y, 14, 4, kGreen1);
    }
    // The trunk starts at row 8, directly below the last foliage row of both kinds. The grass tuft
    // is drawn later and hides its foot.
    c.Fill(x + 6, y + 8, 4, 6, kBrown2);
    c.VLine(x + 6, y + 8, 6, kBrown1);
    c.Ellipse(x + 3, y + 13, 10, 3, kGrass1);
    c.Outline(x, y, 16, 16, kInk);
  }
}

// Part 0 is the left end, 1 the middle and 2 the right end. Only the ends get a dark side, so any
// number of middle pieces can stand between them.
void Counter(ArtCanvas& c, int x, int y, int part) {
  c.Fill(x, y + 4, 16, 10, kBrown2);
  c.Fill(x, y + 2, 16, 4, kBrown3);
  c.HLine(x, y + 6, 16, kBrown1);
  if (part == 0) c.Fill(x, y + 2, 2, 12, kBrown1);
  if (part == 2) c.Fill(x + 14, y + 2, 2, 12, kBrown1);
  c.Outline(x, y, 16, 16, kInk);
}

// A hanging board with a picture on it: a bed for the inn, a coin for the shop.
void Sign(ArtCanvas& c, int x, int y, bool inn) {
  c.HLine(x + 1, y + 1, 14, kBrown1);
  // Two short chains bridge the gap between the beam in row 1 and the board, which begins in row
  // 4.
  c.VLine(x + 3, y + 1, 3, kGrey2), c.VLine(x + 12, y + 1, 3, kGrey2);
  c.Fill(x + 1, y + 4, 14, 10, kBrown3);
  c.Box(x + 1, y + 4, 14, 10, kBrown1);
  if (inn) {
    c.Fill(x + 4, y + 8, 8, 3, kBlue2);
    // The pillow overlaps the first row of the blanket and so has to be drawn after it.
    c.Fill(x + 4, y + 7, 3, 2, kWhite);
    c.VLine(x + 3, y + 6, 6, kBrown1), c.VLine(x + 12, y + 8, 4, kBrown1);
  } else {
    c.Ellipse(x + 5, y + 6, 6, 6, kGold2);
    c.VLine(x + 8, y + 7, 4, kGold1);
  }
  c.Outline(x, y, 16, 16, kInk);
}

// Upper tiles cover only the pixels of their object; what is left untouched is where the lower
// tile shows. The outline comes after all parts of an object, once its silhouette is complete.
void DrawUpper(ArtCanvas& c, int n, int x, int y) {
  switch (n) {
    case kUpperEmpty:
      break;
    case kUpperTreeTop:
      Tree(c, x, y, true, false);
      break;
    case kUpperTreeTrunk:
      Tree(c, x, y, false, false);
      break;
    case kUpperPineTop:
      Tree(c, x, y, true, true);
      break;
    case kUpperPineTrunk:
      Tree(c, x, y, false, true);
      break;
    case kUpperBush:
      c.Ellipse(x + 1, y + 4, 14, 11, kGreen2);
      c.Ellipse(x + 3, y + 5, 6, 4, kGreen3);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperRock:
      c.Ellipse(x + 2, y + 5, 12, 10, kStone2);
      c.Ellipse(x + 4, y + 6, 6, 4, kStone4);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperFlowers:
      for (int k = 0; k < 4; ++k) {
        // Two columns 7 pixels apart and two rows 6 apart: k = 3 gives a bloom at (9, 9). The
        // bloom and its stem take five rows, which keeps the upper pair clear of the lower.
        int fx = x + 2 + (k % 2) * 7, fy = y + 3 + (k / 2) * 6;
        c.Fill(fx, fy, 3, 3, k % 2 ? kGold3 : kRed3);
        c.Set(fx + 1, fy + 1, kWhite);
        c.VLine(fx + 1, fy + 3, 2, kGreen1);
      }
      break;
    case kUpperSignpost:
      c.Fill(x + 7, y + 8, 2, 8, kBrown1);
      // The board covers the top of the post, so the post is drawn first.
      c.Fill(x + 2, y + 2, 12, 7, kBrown3);
      c.HLine(x + 4, y + 4, 8, kBrown1), c.HLine(x + 4, y + 6, 6, kBrown1);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperFenceH:
      // The rails span all 16 columns, so fence tiles set side by side join without a gap.
      c.Fill(x, y + 6, 16, 2, kBrown3), c.Fill(x, y + 10, 16, 2, kBrown3);
      c.Fill(x + 2, y + 4, 2, 10, kBrown2), c.Fill(x + 12, y + 4, 2, 10, kBrown2);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperFencePost:
      c.Fill(x + 7, y + 2, 3, 13, kBrown2);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperBarrel:
      c.Ellipse(x + 3, y + 2, 10, 13, kBrown2);
      c.HLine(x + 3, y + 5, 10, kGrey2), c.HLine(x + 3, y + 11, 10, kGrey2);
      c.Ellipse(x + 4, y + 2, 8, 3, kBrown3);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperPot:
      c.Ellipse(x + 3, y + 5, 10, 10, kRoof3);
      c.Fill(x + 6, y + 2, 4, 4, kRoof2);
      c.Set(x + 5, y + 8, kSand2);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperCrate:
      c.Fill(x + 2, y + 3, 12, 12, kBrown3);
      c.Box(x + 2, y + 3, 12, 12, kBrown1);
      // The brace ends exactly on the corners of the box: 2 + 12 - 1 = 13 and 3 + 12 - 1 = 14.
      c.Line(x + 2, y + 3, x + 13, y + 14, kBrown1);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperTable:
      c.Fill(x + 1, y + 3, 14, 8, kBrown3);
      c.HLine(x + 1, y + 10, 14, kBrown1);
      c.Fill(x + 2, y + 11, 2, 4, kBrown1), c.Fill(x + 12, y + 11, 2, 4, kBrown1);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperChair:
      c.Fill(x + 4, y + 2, 8, 6, kBrown2);
      c.Fill(x + 4, y + 8, 8, 3, kBrown3);
      c.Fill(x + 4, y + 11, 2, 4, kBrown1), c.Fill(x + 10, y + 11, 2, 4, kBrown1);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperBedTop:
      c.Fill(x + 1, y + 1, 14, 15, kBrown2);
      c.Fill(x + 2, y + 3, 12, 6, kWhite);
      // The blanket reaches row 15 and goes on in the same blue from row 0 of the bed's lower
      // tile.
      c.Fill(x + 2, y + 9, 12, 7, kBlue2);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperBedBottom:
      c.Fill(x + 1, y, 14, 14, kBlue2);
      c.HLine(x + 2, y + 4, 12, kBlue3);
      c.Fill(x + 1, y + 12, 14, 3, kBrown2);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperShelfTop:
    case kUpperShelfBottom:
      // Both halves of the shelf share this code, so the books line up. They differ only in the
      // light edge that the upper half gets at its top.
      c.Fill(x + 1, y, 14, 16, kBrown1);
      for (int shelf = 0; shelf < 2; ++shelf) {
        int sy = y + 1 + shelf * 8;
        c.Fill(x + 2, sy, 12, 6, kBrown2);
        // Odd books start one row lower and are one row shorter, so all stand on the same board.
        // The colour moves three indices at a time, from kRed2 to kBlue2 to kGreen2, which relies
        // on those ramps being adjacent and three long.
        for (int b = 0; b < 5; ++b)
          c.Fill(x + 3 + b * 2, sy + 1 + (b % 2), 2, 5 - (b % 2), uint8_t(kRed2 + 3 * (b % 3)));
      }
      if (n == kUpperShelfTop) c.HLine(x + 1, y, 14, kBrown3);
      break;
    case kUpperCounterLeft:
      Counter(c, x, y, 0);
      break;
    case kUpperCounterMid:
      Counter(c, x, y, 1);
      break;
    case kUpperCounterRight:
      Counter(c, x, y, 2);
      break;
    case kUpperLampTop:
      c.Fill(x + 5, y + 6, 6, 7, kGold3);
      c.Box(x + 5, y + 6, 6, 7, kInk);
      c.Fill(x + 4, y + 4, 8, 2, kGrey1);
      // This stem leaves the tile at columns 7 and 8, where the post tile below picks it up at row
      // 0.
      c.Fill(x + 7, y + 13, 2, 3, kGrey1);
      break;
    case kUpperLampPost:
      c.Fill(x + 7, y, 2, 14, kGrey1);
      c.Fill(x + 5, y + 13, 6, 2, kGrey1);
      break;
    case kUpperWell:
      c.Ellipse(x + 1, y + 4, 14, 12, kStone2);
      c.Ellipse(x + 4, y + 6, 8, 6, kWater1);
      // The uprights are drawn after the rim, so they stand in front of it.
      c.Fill(x + 2, y, 2, 8, kBrown1), c.Fill(x + 12, y, 2, 8, kBrown1);
      c.HLine(x + 2, y, 12, kBrown2);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperInnSign:
      Sign(c, x, y, true);
      break;
    case kUpperShopSign:
      Sign(c, x, y, false);
      break;
    case kUpperStump:
      c.Ellipse(x + 3, y + 7, 10, 8, kBrown2);
      c.Ellipse(x + 4, y + 7, 8, 4, kBrown3);
      c.Outline(x, y, 16, 16, kInk);
      break;
    case kUpperGrave:
      c.Fill(x + 4, y + 3, 8, 11, kStone3);
      // The ellipse rises two rows above the slab and rounds its top; both use one colour, so no
      // joint is visible.
      c.Ellipse(x + 4, y + 1, 8, 6, kStone3);
      c.HLine(x + 6, y + 6, 4, kStone1), c.VLine(x + 8, y + 4, 6, kStone1);
      c.Outline(x, y, 16, 16, kInk);
      break;
    default:
      break;
  }
}

}  // namespace

// Lower tiles fill blocks of 6 columns by 16 rows, each 96 pixels wide, starting at x = 192. Tile
// 95 is at (272, 240), and tile 96 begins the next block at (288, 0).
int LowerTileX(int n) { return 192 + 96 * (n / 96) + 16 * (n % 6); }
int LowerTileY(int n) { return 16 * ((n % 96) / 6); }
// Upper tiles use the same grid but start 48 places in, halfway down the block at x = 288: tile 0
// is at (288, 128) and tile 48 at (384, 0). The upper half of that first block belongs to lower
// tiles 96 to 143, so the two sets do not collide up to there.
int UpperTileX(int n) { return 288 + 96 * ((n + 48) / 96) + 16 * (n % 6); }
// Must use the same offset of 48 as UpperTileX. The column can do without it because 48 is a
// multiple of 6.
int UpperTileY(int n) { return 16 * (((n + 48) % 96) / 6); }

// Each tile is drawn on its own 16 x 16 canvas, so that a shape hanging over its edge is cut
// off instead of spilling into the neighbouring tile.
void DrawLowerTiles(ArtCanvas& sheet) {
  // Every index is pasted, including one for which DrawLower has no case; its cell then receives
  // the canvas as constructed.
  for (int n = 0; n < kLowerTileCount; ++n) {
    ArtCanvas tile(16, 16);
    DrawLower(tile, n, 0, 0);
    sheet.Paste(tile, 0, 0, 16, 16, LowerTileX(n), LowerTileY(n), false);
  }
}

void DrawUpperTiles(ArtCanvas& sheet) {
  for (int n = 0; n < kUpperTileCount; ++n) {
    ArtCanvas tile(16, 16);
    // Drawing at the origin makes the tile's own canvas the clipping area; the position in the
    // sheet matters only for the paste.
    DrawUpper(tile, n, 0, 0);
    sheet.Paste(tile, 0, 0, 16, 16, UpperTileX(n), UpperTileY(n), false);
  }
}

}  // namespace veskan::art
