// The demo's tileset: water, animated and auto-tiles on the left, ordinary tiles on the right.
#include "ArtFiles.h"
#include "ArtTiles.h"

namespace veskan::art {

std::vector<ArtFile> DrawChipSetArt() {
  ArtCanvas sheet(480, 256);
  DrawWaterAndAutoTiles(sheet);
  DrawLowerTiles(sheet);
  DrawUpperTiles(sheet);
  std::vector<ArtFile> files;
  files.push_back({"ChipSet", "World", std::move(sheet)});
  return files;
}

}  // namespace veskan::art
