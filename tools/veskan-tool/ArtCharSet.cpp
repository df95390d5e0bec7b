// Character sets (people, vehicles, objects) and face sets of the demo.
#include "ArtFiles.h"
#include "ArtPalette.h"
#include "ArtPeople.h"

namespace veskan::art {
namespace {

constexpr int kFrameW = 24, kFrameH = 32;

// Top-left of frame (pattern, direction) of character c in a character set.
int FrameX(int c, int pattern) { return (c % 4) * 72 + pattern * kFrameW; }
// A character block is 72 x 128 pixels, four to a row. Character 5 with pattern 1 and direction 2
// starts at x = 72 + 24 = 96 and y = 128 + 64 = 192.
int FrameY(int c, int direction) { return (c / 4) * 128 + direction * kFrameH; }

ArtCanvas PeopleSet(const std::vector<Look>& looks) {
  ArtCanvas sheet(288, 256);
  // The sheet has room for eight blocks; further looks are ignored and missing ones leave their
  // block clear.
  for (size_t c = 0; c < looks.size() && c < 8; ++c)
    for (int d = 0; d < 4; ++d)
      for (int p = 0; p < 3; ++p) DrawWalker(sheet, FrameX(int(c), p), FrameY(int(c), d), looks[c], d, p);
  return sheet;
}

// ---- vehicles, each drawn in a 24 x 32 frame; `bob` lifts it by a pixel on the swell ----

void Boat(ArtCanvas& t, int dir, int bob) {
  int y = 18 - bob;
  // Directions 0 and 2 share one view; the others show the hull from the side.
  if (dir == 0 || dir == 2) {
    t.Ellipse(6, y - 2, 12, 14, kBrown2);
    t.Ellipse(8, y, 8, 9, kBrown3);
    t.HLine(8, y + 4, 8, kBrown1);
    t.Fill(4, y + 3, 3, 1, kBrown1), t.Fill(17, y + 3, 3, 1, kBrown1);  // oars
  } else {
    t.Fill(3, y + 2, 18, 6, kBrown2);
    t.HLine(3, y + 2, 18, kBrown3);
    t.Fill(1, y, 3, 4, kBrown2), t.Fill(20, y - 1, 3, 4, kBrown2);
    // The oar's lower end moves two pixels as the boat bobs, which reads as a stroke.
    t.Line(10, y + 1, 6 + 2 * bob, y + 9, kBrown1);
  }
  t.Outline(0, 0, 24, 32, kInk);
}

void Ship(ArtCanvas& t, int dir, int bob) {
  int y = 20 - bob;
  if (dir == 0 || dir == 2) {
    t.Fill(5, y, 14, 9, kBrown2);
    t.HLine(5, y, 14, kBrown3);
    t.Fill(7, y + 8, 10, 2, kBrown1);
    // The mast's top stays at row 2 and its length follows y, so its foot meets the hull whether
    // or not the ship is lifted.
    t.VLine(11, 2, y - 1, kBrown1);
    t.Fill(4, 5, 16, 11, kWhite);
    t.HLine(4, 15, 16, kGrey4);
    t.Fill(9, 8, 6, 4, kRed2);
  } else {
    t.Fill(1, y + 1, 22, 7, kBrown2);
    t.HLine(1, y + 1, 22, kBrown3);
    t.Fill(0, y - 1, 3, 3, kBrown2), t.Fill(20, y - 2, 4, 4, kBrown2);
    t.VLine(12, 2, y - 1, kBrown1);
    // A triangular sail, widening from 1 to 7 pixels down its 14 rows; the bob adds one more, so
    // it seems to fill with wind.
    for (int j = 0; j < 14; ++j) t.HLine(13, 4 + j, 1 + j / 2 + bob, kWhite);
    t.Fill(5, 6, 6, 11, kWhite);
    t.Set(12, 2, kRed3), t.Set(11, 2, kRed3);
  }
  t.Outline(0, 0, 24, 32, kInk);
}

void Airship(ArtCanvas& t, int dir, int pattern) {
  // Pattern 1 sinks the airship by a pixel, whereas it lifts the boat and the ship.
  int y = 1 + (pattern == 1 ? 1 : 0);
  bool side = dir == 1 || dir == 3;
  if (side)
    t.Ellipse(1, y, 22, 14, kRed2), t.Ellipse(4, y + 2, 12, 5, kRed3);
  else
    t.Ellipse(4, y, 16, 16, kRed2), t.Ellipse(7, y + 2, 7, 6, kRed3);
  t.HLine(side ? 2 : 5, y + 7, side ? 20 : 14, kGold2);
  t.Line(7, y + 13, 9, y + 19, kGrey1), t.Line(16, y + 13, 14, y + 19, kGrey1);
  t.Fill(7, y + 19, 10, 6, kBrown2);
  t.HLine(7, y + 19, 10, kBrown3);
  // The propeller turns: a bar, a dot, the other bar.
  int px = side ? 19 : 11, py = y + 21;
  if (pattern == 0) t.VLine(px + 1, py - 2, 5, kGrey4);
  if (pattern == 1) t.Set(px + 1, py, kGrey4);
  if (pattern == 2) t.HLine(px - 1, py, 5, kGrey4);
  t.Outline(0, 0, 24, 32, kInk);
}

ArtCanvas VehicleSet() {
  ArtCanvas sheet(288, 256);
  for (int v = 0; v < 3; ++v)
    for (int d = 0; d < 4; ++d)
      for (int p = 0; p < 3; ++p) {
        // A separate canvas per frame keeps the outline inside the frame and lets Paste mirror the
        // finished picture.
        ArtCanvas t(kFrameW, kFrameH);
        // Direction 3 is direction 1 drawn again and mirrored in the Paste below, so the side
        // views need drawing one way round.
        int dir = d == 3 ? 1 : d;
        if (v == 0) Boat(t, dir, p == 1);
        if (v == 1) Ship(t, dir, p == 1);
        if (v == 2) Airship(t, dir, p);
        sheet.Paste(t, 0, 0, kFrameW, kFrameH, FrameX(v, p), FrameY(v, d), true, d == 3);
      }
  return sheet;
}

// ---- objects: the chest opens down its direction rows; the crystal glows over its patterns ----

void Chest(ArtCanvas& t, int openness) {
  t.Fill(3, 17, 18, 12, kBrown2);
  t.HLine(3, 22, 18, kBrown1);
  t.VLine(3, 17, 12, kGold1), t.VLine(20, 17, 12, kGold1);
  if (openness == 0) {
    t.Fill(3, 12, 18, 6, kBrown3);
    t.Fill(11, 16, 3, 4, kGold3);
  } else {
    // The lid's lower edge stays at row 16 and the lid grows upwards. Stages 2 and 3 share the
    // tall lid; stage 3 swaps the gold inside for brown.
    int lid = openness == 1 ? 6 : 9;
    t.Fill(3, 17 - lid, 18, lid, kBrown3);
    t.Fill(5, 17, 14, 3, openness == 3 ? kBrown1 : kGold3);
    if (openness == 2) t.Set(8, 16, kWhite), t.Set(15, 15, kWhite);
  }
  t.Outline(0, 0, 24, 32, kInk);
}

void Crystal(ArtCanvas& t, int pattern, int row) {
  // The raised pattern depends on the row: pattern 1 in rows 0 and 3, pattern 0 in row 1, pattern
  // 2 in row 2.
  int lift = (pattern + row) % 3 == 1 ? 1 : 0;
  static const uint8_t shades[3] = {kBlue2, kBlue3, kWater4};
  for (int j = 0; j < 16; ++j) {
    // Half the width grows from 1 to 6 over the first six rows, then shrinks back to 1 at j = 15,
    // so the point below is longer than the one above.
    int half = j < 6 ? j + 1 : (16 - j) / 2 + 1;
    t.HLine(12 - half, 6 + j - lift, 2 * half, j < 6 ? shades[(pattern + 1) % 3] : shades[pattern]);
  }
  t.VLine(11, 8 - lift, 10, kWhite);
  t.Ellipse(6, 26, 12, 4, kBlue1);
  t.Outline(0, 0, 24, 32, kInk);
}

void Door(ArtCanvas& t, int openness) {
  t.Fill(3, 4, 18, 28, kInk);
  // The panel narrows from 16 pixels to nothing and uncovers the dark opening painted first. At
  // width 4 the knob is left out.
  int w = openness == 0 ? 16 : openness == 1 ? 10 : openness == 2 ? 4 : 0;
  if (w > 0) {
    t.Fill(4, 5, w, 27, kBrown2);
    t.VLine(4 + w - 1, 5, 27, kBrown1);
    if (w > 6) t.Set(4 + w - 4, 19, kGold3);
  }
}

ArtCanvas ObjectSet() {
  ArtCanvas sheet(288, 256);
  for (int d = 0; d < 4; ++d)
    for (int p = 0; p < 3; ++p) {
      ArtCanvas chest(kFrameW, kFrameH), crystal(kFrameW, kFrameH), door(kFrameW, kFrameH);
      // Chest and door depend on the row alone, so their three patterns are identical; the crystal
      // varies with both.
      Chest(chest, d);
      Crystal(crystal, p, d);
      Door(door, d);
      sheet.Paste(chest, 0, 0, kFrameW, kFrameH, FrameX(0, p), FrameY(0, d));
      sheet.Paste(crystal, 0, 0, kFrameW, kFrameH, FrameX(1, p), FrameY(1, d));
      sheet.Paste(door, 0, 0, kFrameW, kFrameH, FrameX(2, p), FrameY(2, d), false);
    }
  return sheet;
}

}  // namespace

std::vector<ArtFile> DrawCharSetArt() {
  std::vector<ArtFile> files;
  files.push_back({"CharSet", "Heroes", PeopleSet(HeroLooks())});
  files.push_back({"CharSet", "Townsfolk", PeopleSet(TownsfolkLooks())});
  files.push_back({"CharSet", "Vehicles", VehicleSet()});
  files.push_back({"CharSet", "Objects", ObjectSet()});
  return files;
}

std::vector<ArtFile> DrawFaceSetArt() {
  // Faces 0..3 the heroes, 4..11 the townsfolk, four to a row.
  ArtCanvas sheet(192, 144);
  // Runs on across both lists, so the townsfolk follow the heroes without a gap. The sheet holds 4
  // x 3 faces; a thirteenth would start at y = 144, below its edge.
  int n = 0;
  for (const auto* looks : {&HeroLooks(), &TownsfolkLooks()})
    for (const Look& look : *looks) {
      DrawFace(sheet, (n % 4) * 48, (n / 4) * 48, look);
      ++n;
    }
  std::vector<ArtFile> files;
  files.push_back({"FaceSet", "Faces", std::move(sheet)});
  return files;
}

}  // namespace veskan::art
