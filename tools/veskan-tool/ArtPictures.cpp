// Full-screen pictures: the title, the game-over picture, the sky panorama and a battle backdrop.
#include <cmath>

#include "ArtFiles.h"
#include "ArtPalette.h"

namespace veskan::art {
namespace {

// A ridge line across the picture: heights from a few summed waves, so hills look natural
// but come out the same every build. Periodic over the width when `period` is the width.
int Ridge(int x, int base, int amplitude, int seed, int period) {
  double t = 2.0 * M_PI * x / period;
  double h =
      std::sin(t * 2 + seed) * 0.5 + std::sin(t * 5 + seed * 2.1) * 0.3 + std::sin(t * 11 + seed * 0.7) * 0.2;
  return base - int(h * amplitude);
}

void FillBelowRidge(ArtCanvas& c, int base, int amplitude, int seed, uint8_t colour, uint8_t top) {
  for (int x = 0; x < c.Width(); ++x) {
    int y0 = Ridge(x, base, amplitude, seed, c.Width());
    c.VLine(x, y0, c.Height() - y0, colour);
    c.Set(x, y0, top);
  }
}

void Stars(ArtCanvas& c, int bottom, int salt, int density) {
  for (int y = 0; y < bottom; ++y)
    for (int x = 0; x < c.Width(); ++x) {
      uint32_t h = Scatter(x, y, salt);
      if (h % uint32_t(density) == 0)
        c.Set(x, y, h % 5 == 0 ? kGold3 : kWhite);
      else if (h % uint32_t(density) == 1)
        c.Set(x, y, kGrey3);
    }
}

// Big outlined words with a drop shadow.
void Headline(ArtCanvas& c, int y, std::string_view text, int scale, uint8_t face, uint8_t lower) {
  int w = ArtCanvas::TextWidth(text, scale);
  int x = (c.Width() - w) / 2;
  ArtCanvas words(w + 4, 7 * scale + 4);
  words.Text(2, 2, text, face, scale);
  // The lower part of each letter in a second shade, like a bevel.
  words.Recolour(0, 2 + 4 * scale, w + 4, 3 * scale + 2, face, lower);
  words.Outline(0, 0, w + 4, 7 * scale + 4, kInk);
  for (int j = 0; j < 7 * scale + 4; ++j)
    for (int i = 0; i < w + 4; ++i)
      if (words.At(i, j) != kClear) c.Set(x + 2 + i, y + 2 + j, kInk);
  c.Paste(words, 0, 0, w + 4, 7 * scale + 4, x, y, true);
}

ArtCanvas Title() {
  ArtCanvas c(320, 240, kNight1);
  const uint8_t sky[] = {kNight1, kNight2, kNight3, kPurple1, kRoof1};
  c.Gradient(0, 0, 320, 150, sky, 5);
  Stars(c, 110, 31, 97);
  c.Ellipse(262, 92, 18, 18, kSnow2);
  c.Ellipse(268, 90, 16, 16, kNight3);  // a crescent moon
  FillBelowRidge(c, 130, 26, 3, kPurple1, kNight3);
  FillBelowRidge(c, 160, 14, 7, kNight2, kPurple1);
  // A castle on the far hill: a keep between two towers with pointed roofs, windows lit.
  c.Fill(130, 104, 60, 36, kNight1);
  for (int k = 0; k < 6; ++k) c.Fill(130 + k * 11, 100, 5, 4, kNight1);
  for (int tower : {118, 188}) {
    c.Fill(tower, 98, 14, 42, kNight1);
    for (int row = 0; row < 14; ++row) c.HLine(tower + 7 - row / 2 - 1, 86 + row, row + 2, kNight1);
    c.Fill(tower + 6, 104, 2, 3, kGold3);
  }
  c.Fill(152, 94, 16, 10, kNight1);
  for (int row = 0; row < 12; ++row) c.HLine(160 - row / 2 - 1, 84 + row, row + 2, kNight1);
  c.Fill(159, 97, 2, 4, kGold3);
  for (int k = 0; k < 5; ++k) c.Fill(136 + k * 11, 112 + (k % 2) * 8, 2, 3, kGold3);
  c.Fill(154, 124, 12, 16, kInk);
  // Foreground meadow and a winding road towards the castle.
  FillBelowRidge(c, 186, 8, 11, kGrass1, kGrass2);
  for (int y = 150; y < 240; ++y) {
    int half = (y - 146) / 3 + 2, centre = 160 + int(std::sin((y - 150) / 18.0) * 20);
    c.HLine(centre - half, y, 2 * half, y % 7 == 0 ? kDirt1 : kDirt2);
  }
  for (int y = 190; y < 240; y += 3)
    for (int x = 0; x < 320; x += 5)
      if (c.At(x, y) == kGrass1 && Scatter(x, y, 41) % 3 == 0) c.VLine(x, y - 2, 2, kGrass2);
  Headline(c, 22, "VESKAN", 6, kGold3, kGold2);
  int w = ArtCanvas::TextWidth("A LANTERN TALE", 1);
  c.Text((320 - w) / 2, 73, "A LANTERN TALE", kSnow2);
  return c;
}

ArtCanvas GameOver() {
  ArtCanvas c(320, 240, kBlack);
  const uint8_t sky[] = {kBlack, kInk, kLava1, kRed1};
  c.Gradient(0, 0, 320, 240, sky, 4);
  FillBelowRidge(c, 190, 6, 5, kInk, kRed1);
  // A sword stuck in the ground beside a small grave.
  c.Fill(196, 150, 24, 44, kStone2);
  c.Ellipse(196, 140, 24, 20, kStone2);
  c.HLine(202, 162, 12, kStone1), c.VLine(208, 154, 20, kStone1);
  c.Outline(190, 130, 40, 70, kInk);
  c.Fill(112, 130, 4, 64, kGrey4);
  c.VLine(112, 130, 64, kWhite);
  c.Fill(104, 140, 20, 4, kGold1);
  c.Fill(111, 122, 6, 18, kBrown1);
  c.Outline(100, 118, 30, 80, kInk);
  Headline(c, 60, "GAME OVER", 4, kRed3, kRed2);
  return c;
}

ArtCanvas SkyPanorama() {
  // Seamless in both directions: every shape is drawn again one image size over.
  ArtCanvas c(320, 240, kNight1);
  for (int k = 0; k < 6; ++k) {
    int cx = int(Scatter(k, 0, 51) % 320), cy = int(Scatter(k, 1, 51) % 240);
    int rx = 40 + int(Scatter(k, 2, 51) % 50), ry = 16 + int(Scatter(k, 3, 51) % 20);
    for (int oy = -240; oy <= 240; oy += 240)
      for (int ox = -320; ox <= 320; ox += 320) {
        ArtCanvas blob(2 * rx, 2 * ry);
        blob.Dither(0, 0, 2 * rx, 2 * ry, kNight2, kNight1);
        blob.Ellipse(rx / 2, ry / 2, rx, ry, kNight2);
        for (int j = 0; j < 2 * ry; ++j)
          for (int i = 0; i < 2 * rx; ++i) {
            long dx = i - rx, dy = j - ry;
            if (dx * dx * ry * ry + dy * dy * rx * rx <= long(rx) * rx * ry * ry)
              c.Set(cx - rx + i + ox, cy - ry + j + oy,
                    blob.At(i, j) == kClear ? uint8_t(kNight1) : blob.At(i, j));
          }
      }
  }
  Stars(c, 240, 53, 151);
  for (int k = 0; k < 5; ++k) {
    // A few bright four-pointed stars.
    int x = int(Scatter(k, 9, 57) % 316) + 2, y = int(Scatter(k, 8, 57) % 236) + 2;
    c.Set(x, y, kWhite);
    c.Set(x - 1, y, kSky4), c.Set(x + 1, y, kSky4), c.Set(x, y - 1, kSky4), c.Set(x, y + 1, kSky4);
  }
  return c;
}

ArtCanvas FieldBackdrop() {
  ArtCanvas c(320, 240, kSky3);
  const uint8_t sky[] = {kSky2, kSky3, kSky4, kSky5};
  c.Gradient(0, 0, 320, 120, sky, 4);
  // Clouds.
  for (int k = 0; k < 4; ++k) {
    int x = 20 + k * 80, y = 18 + (k % 2) * 20;
    c.Ellipse(x, y, 44, 12, kWhite);
    c.Ellipse(x + 10, y - 6, 24, 12, kWhite);
    c.HLine(x + 4, y + 10, 36, kSnow1);
  }
  FillBelowRidge(c, 100, 14, 2, kBlue2, kBlue3);
  FillBelowRidge(c, 118, 8, 9, kGrass1, kGrass2);
  const uint8_t ground[] = {kGrass2, kGrass3, kGrass3, kGrass4};
  c.Gradient(0, 130, 320, 110, ground, 4);
  for (int y = 132; y < 240; y += 2)
    for (int x = 0; x < 320; ++x)
      if (Scatter(x, y, 61) % 29 == 0) c.VLine(x, y, 2, kGrass1);
  return c;
}

// The name card the meadow shows as the party arrives: clear around the lettering, so that the
// map shows through.
ArtCanvas MeadowCard() {
  ArtCanvas c(200, 44, kClear);
  Headline(c, 6, "GREENFIELD", 3, kGold3, kGold2);
  return c;
}

}  // namespace

std::vector<ArtFile> DrawPictureArt() {
  std::vector<ArtFile> files;
  files.push_back({"Title", "Lantern", Title()});
  files.push_back({"GameOver", "Fallen", GameOver()});
  files.push_back({"Panorama", "NightSky", SkyPanorama()});
  files.push_back({"Backdrop", "Meadow", FieldBackdrop()});
  files.push_back({"Picture", "Greenfield", MeadowCard()});
  return files;
}

}  // namespace veskan::art
