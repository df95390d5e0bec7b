#include "ArtFiles.h"

namespace veskan::art {

std::vector<TArtFile> DrawAllArt() {
  std::vector<TArtFile> all;
  for (auto draw :
       {DrawSystemArt, DrawChipSetArt, DrawCharSetArt, DrawFaceSetArt, DrawPictureArt, DrawBattleArt})
    for (TArtFile& f : draw()) all.push_back(std::move(f));
  return all;
}

}  // namespace veskan::art
