/*
 * Calls the six drawing functions in list order and moves their files into one vector.
 */
#include "ArtFiles.h"

namespace veskan::art {

std::vector<ArtFile> DrawAllArt() {
  std::vector<ArtFile> all;
  for (auto draw :
       {DrawSystemArt, DrawChipSetArt, DrawCharSetArt, DrawFaceSetArt, DrawPictureArt, DrawBattleArt})
    for (ArtFile& f : draw()) all.push_back(std::move(f));
  return all;
}

}  // namespace veskan::art
