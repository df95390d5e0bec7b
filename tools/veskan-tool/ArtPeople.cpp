/*
 * Draws people from a Look, as walking sprites, face portraits and battle poses. The walking
 * figure is built up in layers from legs, torso, head and gear, and the battle poses reuse its
 * side view, moved, decorated and enlarged. Each public drawing function works on a scratch canvas
 * and pastes the finished cell into the caller's sheet. Hair is added by repainting skin-coloured
 * pixels, so skin has to be laid down before it.
 */
#include "ArtPeople.h"

#include "ArtPalette.h"

namespace veskan::art {
namespace {

// ---- walking sprite, drawn in a 24 x 32 frame facing up (0), right (1) or down (2) ----

void Legs(ArtCanvas& t, const Look& L, int dir, int step) {
  // A robe replaces the legs: it widens from 10 to 16 pixels and ends in a dark hem at row 29.
  // Only the shoe tips below it move, closer together for step 1 and further apart for step -1.
  if (L.robe) {
    for (int row = 0; row < 12; ++row) {
      int half = 5 + row / 3;
      t.HLine(12 - half, 18 + row, 2 * half, row == 11 ? L.clothDark : L.clothLight);
    }
    t.Fill(9 + step, 30, 3, 1, kBrown1);
    t.Fill(13 - step, 30, 3, 1, kBrown1);
    return;
  }
  if (dir == 1) {
    // Side view: legs spread on a stride, together when standing.
    int back = 10 - 2 * (step != 0), front = 12 + 2 * (step != 0);
    // Both strides produce the same legs, at columns 8 and 14; the arm drawn by Torso tells them
    // apart. The front shoe is one pixel longer, so the foot points right.
    t.Fill(back, 26, 3, 4, L.legs), t.Fill(back, 30, 3, 1, kBrown1);
    t.Fill(front, 26, 3, 4, L.legs), t.Fill(front, 30, 4, 1, kBrown1);
    return;
  }
  // Seen from the front or back, a stride makes one leg a pixel longer: the left for step -1, the
  // right for step 1. Its shoe then lands on row 31, the last of the frame.
  int left = 4 + (step < 0), right = 4 + (step > 0);
  t.Fill(8, 26, 3, left, L.legs), t.Fill(8, 26 + left, 3, 1, kBrown1);
  t.Fill(13, 26, 3, right, L.legs), t.Fill(13, 26 + right, 3, 1, kBrown1);
}

void Torso(ArtCanvas& t, const Look& L, int dir, int step) {
  int x = dir == 1 ? 8 : 7, w = dir == 1 ? 8 : 10;
  t.Fill(x, 17, w, 9, L.clothLight);
  t.Fill(x + w - 2, 17, 2, 9, L.clothDark);
  t.HLine(x, 23, w, L.clothDark);
  // The apron is left out from behind. It reaches one row below the torso and so covers the top of
  // the legs, which are already drawn.
  if (L.gear == Gear::Apron && dir != 0) t.Fill(x + 2, 20, w - 4, 7, kWhite);
  if (dir == 1) {
    // The arm moves against the step: it is at column 12 for step -1 and at column 10 for step 1.
    // The hand uses the same offset and stays attached.
    t.Fill(11 - step, 18, 3, 5, L.clothDark);
    t.Fill(11 - step, 23, 3, 2, L.skin);
  } else {
    // The arm on the side of the longer leg hangs one pixel lower, together with its hand.
    t.Fill(5, 18 + (step < 0), 2, 5, L.clothDark), t.Fill(5, 23 + (step < 0), 2, 2, L.skin);
    t.Fill(17, 18 + (step > 0), 2, 5, L.clothDark), t.Fill(17, 23 + (step > 0), 2, 2, L.skin);
  }
}

void Head(ArtCanvas& t, const Look& L, int dir) {
  t.Ellipse(5, 4, 14, 13, L.skin);
  t.HLine(8, 16, 8, L.skin);
  uint8_t dark = L.hairDark, light = L.hairLight;
  // A hood and a helmet are drawn as hair in other colours, which lets them share the coverage
  // rules below.
  if (L.hair == Hair::Hood) dark = L.clothDark, light = L.clothLight;
  if (L.hair == Hair::Helmet) dark = kGrey2, light = kGrey4;
  // Only pixels that still have the skin colour can turn into hair, which keeps it within the
  // head. The hands have that colour too, but start at row 23, below the scanned rows.
  auto hairAt = [&](int i, int j) { return t.At(i, j) == L.skin; };
  for (int j = 3; j <= 17; ++j)
    for (int i = 4; i <= 19; ++i) {
      if (!hairAt(i, j)) continue;
      bool cover = false;
      switch (L.hair) {
        case Hair::Bald:
          // Only a fringe at the temples is left, in rows 9 to 12, and none is drawn from behind.
          cover = j >= 9 && j <= 12 && (i <= 6 || i >= 17) && dir != 0;
          break;
        case Hair::Short:
        case Hair::Spiky:
        case Hair::Helmet:
          // Covers everything above row 9 and the whole head from behind. From the front the sides
          // end at row 12; from the side, the back of the head ends at row 13.
          cover = j < 9 || dir == 0 || (dir == 2 && (i <= 6 || i >= 17) && j < 13) ||
                  (dir == 1 && i < 11 && j < 14);
          break;
        case Hair::Long:
        case Hair::Hood:
          // The same shape without a lower limit at the sides, so it runs on into the locks added
          // below.
          cover = j < 9 || dir == 0 || (dir == 2 && (i <= 6 || i >= 17)) || (dir == 1 && i < 12);
          break;
      }
      if (cover) t.Set(i, j, j < 6 ? light : dark);
    }
  // These locks hang below the head onto the shoulders, which works because Torso has been drawn
  // before.
  if (L.hair == Hair::Long || L.hair == Hair::Hood) {
    if (dir == 0) t.Fill(6, 16, 12, 4, dark);
    if (dir == 2) t.Fill(5, 13, 2, 6, dark), t.Fill(17, 13, 2, 6, dark);
    if (dir == 1) t.Fill(6, 14, 5, 5, dark);
  }
  // The tufts start at rows 2 and 3, above the skull, where the repainting cannot reach because
  // there is no skin.
  if (L.hair == Hair::Spiky)
    for (int k = 0; k < 3; ++k) t.Fill(7 + 4 * k, 2 + (k % 2), 2, 3, dark);
  if (L.hair == Hair::Helmet) t.HLine(5, 8, 14, kGrey1);
  // Seen from behind there are no features, from the side one eye. The beard follows the hair, so
  // it lies over long locks.
  if (dir == 2) {
    t.Fill(9, 11, 1, 2, kInk), t.Fill(14, 11, 1, 2, kInk);
    if (L.beard) t.Fill(8, 14, 8, 4, L.hairLight);
  } else if (dir == 1) {
    t.Fill(15, 11, 1, 2, kInk);
    if (L.beard) t.Fill(13, 14, 5, 4, L.hairLight);
  }
}

void GearInHand(ArtCanvas& t, const Look& L, int dir, bool behind) {
  // Gear carried on the far side is drawn before the body, on the near side after it.
  bool far = dir == 0;
  // Walker calls this both before and after the body; exactly one of the calls passes this test,
  // so the gear is drawn once.
  if (behind != far) return;
  // The column just outside the near arm. The sword and the bow ignore it and use columns on the
  // opposite side.
  int x = dir == 1 ? 16 : 19;
  switch (L.gear) {
    case Gear::Sword:
      t.VLine(dir == 1 ? 7 : 4, 19, 9, kGrey4), t.HLine(dir == 1 ? 6 : 3, 22, 3, kGold2);
      break;
    case Gear::Staff:
      t.VLine(x, 8, 22, kBrown2), t.Fill(x - 1, 6, 3, 3, kPurple3);
      break;
    case Gear::Spear:
      t.VLine(x, 4, 26, kBrown2), t.Fill(x - 1, 2, 3, 3, kGrey4);
      break;
    case Gear::Bow:
      // Bends the bow by one pixel: in the side view the two tips are shifted right, in the other
      // views the middle six pixels.
      for (int j = 0; j < 12; ++j)
        t.Set(dir == 1 ? 6 + (j == 0 || j == 11) : 3 + (j > 2 && j < 9), 15 + j, kBrown2);
      break;
    case Gear::Cane:
      t.VLine(x, 20, 11, kBrown1);
      break;
    case Gear::None:
    case Gear::Apron:
      break;
  }
}

void Walker(ArtCanvas& t, const Look& L, int dir, int pattern) {
  // Patterns 0 and 2 are the opposite strides; any other value stands still.
  int step = pattern == 0 ? -1 : pattern == 2 ? 1 : 0;
  GearInHand(t, L, dir, true);
  Legs(t, L, dir, step);
  Torso(t, L, dir, step);
  Head(t, L, dir);
  GearInHand(t, L, dir, false);
  // The outline follows the last layer, so the gear is part of the outlined figure.
  t.Outline(0, 0, 24, 32, kInk);
}

Look Person(uint8_t skin, uint8_t hd, uint8_t hl, uint8_t cd, uint8_t cl, uint8_t legs, Hair hair, Gear gear,
            bool robe = false, bool beard = false) {
  // Filled by position, in the order of Look's members. Six arguments in a row share one type, so
  // the compiler will not notice two swapped colours.
  return {skin, hd, hl, cd, cl, legs, hair, gear, robe, beard};
}

}  // namespace

const std::vector<Look>& HeroLooks() {
  // Built once on first use; the returned reference remains valid for the rest of the run.
  static const std::vector<Look> looks = {
      Person(kSkin2, kBrown1, kBrown3, kBlue1, kBlue2, kGrey1, Hair::Spiky, Gear::Sword),
      Person(kSkin3, kPurple1, kPurple3, kPurple1, kPurple2, kGrey1, Hair::Long, Gear::Staff, true),
      Person(kSkin2, kBlond1, kBlond2, kGreen1, kGreen2, kBrown1, Hair::Short, Gear::Bow),
      Person(kSkin1, kInk, kGrey1, kRed1, kRed2, kGrey1, Hair::Short, Gear::Spear),
  };
  return looks;
}

const std::vector<Look>& TownsfolkLooks() {
  // The hair colours of the guard and the priest do not show, because the helmet and hood colours
  // take their place when drawing.
  static const std::vector<Look> looks = {
      Person(kSkin2, kGrey3, kWhite, kBrown1, kBrown2, kBrown1, Hair::Bald, Gear::Cane, false,
             true),                                                                              // elder
      Person(kSkin3, kRed1, kRed3, kRed1, kRed2, kWhite, Hair::Long, Gear::None, true),          // woman
      Person(kSkin2, kBrown2, kBrown3, kGold1, kGold2, kBrown1, Hair::Short, Gear::None),        // child
      Person(kSkin1, kInk, kGrey2, kGreen1, kGreen2, kBrown1, Hair::Short, Gear::Apron),         // merchant
      Person(kSkin2, kBrown1, kBrown2, kRoof1, kRoof3, kBrown1, Hair::Long, Gear::Apron, true),  // innkeeper
      Person(kSkin2, kGrey1, kGrey3, kBlue1, kStone3, kGrey1, Hair::Helmet, Gear::Spear),        // guard
      Person(kSkin3, kGold2, kGold3, kStone3, kWhite, kWhite, Hair::Hood, Gear::Staff, true),    // priest
      Person(kSkin2, kBlond1, kBlond2, kBlue2, kBlue3, kBrown1, Hair::Long, Gear::None),         // girl
  };
  return looks;
}

void DrawWalker(ArtCanvas& c, int x, int y, const Look& look, int direction, int pattern) {
  ArtCanvas t(24, 32);
  // Left has no drawing of its own: direction 3 is drawn as 1 and mirrored by the paste. Gear and
  // shading therefore change sides with it.
  Walker(t, look, direction == 3 ? 1 : direction, pattern);
  c.Paste(t, 0, 0, 24, 32, x, y, true, direction == 3);
}

void DrawFace(ArtCanvas& c, int x, int y, const Look& L) {
  ArtCanvas t(48, 48);
  uint8_t dark = L.hairDark, light = L.hairLight;
  if (L.hair == Hair::Hood) dark = L.clothDark, light = L.clothLight;
  if (L.hair == Hair::Helmet) dark = kGrey2, light = kGrey4;
  // Shoulders, neck, head.
  t.Ellipse(4, 38, 40, 20, L.clothLight);
  t.Fill(30, 40, 14, 8, L.clothDark);
  t.Fill(19, 34, 10, 6, L.skin);
  t.Ellipse(9, 7, 30, 31, L.skin);
  // The side locks are laid over the edges of the face first; the scan below then skips them, as
  // they no longer have the skin colour.
  if (L.hair == Hair::Long || L.hair == Hair::Hood) t.Fill(8, 14, 6, 26, dark), t.Fill(34, 14, 6, 26, dark);
  // Hair over the top of the head.
  for (int j = 4; j < 40; ++j)
    for (int i = 4; i < 44; ++i) {
      if (t.At(i, j) != L.skin) continue;
      bool cover = false;
      if (L.hair == Hair::Bald)
        cover = j > 16 && j < 26 && (i < 12 || i > 35);
      else
        cover = j < 15 || (j < 24 && (i < 12 || i > 35)) || (j < 17 && (i / 3) % 3 == 0);
      if (cover) t.Set(i, j, j < 10 ? light : dark);
    }
  if (L.hair == Hair::Spiky)
    for (int k = 0; k < 4; ++k) t.Fill(11 + 7 * k, 3 + 2 * (k % 2), 4, 6, dark);
  // The rim lies on row 15, the first row below the solid cover, and a nose guard hangs from its
  // middle.
  if (L.hair == Hair::Helmet) t.HLine(9, 15, 30, kGrey1), t.Fill(22, 15, 4, 8, kGrey2);
  // Eyes with a glint, brows, mouth.
  for (int side = 0; side < 2; ++side) {
    // Columns 17 to 19 and 28 to 30 are mirror images about the middle of the 48-pixel cell.
    int ex = side ? 28 : 17;
    t.Fill(ex, 22, 3, 5, kInk);
    t.Set(ex, 22, kWhite);
    t.HLine(ex - 1, 19, 4, dark);
  }
  // The beard covers the lower face, so it brings its own mouth line and leaves out the blush.
  if (L.beard) {
    t.Fill(14, 29, 20, 10, light);
    t.HLine(20, 31, 8, kInk);
  } else {
    t.HLine(21, 32, 6, kSkin1);
    t.Set(14, 28, kRed3), t.Set(33, 28, kRed3);
  }
  if (L.gear == Gear::Apron) t.Fill(16, 42, 16, 6, kWhite);
  t.Outline(0, 0, 48, 48, kInk);
  c.Paste(t, 0, 0, 48, 48, x, y);
}

void DrawBattler(ArtCanvas& c, int x, int y, const Look& look, int pose, int frame) {
  // The left-facing walker, posed, then enlarged by half into the 48 x 48 cell.
  ArtCanvas t(32, 32);
  ArtCanvas w(24, 32);
  int pattern = 1;
  // Only the walking poses use frame as the step pattern; the others stand. As frame also indexes
  // the swing table, it must be 0 to 2.
  if (pose == 8 || pose == 9) pattern = frame;  // walking forward or back
  Walker(w, look, 1, pattern);
  bool facingRight = pose == 9;
  int dx = 4, dy = 0;
  if (pose == 0 || pose == 10) dy = frame == 1 ? 1 : 0;  // idle breathing, victory
  // Evaluates to 4 + (frame + 1), so the figure slides to 5, 6 and 7, away from the side it faces.
  // The usual 4 centres the 24-pixel sprite in 32.
  if (pose == 5) dx = 4 + 2 * (frame + 1) / 2;           // knocked back
  if (pose == 7) dy = 2;                                 // crouched behind a guard
  // The walker was drawn facing right, so it is mirrored for every pose except 9.
  t.Paste(w, 0, 0, 24, 32, dx, dy, true, !facingRight);
  if (pose == 1 || pose == 2 || pose == 3) {
    // A swing: the blade sweeps from raised to low over the three frames.
    static const int tip[3][2] = {{2, 6}, {0, 16}, {3, 26}};
    // The grip stays at (8, 19) and only the tip moves. Pose 3 gets both this blade and the sparks
    // below.
    t.Line(8, 19, tip[frame][0], tip[frame][1], kGrey4);
    t.Set(tip[frame][0], tip[frame][1], kWhite);
  }
  // Each frame adds a spark further up and to the right; frame 2 shows (4, 8), (7, 6) and (10, 4).
  if (pose == 3 || pose == 6) {
    // Casting or using an item: sparks above the raised hand.
    for (int k = 0; k <= frame; ++k) t.Set(4 + 3 * k, 8 - 2 * k, k % 2 ? kGold3 : kWhite);
  }
  // Walker has already applied its outline, so the shield needs an ink border of its own.
  if (pose == 7) t.Fill(2, 16, 4, 10, kStone3), t.Box(2, 16, 4, 10, kInk);
  if (pose == 10) t.Fill(22, 6 - frame, 2, 6, look.skin);
  // The turn needs a second canvas, since it would otherwise read pixels it had already replaced.
  // Source (12, 4) goes to (27, 16), so the head ends up on the right. The sprite's columns 4 to
  // 27 become rows 8 to 31, which puts it on the bottom edge.
  if (pose == 4) {
    // Fallen: turned a quarter clockwise and laid on the bottom of the cell.
    ArtCanvas lying(32, 32);
    for (int ny = 0; ny < 32; ++ny)
      for (int nx = 0; nx < 32; ++nx) lying.Set(nx, ny + 4, t.At(ny, 31 - nx));
    t = lying;
  }
  ArtCanvas out(48, 48);
  // Two source pixels become three: columns 0, 1, 2 and 3 read 0, 0, 1 and 2, and column 47 reads
  // 31, the last one.
  for (int j = 0; j < 48; ++j)
    for (int i = 0; i < 48; ++i) out.Set(i, j, t.At(i * 2 / 3, j * 2 / 3));
  // Turns half of the light cloth pixels red in a checkerboard. Adding frame swaps the two halves
  // each frame, so the cloth flickers. It runs after the enlargement to keep the squares one pixel
  // wide.
  if (pose == 5)
    for (int j = 0; j < 48; ++j)
      for (int i = 0; i < 48; ++i)
        if (out.At(i, j) == look.clothLight && (i + j + frame) % 2) out.Set(i, j, kRed3);
  c.Paste(out, 0, 0, 48, 48, x, y);
}

}  // namespace veskan::art
