#pragma once
// Maps that show everything the map drawing knows: water of each kind with its shores and
// deep-water boundaries, every auto-tile shape, animated tiles, a map that repeats both ways and
// a panorama. The demo game and the drawing checks build their maps from these.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/MapRecord.h"
#include "graphics/DecodedImage.h"

namespace veskan {

struct ShowcaseTiles {
  uint16_t Ground = 5001;        // an ordinary solid lower tile
  uint16_t Hole = 5000;          // an ordinary lower tile with transparent pixels
  int AutoKinds[3] = {0, 4, 8};  // auto-tile kinds used for the patches
  std::string Panorama;          // picture for the panorama map, "" for none
};

struct ShowcaseMap {
  int32_t Id;
  std::string Name;
  std::unique_ptr<MapRecord> Unit;
};

// The shape (0..46) of a water or auto tile from which of its eight neighbours are of another
// kind: `differs(dx, dy)`.
template <class Differs>
int ShapeFromNeighbours(Differs&& differs);

// Sets the shape of every water and auto tile of the lower layer from its neighbours.
void ShapeLowerLayer(MapRecord& unit);

// 1: lakes and patches, 2: every auto-tile and water shape in a gallery, 3: a looping island map
// with a panorama under its holes.
std::vector<ShowcaseMap> MakeShowcaseMaps(const ShowcaseTiles& tiles);

// A tileset picture drawn in the image layout, with visible borders on every piece, so that a
// wrong corner or a seam shows at a glance.
DecodedImage MakeShowcaseTileset();
// A 128 x 96 panorama picture of stripes and a grid.
DecodedImage MakeShowcasePanorama();

template <class Differs>
int ShapeFromNeighbours(Differs&& differs) {
  const bool l = differs(-1, 0), t = differs(0, -1), r = differs(1, 0), b = differs(0, 1);
  const int tl = differs(-1, -1), tr = differs(1, -1), br = differs(1, 1), bl = differs(-1, 1);
  const int edges = (l ? 1 : 0) | (t ? 2 : 0) | (r ? 4 : 0) | (b ? 8 : 0);
  switch (edges) {
    case 0:
      return tl | tr << 1 | br << 2 | bl << 3;
    case 1:
      return 16 + tr + 2 * br;
    case 2:
      return 20 + br + 2 * bl;
    case 3:
      return 34 + br;
    case 4:
      return 24 + bl + 2 * tl;
    case 5:
      return 32;
    case 6:
      return 36 + bl;
    case 7:
      return 42;
    case 8:
      return 28 + tl + 2 * tr;
    case 9:
      return 40 + tr;
    case 10:
      return 33;
    case 11:
      return 43;
    case 12:
      return 38 + tl;
    case 13:
      return 44;
    case 14:
      return 45;
    default:
      return 46;
  }
}

}  // namespace veskan
