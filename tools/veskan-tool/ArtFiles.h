#pragma once
// The demo's graphics, drawn by code: each Draw* function returns the files of one kind of
// graphic, ready to be written as palette PNGs into the game folder's kind folders.
#include <string>
#include <vector>

#include "ArtCanvas.h"

namespace veskan::art {

struct TArtFile {
  std::string Folder;  // kind folder, e.g. "ChipSet"
  std::string Name;    // base name without extension
  TArtCanvas Canvas;
};

std::vector<TArtFile> DrawSystemArt();   // System, System2, Frame
std::vector<TArtFile> DrawChipSetArt();  // ChipSet
std::vector<TArtFile> DrawCharSetArt();  // CharSet
std::vector<TArtFile> DrawFaceSetArt();  // FaceSet
std::vector<TArtFile> DrawPictureArt();  // Title, GameOver, Panorama, Backdrop
std::vector<TArtFile> DrawBattleArt();   // Monster, Battle, BattleCharSet, BattleWeapon

// Everything above, in a fixed order.
std::vector<TArtFile> DrawAllArt();

}  // namespace veskan::art
