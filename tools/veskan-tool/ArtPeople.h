#pragma once
// The demo's people, drawn from a few traits: the same look gives the walking sprite, the face
// and the battle sprite, so a hero is recognisable everywhere.
#include <cstdint>
#include <vector>

#include "ArtCanvas.h"

namespace veskan::art {

enum class Hair { Short, Long, Spiky, Bald, Hood, Helmet };
enum class Gear { None, Sword, Staff, Bow, Apron, Spear, Cane };

struct Look {
  uint8_t skin, hairDark, hairLight, clothDark, clothLight, legs;
  Hair hair;
  Gear gear;
  bool robe;  // long garment over the legs
  bool beard;
};

// The looks in the order of the "Heroes" and "Townsfolk" character sets and the face set.
const std::vector<Look>& HeroLooks();       // 0 swordsman, 1 mage, 2 archer, 3 spare
const std::vector<Look>& TownsfolkLooks();  // 8 townsfolk

// One 24 x 32 walking frame with its top-left at (x, y). Directions 0 up, 1 right, 2 down,
// 3 left; patterns 0..2 (1 stands).
void DrawWalker(ArtCanvas& c, int x, int y, const Look& look, int direction, int pattern);
// One 48 x 48 face with its top-left at (x, y).
void DrawFace(ArtCanvas& c, int x, int y, const Look& look);
// One 48 x 48 battle pose frame (facing left, towards the monsters) with its top-left at (x, y).
// `pose` follows the battler poses (0 idle, 1 and 2 strikes, 4 dead, 5 hurt, 7 defend, ...);
// `frame` 0..2 animates it.
void DrawBattler(ArtCanvas& c, int x, int y, const Look& look, int pose, int frame);

}  // namespace veskan::art
