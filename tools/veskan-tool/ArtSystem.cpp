// The window skin ("System"), the battle gauges and cursors ("System2") and a screen frame.
#include "ArtFiles.h"
#include "ArtPalette.h"

namespace veskan::art {
namespace {

// A digit of the 5 x 7 font drawn twice as tall, outlined, into an 8 x 16 cell.
void TallDigit(ArtCanvas& c, int x, int y, char digit, uint8_t colour) {
  ArtCanvas glyph(5, 7);
  glyph.Text(0, 0, std::string_view(&digit, 1), colour);
  for (int j = 0; j < 14; ++j)
    for (int i = 0; i < 5; ++i)
      if (glyph.At(i, j / 2) != kClear) c.Set(x + 1 + i, y + 1 + j, colour);
  c.Outline(x, y, 8, 16, kInk);
}

void WindowBackground(ArtCanvas& c) {
  // Light at the top, deep blue below: stretched over any window it reads as a soft gradient.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int shade = kWindowRampSteps - 1 - y * kWindowRampSteps / 32;
      if (y % 2 == 1 && (x % 2 == 0) && shade > 0) --shade;  // dither between bands
      c.Set(x, y, uint8_t(kWindowRampBase + shade));
    }
}

// A ring border of the 32 x 32 block at (x, y): one colour per depth, inside left clear.
void RingBlock(ArtCanvas& c, int x, int y, std::initializer_list<uint8_t> rings) {
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) {
      int d = RoundDepth(i, j, 32, 32, 4);
      if (d >= 0 && d < int(rings.size())) {
        uint8_t colour = *(rings.begin() + d);
        if (colour != kClear) c.Set(x + i, y + j, colour);
      }
    }
}

void Arrow(ArtCanvas& c, int x, int y, bool up) {
  // A 9-pixel-wide triangle in the 16 x 8 cell, with a dark outline.
  for (int row = 0; row < 5; ++row) {
    int half = up ? row : 4 - row;
    c.HLine(x + 8 - half, y + 1 + row, 2 * half + 1, row == (up ? 4 : 0) ? kGrey4 : kWhite);
  }
  c.Outline(x, y, 16, 8, kInk);
}

void Icons(ArtCanvas& c) {
  const int x = 128;
  const std::initializer_list<std::pair<char, uint8_t>> key = {
      {'k', kInk},   {'w', kWhite},  {'g', kGrey3},   {'G', kGrey2},  {'y', kGold2},
      {'Y', kGold3}, {'b', kBrown2}, {'r', kRed2},    {'R', kRed3},   {'u', kBlue2},
      {'U', kBlue3}, {'e', kGreen2}, {'p', kPurple2}, {'P', kPurple3}};
  // Row 0: weapons and armour.
  c.Stamp(x + 0, 0,
          {"......gw", ".....gw.", "....gw..", "k..gw...", ".kgw....", "..yk....", ".ykyk...", "y...k..."},
          key);
  c.Stamp(x + 8, 0,
          {".kkkkkk.", "kuuUUuuk", "kuUwwUuk", "kuUwwUuk", "kuuUUuuk", ".kuuuuk.", "..kuuk..", "...kk..."},
          key);
  c.Stamp(x + 16, 0,
          {"..kkkk..", ".kggwgk.", "kggggwgk", "kgggggGk", "kkkkkkkk", "kG....Gk", "k......k", "........"},
          key);
  c.Stamp(x + 24, 0,
          {".kk..kk.", "kggkkggk", "kgwggwgk", ".kggggk.", ".kgGGgk.", ".kggggk.", ".kgGGgk.", "..kkkk.."},
          key);
  // Row 1: items.
  c.Stamp(x + 0, 8,
          {"...kk...", "..kwwk..", "...kk...", "..krrk..", ".krwrrk.", ".krrrrk.", ".kRrrRk.", "..kkkk.."},
          key);
  c.Stamp(x + 8, 8,
          {"...kk...", "..kwwk..", "...kk...", "..kuuk..", ".kuwuuk.", ".kuuuuk.", ".kUuuUk.", "..kkkk.."},
          key);
  c.Stamp(x + 16, 8,
          {".kkkkkk.", "kYyyyyYk", ".kwwwwk.", ".kwGGwk.", ".kwwwwk.", ".kwGGwk.", "kYyyyyYk", ".kkkkkk."},
          key);
  c.Stamp(x + 24, 8,
          {"...kk...", "...ky...", "kkkyYkkk", "kyYYYYyk", ".kyYYyk.", ".kyykyk.", "kyk..kyk", "kk....kk"},
          key);
  // Row 2: marks.
  c.Stamp(x + 0, 16,
          {".kk.kk..", "krrkrrk.", "krwrrrk.", "krrrrrk.", ".krrrk..", "..krk...", "...k....", "........"},
          key);
  c.Stamp(x + 8, 16,
          {".kkk....", "kyYyk...", "kY.Yk...", "kyYykkkk", ".kkkyYyk", "....kk.k", "........", "........"},
          key);
  c.Stamp(x + 16, 16,
          {"...kk...", "..kppk..", ".kpPwpk.", "kppPPppk", ".kpppPk.", "..kppk..", "...kk...", "........"},
          key);
  c.Stamp(x + 24, 16,
          {"..kkkk..", ".kyYYyk.", "kyYkkYyk", "kyYkYYyk", "kyYkkYyk", ".kyYYyk.", "..kkkk..", "........"},
          key);
  // Row 3: more marks.
  c.Stamp(x + 0, 24,
          {"..kkkk..", ".kwwwwk.", "kwkwwkwk", "kwwwwwwk", ".kwkkwk.", "..kwwk..", "..k..k..", "........"},
          key);
  c.Stamp(x + 8, 24,
          {"....k...", "....kk..", "kkkkkek.", "keeeeeek", "kkkkkek.", "....kk..", "....k...", "........"},
          key);
  c.Stamp(x + 16, 24,
          {"kkkkkkk.", "kbwwwwbk", "kbwGGwbk", "kbwwwwbk", "kbwGGwbk", "kbwwwwbk", "kkkkkkkk", "........"},
          key);
  c.Stamp(x + 24, 24,
          {"....kkk.", "....kwk.", "....kk..", "....k...", ".kkkk...", "kwwwk...", ".kkk....", "........"},
          key);
}

ArtCanvas DrawSystem() {
  ArtCanvas c(160, 80);
  WindowBackground(c);
  RingBlock(c, 32, 0, {kInk, kWhite, kGrey4, kGrey2});
  Arrow(c, 40, 8, true);
  Arrow(c, 40, 16, false);
  // The cursor's two frames blink between a bright and a softer border.
  RingBlock(c, 64, 0, {kGrey3, kWhite, kWhite, kWindowRampBase + 15});
  RingBlock(c, 96, 0, {kGrey2, kGrey4, kGrey4, kWindowRampBase + 12});
  Icons(c);
  c.Set(0, 32, kMenuBack);
  c.Set(16, 32, kTextShadow);
  for (int d = 0; d < 10; ++d) TallDigit(c, 32 + 8 * d, 32, char('0' + d), kWhite);
  c.Fill(115, 37, 2, 2, kWhite);
  c.Fill(115, 43, 2, 2, kWhite);
  c.Outline(112, 32, 8, 16, kInk);
  // The vehicle shadow: one soft ellipse split over its two halves.
  c.Ellipse(130, 36, 28, 9, kInk);
  c.Ellipse(134, 38, 20, 5, kBlack);
  for (int n = 0; n < kTextColours; ++n) {
    int x = 16 * (n % 10), y = 48 + 16 * (n / 10);
    for (int row = 0; row < 16; ++row) {
      int step = row < 4 ? 0 : (row - 4) * kTextRampSteps / 12;
      c.HLine(x, y + row, 16, TextShade(n, step));
    }
  }
  return c;
}

void BattleCursor(ArtCanvas& c, int x, int y, int frame, uint8_t body, uint8_t light) {
  // A down-pointing marker that bobs over its three frames.
  int dy = frame == 0 ? 0 : frame == 1 ? 1 : 3;
  for (int row = 0; row < 6; ++row)
    c.HLine(x + 3 + row, y + 3 + dy + row, 10 - 2 * row, row < 2 ? light : body);
  c.Outline(x, y, 16, 16, kInk);
}

void Gauge(ArtCanvas& c, int y, uint8_t dark, uint8_t bright, uint8_t light) {
  // Track rows 5..10; the left cap rounds off at its right end, the right cap at its left end.
  for (int row = 5; row <= 10; ++row) {
    uint8_t edge = (row == 5 || row == 10) ? kInk : kGrey1;
    c.HLine(12, y + row, 4, edge);   // left cap
    c.HLine(16, y + row, 16, edge);  // body
    c.HLine(32, y + row, 4, edge);   // right cap
  }
  c.VLine(11, y + 6, 4, kInk);
  c.VLine(36, y + 6, 4, kInk);
  c.Fill(12, y + 6, 1, 4, kGrey2);
  for (int row = 6; row <= 9; ++row) {
    c.HLine(48, y + row, 16, row == 6 ? bright : dark);
    c.HLine(64, y + row, 16, row == 6 ? light : bright);
  }
}

ArtCanvas DrawSystem2() {
  ArtCanvas c(80, 96);
  for (int f = 0; f < 3; ++f) {
    BattleCursor(c, 16 * f, 0, f, kGold2, kGold3);
    BattleCursor(c, 16 * f, 16, f, kBlue2, kBlue3);
  }
  Gauge(c, 32, kGreen1, kGreen2, kGreen3);
  Gauge(c, 48, kBlue1, kBlue2, kBlue3);
  Gauge(c, 64, kGold1, kGold2, kGold3);
  for (int d = 0; d < 10; ++d) TallDigit(c, 8 * d, 80, char('0' + d), kWhite);
  return c;
}

ArtCanvas DrawFrame() {
  // Gold corner brackets; everything else is clear so the game shows through.
  ArtCanvas c(320, 240);
  for (int corner = 0; corner < 4; ++corner) {
    int x = corner % 2 ? 320 - 24 : 0, y = corner / 2 ? 240 - 24 : 0;
    int sx = corner % 2 ? -1 : 1, sy = corner / 2 ? -1 : 1;
    int ox = corner % 2 ? 23 : 0, oy = corner / 2 ? 23 : 0;
    for (int i = 0; i < 20; ++i) {
      c.Set(x + ox + sx * i, y + oy + sy * 2, kGold2);
      c.Set(x + ox + sx * 2, y + oy + sy * i, kGold2);
      c.Set(x + ox + sx * i, y + oy + sy * 3, kGold1);
      c.Set(x + ox + sx * 3, y + oy + sy * i, kGold1);
    }
    c.Fill(x + (corner % 2 ? 19 : 1), y + (corner / 2 ? 19 : 1), 4, 4, kGold3);
  }
  c.Outline(0, 0, 320, 240, kInk);
  return c;
}

}  // namespace

std::vector<ArtFile> DrawSystemArt() {
  std::vector<ArtFile> files;
  files.push_back({"System", "Skin", DrawSystem()});
  files.push_back({"System2", "Gauges", DrawSystem2()});
  files.push_back({"Frame", "Corners", DrawFrame()});
  return files;
}

}  // namespace veskan::art
