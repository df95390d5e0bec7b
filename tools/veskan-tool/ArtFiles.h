#pragma once
// The demo's graphics, drawn by code: each Draw* function returns the files of one kind of
// graphic, ready to be written as palette PNGs into the game folder's kind folders.
#include <string>
#include <vector>

#include "ArtCanvas.h"

namespace veskan::art {

struct ArtFile {
  std::string Folder;  // kind folder, e.g. "ChipSet"
  std::string Name;    // base name without extension
  ArtCanvas Canvas;
};

std::vector<ArtFile> DrawSystemArt();   // System, System2, Frame
std::vector<ArtFile> DrawChipSetArt();  // ChipSet
std::vector<ArtFile> DrawCharSetArt();  // CharSet
std::vector<ArtFile> DrawFaceSetArt();  // FaceSet
std::vector<ArtFile> DrawPictureArt();  // Title, GameOver, Panorama, Backdrop
std::vector<ArtFile> DrawBattleArt();   // Monster, Battle, BattleCharSet, BattleWeapon

// Everything above, in a fixed order.
std::vector<ArtFile> DrawAllArt();

}  // namespace veskan::art
