/*
 * Assembles the 256-colour palette from two tables and a computed gradient, and hands out one
 * shared copy. The fixed colours take the lowest indices, followed by the text ramps from
 * kTextRampBase and the window ramp from kWindowRampBase. Both kinds of ramp are interpolated by
 * Mix, which reaches both end colours exactly. The tables are matched to their indices by position
 * alone, so their order has to follow the header.
 */
#include "ArtPalette.h"

namespace veskan::art {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

// An entry's position is its palette index, so this list must keep the order of Pal: entry 17,
// {196, 48, 48}, is kRed2. If an entry were missing, the compiler would fill the end with black
// without complaint.
constexpr Rgb kFixed[kPaletteFixedCount] = {
    {0, 0, 0},     // clear
    {20, 18, 36},  // ink
    {8, 8, 8},     // black
    {64, 64, 76},    {112, 112, 124}, {168, 168, 176}, {214, 214, 220}, {250, 250, 246}, {150, 92, 64},
    {226, 164, 120}, {250, 214, 176}, {72, 40, 24},    {120, 72, 40},   {176, 116, 64},  {196, 150, 48},
    {248, 216, 104}, {112, 24, 32},   {196, 48, 48},   {244, 112, 96},  {28, 40, 112},   {48, 88, 188},
    {112, 156, 236}, {24, 84, 40},    {52, 148, 64},   {132, 204, 100}, {64, 32, 96},    {120, 64, 168},
    {184, 132, 224}, {140, 96, 16},   {216, 168, 40},  {252, 232, 120}, {36, 92, 36},    {64, 132, 48},
    {96, 168, 64},   {148, 200, 88},  {104, 72, 40},   {152, 112, 64},  {196, 160, 104}, {216, 196, 132},
    {240, 228, 176}, {24, 52, 120},   {40, 96, 176},   {72, 140, 216},  {176, 216, 244}, {60, 60, 72},
    {100, 100, 112}, {144, 140, 148}, {188, 184, 188}, {104, 32, 32},   {160, 56, 48},   {208, 96, 72},
    {16, 20, 56},    {40, 56, 120},   {80, 112, 184},  {136, 176, 224}, {220, 200, 196}, {8, 10, 30},
    {26, 26, 64},    {60, 44, 100},   {128, 24, 8},    {224, 88, 16},   {252, 192, 64},  {200, 212, 228},
    {244, 248, 252}, {16, 24, 72},  // menu background behind windows
    {12, 12, 24},                   // text shadow
};

// Text colours: a top and a bottom colour, blended over the ramp.
struct TextRamp {
  Rgb top, bottom;
};
constexpr TextRamp kTextRamps[kTextColours] = {
    {{255, 255, 255}, {196, 204, 220}},  // 0 normal
    {{176, 216, 255}, {96, 148, 232}},   // 1 system words
    {{255, 216, 128}, {232, 152, 48}},   // 2 highlight
    {{152, 152, 160}, {104, 104, 112}},  // 3 disabled
    {{255, 248, 136}, {232, 200, 40}},   // 4 warning
    {{255, 136, 128}, {208, 40, 40}},    // 5 critical
    {{176, 248, 160}, {72, 184, 72}},    // 6 up
    {{248, 176, 248}, {184, 88, 200}},   // 7
    {{160, 240, 240}, {48, 176, 184}},   // 8
    {{255, 200, 168}, {216, 120, 88}},   // 9
    {{224, 224, 255}, {152, 152, 232}},  // 10
    {{255, 232, 200}, {200, 168, 120}},  // 11
    {{200, 255, 200}, {112, 208, 144}},  // 12
    {{255, 180, 200}, {224, 96, 136}},   // 13
    {{200, 220, 255}, {120, 136, 216}},  // 14
    {{255, 255, 200}, {216, 216, 128}},  // 15
    {{232, 200, 255}, {160, 112, 232}},  // 16
    {{200, 255, 240}, {96, 216, 184}},   // 17
    {{255, 216, 216}, {216, 144, 144}},  // 18
    {{240, 240, 240}, {64, 64, 64}},     // 19
};

// Step 0 gives a and step steps - 1 gives b, so steps must be at least 2 to avoid dividing by
// zero. The difference is taken as int because ramps may fall: Mix(255, 196, 1, 4) is 255 + (-59)
// / 3 = 236.
uint8_t Mix(uint8_t a, uint8_t b, int step, int steps) {
  return uint8_t(a + (int(b) - int(a)) * step / (steps - 1));
}

std::array<PaletteEntry, 256> Build() {
  // Starts zeroed, so the indices between and after the ranges, such as 66 to 95, remain zero
  // entries.
  std::array<PaletteEntry, 256> pal{};
  for (int i = 0; i < kPaletteFixedCount; ++i) pal[i] = {kFixed[i].r, kFixed[i].g, kFixed[i].b, 0};
  for (int c = 0; c < kTextColours; ++c) {
    for (int s = 0; s < kTextRampSteps; ++s) {
      const TextRamp& t = kTextRamps[c];
      // Text shades occupy 96 to 175: the last is 96 + 19 * 4 + 3. That stays below the window
      // ramp at 180; more colours or steps would run into it.
      pal[TextShade(c, s)] = {Mix(t.top.r, t.bottom.r, s, kTextRampSteps),
                              Mix(t.top.g, t.bottom.g, s, kTextRampSteps),
                              Mix(t.top.b, t.bottom.b, s, kTextRampSteps), 0};
    }
  }
  // The window background: deep blue fading to a lighter blue.
  for (int s = 0; s < kWindowRampSteps; ++s)
    pal[kWindowRampBase + s] = {Mix(20, 48, s, kWindowRampSteps), Mix(28, 76, s, kWindowRampSteps),
                                Mix(92, 168, s, kWindowRampSteps), 0};
  return pal;
}

}  // namespace

const std::array<PaletteEntry, 256>& DemoPalette() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::array<PaletteEntry, 256> palette = Build();
  return palette;
}

}  // namespace veskan::art
