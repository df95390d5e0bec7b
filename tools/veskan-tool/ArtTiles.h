#pragma once
// The demo tileset's contents: which auto-tile kind and which ordinary tile is what. The demo's
// maps are written against these numbers (lower tile n is id 5000 + n, upper tile n 10000 + n,
// auto-tile kind a id 4000 + 50 a + shape), so they are fixed once published.
#include <cstdint>
#include <functional>

#include "ArtCanvas.h"

namespace veskan::art {

enum AutoKind : int {
  kAutoGrass = 0,
  kAutoDirt,
  kAutoSand,
  kAutoTallGrass,
  kAutoForest,
  kAutoHills,
  kAutoCobble,
  kAutoWoodFloor,
  kAutoCarpet,
  kAutoFlowers,
  kAutoCloud,
  kAutoSnow,
};

enum LowerTile : int {
  kLowerGrass = 0,
  kLowerGrassFlowers,
  kLowerGrassDots,
  kLowerDirt,
  kLowerSand,
  kLowerStoneFloor,
  kLowerWoodFloor,
  kLowerCobble,
  kLowerBrickWall,
  kLowerBrickWindow,
  kLowerWoodWall,
  kLowerWoodWindow,
  kLowerDoor,
  kLowerRoofRed,
  kLowerRoofRedEaves,
  kLowerRoofBlue,
  kLowerRoofBlueEaves,
  kLowerBattlement,
  kLowerStairsDown,
  kLowerStairsUp,
  kLowerBridgeH,
  kLowerBridgeV,
  kLowerLintel /* drawn over characters */,
  kLowerVoid,
  kLowerPlaster,
  kLowerPlasterBase,
  kLowerEdgeLeft,
  kLowerEdgeRight,
  kLowerEdgeTop,
  kLowerEdgeBottom,
  kLowerCliff,
  kLowerCliffFoot,
  kLowerLandingPad,
  kLowerSaveRune,
  kLowerSky,
  kLowerCloudFloor,
  kLowerTileCount
};

enum UpperTile : int {
  kUpperEmpty = 0,
  kUpperTreeTop,
  kUpperTreeTrunk,
  kUpperBush,
  kUpperRock,
  kUpperFlowers,
  kUpperSignpost,
  kUpperFenceH,
  kUpperFencePost,
  kUpperBarrel,
  kUpperPot,
  kUpperCrate,
  kUpperTable,
  kUpperChair,
  kUpperBedTop,
  kUpperBedBottom,
  kUpperShelfTop,
  kUpperShelfBottom,
  kUpperCounterLeft,
  kUpperCounterMid,
  kUpperCounterRight,
  kUpperLampTop,
  kUpperLampPost,
  kUpperWell,
  kUpperInnSign,
  kUpperShopSign,
  kUpperStump,
  kUpperPineTop,
  kUpperPineTrunk,
  kUpperGrave,
  kUpperTileCount
};

// A texture: the colour at a pixel of the tileset, periodic in 16 so that any quarter fits.
using Painter = std::function<uint8_t(int x, int y)>;

Painter GrassPainter();
Painter DirtPainter();
Painter SandPainter();
Painter StonePainter();
Painter WoodFloorPainter();
Painter CobblePainter();

// Position of lower tile n and upper tile n in the tileset image.
int LowerTileX(int n);
int LowerTileY(int n);
int UpperTileX(int n);
int UpperTileY(int n);

void DrawWaterAndAutoTiles(ArtCanvas& sheet);
void DrawLowerTiles(ArtCanvas& sheet);
void DrawUpperTiles(ArtCanvas& sheet);

}  // namespace veskan::art
