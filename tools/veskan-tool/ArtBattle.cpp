// Battle graphics: monsters, the heroes' battle poses, weapon swings and battle animation cells.
#include <cmath>

#include "ArtFiles.h"
#include "ArtPalette.h"
#include "ArtPeople.h"

namespace veskan::art {
namespace {

ArtCanvas Slime() {
  ArtCanvas c(48, 40);
  c.Ellipse(4, 10, 40, 30, kGreen2);
  // Squares off the lower half of the body, so the dome stands on a flat base.
  c.Fill(4, 26, 40, 12, kGreen2);
  c.Ellipse(2, 30, 44, 10, kGreen1);
  c.Ellipse(10, 14, 12, 8, kGreen3);
  c.Fill(13, 16, 4, 2, kWhite);
  c.Fill(15, 22, 4, 6, kInk), c.Fill(28, 22, 4, 6, kInk);
  c.Set(15, 22, kWhite), c.Set(28, 22, kWhite);
  c.HLine(20, 31, 8, kGreen1);
  // Comes after the shapes, because it inks clear pixels that touch drawn ones; a shape added
  // later would have no rim.
  c.Outline(0, 0, 48, 40, kInk);
  return c;
}

ArtCanvas Bat() {
  ArtCanvas c(64, 48);
  for (int side = 0; side < 2; ++side) {
    // Each wing: a fan of three ribs with scalloped membrane.
    for (int j = 0; j < 22; ++j) {
      // The wing is widest at j = 8 with 26 pixels, and tapers to 12 at the top and 2 at j = 21.
      int reach = 26 - std::abs(j - 8) * 26 / 14;
      for (int i = 0; i < reach; ++i) {
        // Bites cut into the trailing edge in alternate groups of five columns: column 0 is cut
        // from j = 15, column 4 from j = 19. Skipped pixels stay clear, so the outline follows the
        // bites.
        bool scallop = j > 14 && ((i / 5) % 2 == 0) && j > 14 + (i % 5);
        if (!scallop) c.Set(side ? 36 + i : 27 - i, 10 + j, (i % 9 == 8) ? kPurple1 : kPurple2);
      }
    }
  }
  c.Ellipse(24, 14, 16, 20, kPurple1);
  c.Ellipse(26, 16, 12, 10, kPurple2);
  c.Fill(25, 10, 3, 6, kPurple1), c.Fill(36, 10, 3, 6, kPurple1);
  c.Fill(28, 20, 3, 3, kRed3), c.Fill(34, 20, 3, 3, kRed3);
  c.Set(30, 27, kWhite), c.Set(33, 27, kWhite);
  c.Outline(0, 0, 64, 48, kInk);
  return c;
}

ArtCanvas Wolf() {
  ArtCanvas c(80, 64);
  c.Ellipse(18, 22, 46, 24, kStone2);  // body
  c.Ellipse(20, 30, 40, 14, kStone3);
  c.Ellipse(4, 14, 24, 20, kStone2);  // head
  c.Fill(0, 24, 12, 8, kStone2);      // snout
  c.Fill(0, 24, 3, 3, kInk);
  c.Fill(10, 8, 5, 8, kStone1), c.Fill(18, 8, 5, 8, kStone1);  // ears
  c.Fill(10, 19, 3, 3, kGold3);
  c.HLine(2, 31, 10, kWhite);
  for (int k = 0; k < 4; ++k) c.Fill(22 + k * 11, 42, 5, 18, k % 2 ? kStone1 : kStone2);
  for (int j = 0; j < 14; ++j) c.HLine(62 + j / 3, 22 + j, 10 - j / 2, kStone1);  // tail
  c.Outline(0, 0, 80, 64, kInk);
  return c;
}

ArtCanvas Golem() {
  ArtCanvas c(96, 96);
  c.Fill(26, 30, 44, 40, kStone2);
  c.Fill(30, 34, 36, 10, kStone3);
  c.Fill(34, 8, 28, 24, kStone2);
  c.Fill(38, 16, 6, 4, kLava3), c.Fill(52, 16, 6, 4, kLava3);
  c.HLine(40, 26, 16, kStone1);
  c.Fill(8, 34, 16, 34, kStone1), c.Fill(72, 34, 16, 34, kStone1);
  c.Fill(6, 66, 20, 12, kStone2), c.Fill(70, 66, 20, 12, kStone2);
  c.Fill(30, 70, 14, 24, kStone1), c.Fill(52, 70, 14, 24, kStone1);
  for (int k = 0; k < 5; ++k) c.Line(30 + k * 8, 50 + (k % 2) * 6, 36 + k * 8, 60, kGreen2);  // moss cracks
  c.Outline(0, 0, 96, 96, kInk);
  return c;
}

// ---- battle animation cells (96 x 96, five to a row) ----

void Slash(ArtCanvas& c, int x, int y, int frame) {
  // A bright arc sweeping down-left, fading on the last frames.
  double progress = (frame + 1) / 5.0;
  uint8_t core = frame < 3 ? kWhite : kGrey4, edge = frame < 3 ? kSky4 : kGrey3;
  // The arc grows from 8 steps on frame 0 to 40 on frame 4. Radius 34 plus the 2-pixel brush stays
  // within 36 of the centre, so nothing spills into a neighbouring cell, where the canvas would
  // not clip it.
  for (int k = 0; k < 40 * progress; ++k) {
    double a = -0.6 + k / 40.0 * 2.0;
    int px = x + 48 + int(std::cos(a) * 34), py = y + 48 + int(std::sin(a) * 34);
    c.Fill(px - 2, py - 2, 5, 5, edge);
    c.Fill(px - 1, py - 1, 3, 3, core);
  }
}

void Burst(ArtCanvas& c, int x, int y, int frame) {
  static const uint8_t rings[] = {kLava3, kLava2, kLava1, kRed1};
  int r = 8 + frame * 8;
  for (int k = 0; k < 4; ++k) {
    int rr = r - k * 5;
    // Filled discs go from large to small, so the larger ones show as rims 5 pixels wide. Frame 0
    // draws radii 8 and 3 and skips the negative ones; frame 4 leaves out k = 3.
    if (rr > 0 && k + frame < 7) c.Ellipse(x + 48 - rr, y + 48 - rr, 2 * rr, 2 * rr, rings[(k + frame) % 4]);
  }
  if (frame < 3) c.Ellipse(x + 44, y + 44, 8, 8, kWhite);
  for (int s = 0; s < 8; ++s) {
    double a = s * M_PI / 4 + frame * 0.2;
    // On frame 4 a spark starts at most 46 from the centre, so it ends by pixel 95, the last of
    // the cell.
    c.Fill(x + 48 + int(std::cos(a) * (r + 6)), y + 48 + int(std::sin(a) * (r + 6)), 2, 2, kLava3);
  }
}

void Sparkles(ArtCanvas& c, int x, int y, int frame) {
  for (int s = 0; s < 7; ++s) {
    // The hash depends on s alone, so a sparkle keeps its column and climbs 10 pixels per frame,
    // between rows 70 and 11 of its cell.
    int sx = x + 20 + int(Scatter(s, 0, 71) % 56), sy = y + 70 - frame * 10 - int(Scatter(s, 1, 71) % 20);
    uint8_t col = (s + frame) % 2 ? kGreen3 : kWhite;
    c.Set(sx, sy, col);
    c.HLine(sx - 2, sy, 5, col), c.VLine(sx, sy - 2, 5, col);
  }
  c.Ellipse(x + 24, y + 72 - frame * 2, 48, 12, frame % 2 ? kGreen2 : kGreen3);
}

ArtCanvas AnimationSheet() {
  ArtCanvas c(480, 288);
  for (int f = 0; f < 5; ++f) {
    // The column is the frame and the row is the effect.
    Slash(c, 96 * f, 0, f);
    Burst(c, 96 * f, 96, f);
    Sparkles(c, 96 * f, 192, f);
  }
  return c;
}

// ---- heroes in battle: 12 poses of three 48 x 48 frames ----

ArtCanvas BattlerSet(const Look& look) {
  ArtCanvas c(144, 48 * 12);
  for (int pose = 0; pose < 12; ++pose)
    for (int f = 0; f < 3; ++f) DrawBattler(c, 48 * f, 48 * pose, look, pose, f);
  return c;
}

ArtCanvas WeaponSet() {
  // Row 0 a sword's swing, row 1 a staff's twirl; three 64 x 64 frames each.
  ArtCanvas c(192, 128);
  for (int f = 0; f < 3; ++f) {
    // The angles are -2.2, -1.3 and -0.4 radians; as y grows downwards, the blade swings from the
    // upper left over the top to the right.
    double a = -2.2 + f * 0.9;
    int cx = 64 * f + 32, cy = 40;
    int tx = cx + int(std::cos(a) * 26), ty = cy + int(std::sin(a) * 26);
    c.Line(cx, cy, tx, ty, kGrey4);
    c.Line(cx + 1, cy, tx + 1, ty, kWhite);
    c.Fill(cx - 2, cy - 1, 5, 3, kGold2);
    // The staff runs 1.6 radians ahead of the sword. On frame 2 its tip is at y = 124 and the knob
    // ends at 126, leaving the last row for the outline.
    int sx = cx + int(std::cos(a + 1.6) * 22), sy = 64 + cy + int(std::sin(a + 1.6) * 22);
    c.Line(cx, 64 + cy, sx, sy, kBrown2);
    c.Fill(sx - 2, sy - 2, 5, 5, kPurple3);
  }
  c.Outline(0, 0, 192, 128, kInk);
  return c;
}

}  // namespace

std::vector<ArtFile> DrawBattleArt() {
  std::vector<ArtFile> files;
  files.push_back({"Monster", "Slime", Slime()});
  files.push_back({"Monster", "Bat", Bat()});
  files.push_back({"Monster", "Wolf", Wolf()});
  files.push_back({"Monster", "Golem", Golem()});
  files.push_back({"Battle", "Strikes", AnimationSheet()});
  // Paired by index with the first three looks, so this order must follow HeroLooks().
  const char* names[] = {"Swordsman", "Mage", "Archer"};
  for (int h = 0; h < 3; ++h)
    files.push_back({"BattleCharSet", names[h], BattlerSet(HeroLooks()[size_t(h)])});
  files.push_back({"BattleWeapon", "Blades", WeaponSet()});
  return files;
}

}  // namespace veskan::art
