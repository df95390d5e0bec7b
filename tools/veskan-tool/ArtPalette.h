#pragma once
// The demo's one shared palette. Every generated graphic uses it, so the game's pictures agree
// in colour and a sprite can be pasted into any sheet. Index 0 is the transparent colour.
#include <array>
#include <cstddef>  // DecodedImage.h uses size_t without including it
#include <cstdint>

#include "graphics/DecodedImage.h"

namespace veskan::art {

// Colour ramps run dark to light. The values are palette indices.
enum Pal : uint8_t {
  kClear = 0,
  kInk,  // outlines: a very dark blue-black, never pure black so opaque pictures stay opaque
  kBlack,
  kGrey1,
  kGrey2,
  kGrey3,
  kGrey4,
  kWhite,
  kSkin1,
  kSkin2,
  kSkin3,
  kBrown1,
  kBrown2,
  kBrown3,  // hair, wood
  kBlond1,
  kBlond2,
  kRed1,
  kRed2,
  kRed3,
  kBlue1,
  kBlue2,
  kBlue3,
  kGreen1,
  kGreen2,
  kGreen3,
  kPurple1,
  kPurple2,
  kPurple3,
  kGold1,
  kGold2,
  kGold3,
  kGrass1,
  kGrass2,
  kGrass3,
  kGrass4,
  kDirt1,
  kDirt2,
  kDirt3,
  kSand1,
  kSand2,
  kWater1,
  kWater2,
  kWater3,
  kWater4,  // deep .. foam
  kStone1,
  kStone2,
  kStone3,
  kStone4,
  kRoof1,
  kRoof2,
  kRoof3,
  kSky1,
  kSky2,
  kSky3,
  kSky4,
  kSky5,  // night .. day horizon
  kNight1,
  kNight2,
  kNight3,
  kLava1,
  kLava2,
  kLava3,
  kSnow1,
  kSnow2,
  kMenuBack,
  kTextShadow,
  kPaletteFixedCount
};

// Text-colour ramps of the window skin: 20 colours, kTextRampSteps shades each, top to bottom.
inline constexpr int kTextColours = 20;
inline constexpr int kTextRampSteps = 4;
inline constexpr uint8_t kTextRampBase = 96;
constexpr uint8_t TextShade(int colour, int step) {
  return uint8_t(kTextRampBase + colour * kTextRampSteps + step);
}

// Window-skin background gradient: 16 shades.
inline constexpr uint8_t kWindowRampBase = 180;
inline constexpr int kWindowRampSteps = 16;

const std::array<PaletteEntry, 256>& DemoPalette();

}  // namespace veskan::art
