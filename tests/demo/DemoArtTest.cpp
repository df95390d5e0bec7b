// The generated graphics: what the player's decoders read, in the layouts the player cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>

#include "DemoFixture.h"
#include "graphics/PngImage.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

class DemoArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(test::FreshFolder("art"));
    ASSERT_EQ(test::Run(std::string(VESKAN_TOOL) + " gen-art -q " + Quoted(*dir_)), 0);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  // Decoded with the player's own PNG reader, which takes only what the kit's files are.
  static DecodedImage Load(const std::string& file) {
    std::string bytes = test::ReadFileBytes(*dir_ / file);
    DecodedImage bitmap;
    PngImage::ReadPng(bitmap, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return bitmap;
  }
  static fs::path* dir_;
};
fs::path* DemoArt::dir_ = nullptr;

// True when two same-sized areas hold the same indices.
bool SameArea(const DecodedImage& b, int x0, int y0, int x1, int y1, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (b.Row(y0 + j)[x0 + i] != b.Row(y1 + j)[x1 + i]) return false;
  return true;
}

// Counts index-0 pixels of an area.
int ClearPixels(const DecodedImage& b, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += b.Row(j)[i] == 0;
  return n;
}

struct Expected {
  const char* file;
  int width, height;
  enum { Opaque, HasClear } transparency;
};

TEST_F(DemoArt, EveryGraphicHasItsSizeAndTransparentColour) {
  // Opaque pictures must not hold index 0: the player draws them on transparent sheets, where
  // it would punch holes. Sprites and skins need index 0 around their shapes.
  const Expected table[] = {
      {"System/Skin.png", 160, 80, Expected::HasClear},
      {"System2/Gauges.png", 80, 96, Expected::HasClear},
      {"Frame/Corners.png", 320, 240, Expected::HasClear},
      {"ChipSet/World.png", 480, 256, Expected::HasClear},
      {"CharSet/Heroes.png", 288, 256, Expected::HasClear},
      {"CharSet/Townsfolk.png", 288, 256, Expected::HasClear},
      {"CharSet/Vehicles.png", 288, 256, Expected::HasClear},
      {"CharSet/Objects.png", 288, 256, Expected::HasClear},
      {"FaceSet/Faces.png", 192, 144, Expected::HasClear},
      {"Title/Lantern.png", 320, 240, Expected::Opaque},
      {"GameOver/Fallen.png", 320, 240, Expected::Opaque},
      {"Panorama/NightSky.png", 320, 240, Expected::Opaque},
      {"Backdrop/Meadow.png", 320, 240, Expected::Opaque},
      {"Picture/Greenfield.png", 200, 44, Expected::HasClear},
      {"Monster/Slime.png", 48, 40, Expected::HasClear},
      {"Monster/Bat.png", 64, 48, Expected::HasClear},
      {"Monster/Wolf.png", 80, 64, Expected::HasClear},
      {"Monster/Golem.png", 96, 96, Expected::HasClear},
      {"Battle/Strikes.png", 480, 288, Expected::HasClear},
      {"BattleCharSet/Swordsman.png", 144, 576, Expected::HasClear},
      {"BattleCharSet/Mage.png", 144, 576, Expected::HasClear},
      {"BattleCharSet/Archer.png", 144, 576, Expected::HasClear},
      {"BattleWeapon/Blades.png", 192, 128, Expected::HasClear},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.file);
    DecodedImage b = Load(e.file);
    EXPECT_EQ(b.BitsPerPixel, 8);
    ASSERT_EQ(b.Width, e.width);
    ASSERT_EQ(b.Height, e.height);
    int clear = ClearPixels(b, 0, 0, b.Width, b.Height);
    if (e.transparency == Expected::Opaque)
      EXPECT_EQ(clear, 0);
    else
      EXPECT_GT(clear, 0);
  }
  // Nothing is written that the table does not know of.
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(*dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, int(std::size(table)));
}

TEST_F(DemoArt, SameBytesOnEveryRun) {
  fs::path again = test::FreshFolder("art-again");
  ASSERT_EQ(test::Run(std::string(VESKAN_TOOL) + " gen-art -q " + Quoted(again)), 0);
  for (const auto& entry : fs::recursive_directory_iterator(*dir_)) {
    if (!entry.is_regular_file()) continue;
    fs::path rel = fs::relative(entry.path(), *dir_);
    EXPECT_EQ(test::ReadFileBytes(entry.path()), test::ReadFileBytes(again / rel)) << rel;
  }
  fs::remove_all(again);
}

TEST_F(DemoArt, WindowSkinPiecesAreWhereTheTextAndWindowsReadThem) {
  DecodedImage s = Load("System/Skin.png");
  // The background is copied index for index, index 0 included: a clear pixel would be a hole.
  EXPECT_EQ(ClearPixels(s, 0, 0, 32, 32), 0);
  EXPECT_NE(s.Row(32)[0], 0) << "menu background colour";
  EXPECT_NE(s.Row(32)[16], 0) << "text shadow colour";
  // Each text colour's texture is sampled at columns 2..13 and rows 4..15 of its cell.
  for (int n = 0; n < 20; ++n)
    EXPECT_EQ(ClearPixels(s, 16 * (n % 10) + 2, 48 + 16 * (n / 10) + 4, 12, 12), 0) << "text colour " << n;
  // Frame corners, both cursor frames, digits, arrows and icons are drawn.
  for (auto [x, y, w, h] : {std::array{32, 0, 8, 8},
                            {56, 24, 8, 8},
                            {64, 0, 8, 8},
                            {96, 0, 8, 8},
                            {40, 8, 16, 8},
                            {40, 16, 16, 8},
                            {112, 32, 8, 16},
                            {128, 32, 32, 16}})
    EXPECT_LT(ClearPixels(s, x, y, w, h), w * h) << x << "," << y;
  for (int d = 0; d < 10; ++d) EXPECT_LT(ClearPixels(s, 32 + 8 * d, 32, 8, 16), 128) << "timer digit " << d;
  for (int i = 0; i < 16; ++i)
    EXPECT_LT(ClearPixels(s, 128 + 8 * (i % 4), 8 * (i / 4), 8, 8), 64) << "icon " << i;

  DecodedImage s2 = Load("System2/Gauges.png");
  for (int f = 0; f < 3; ++f) {
    EXPECT_LT(ClearPixels(s2, 16 * f, 0, 16, 16), 256) << "cursor A " << f;
    EXPECT_LT(ClearPixels(s2, 16 * f, 16, 16, 16), 256) << "cursor B " << f;
  }
  for (int k = 0; k < 3; ++k)
    for (int part = 0; part < 5; ++part)
      EXPECT_LT(ClearPixels(s2, 16 * part, 32 + 16 * k, 16, 16), 256) << "gauge " << k << " part " << part;
  for (int d = 0; d < 10; ++d) EXPECT_LT(ClearPixels(s2, 8 * d, 80, 8, 16), 128) << "digit " << d;
}

TEST_F(DemoArt, TilesetFillsTheAreasTheMapDraws) {
  DecodedImage t = Load("ChipSet/World.png");
  // Water and the animated tiles are full tiles: no see-through pixel in any piece or frame.
  EXPECT_EQ(ClearPixels(t, 0, 0, 96, 64), 0);
  EXPECT_EQ(ClearPixels(t, 0, 64, 48, 64), 0);
  EXPECT_EQ(ClearPixels(t, 48, 64, 48, 64), 0);
  // Water moves: its three frames differ, and so do the four frames of each animated tile.
  EXPECT_FALSE(SameArea(t, 0, 64, 16, 64, 16, 16));
  EXPECT_FALSE(SameArea(t, 16, 64, 32, 64, 16, 16));
  EXPECT_FALSE(SameArea(t, 48, 0, 64, 0, 16, 16)) << "sea";
  for (int a = 0; a < 3; ++a)
    for (int f = 0; f < 3; ++f)
      EXPECT_FALSE(SameArea(t, 48 + 16 * a, 64 + 16 * f, 48 + 16 * a, 80 + 16 * f, 16, 16))
          << "animated tile " << a;
  // Every auto-tile block has its preview, inner corners and 3 x 3 shapes drawn.
  const int origins[12][2] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                              {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
  for (int k = 0; k < 12; ++k) {
    auto [x, y] = origins[k];
    EXPECT_LT(ClearPixels(t, x, y, 16, 16), 256) << "preview of kind " << k;
    EXPECT_LT(ClearPixels(t, x + 32, y, 16, 16), 256) << "inner corners of kind " << k;
    EXPECT_EQ(ClearPixels(t, x + 16, y + 32, 16, 16), 0) << "interior of kind " << k;
  }
  // The empty upper tile (upper 0, at 288, 128) must stay empty: it is on every cell.
  EXPECT_EQ(ClearPixels(t, 288, 128, 16, 16), 256);
  // Ordinary lower tiles 0..35 are drawn; all but the sky tile (34) are full tiles.
  for (int n = 0; n < 36; ++n) {
    int x = 192 + 96 * (n / 96) + 16 * (n % 6), y = 16 * ((n % 96) / 6);
    if (n == 34)
      EXPECT_EQ(ClearPixels(t, x, y, 16, 16), 256) << "sky tile";
    else
      EXPECT_EQ(ClearPixels(t, x, y, 16, 16), 0) << "lower tile " << n;
  }
  // Upper tiles 1..29 hold a shape with clear space around it.
  for (int n = 1; n < 30; ++n) {
    int m = n + 48, x = 288 + 96 * (m / 96) + 16 * (n % 6), y = 16 * ((m % 96) / 6);
    int clear = ClearPixels(t, x, y, 16, 16);
    EXPECT_GT(clear, 0) << "upper tile " << n;
    EXPECT_LT(clear, 256) << "upper tile " << n;
  }
}

TEST_F(DemoArt, EveryCharacterFrameAndCellIsDrawnInItsOwnPlace) {
  // An empty frame shows as a sprite that blinks out while it walks or turns.
  struct Sheet {
    const char* file;
    int characters;
  };
  for (Sheet sheet : {Sheet{"CharSet/Heroes.png", 4}, Sheet{"CharSet/Townsfolk.png", 8},
                      Sheet{"CharSet/Vehicles.png", 3}, Sheet{"CharSet/Objects.png", 2}}) {
    DecodedImage b = Load(sheet.file);
    for (int c = 0; c < sheet.characters; ++c)
      for (int d = 0; d < 4; ++d)
        for (int p = 0; p < 3; ++p) {
          int x = (c % 4) * 72 + 24 * p, y = (c / 4) * 128 + 32 * d;
          EXPECT_LT(ClearPixels(b, x, y, 24, 32), 24 * 32)
              << sheet.file << " character " << c << " d" << d << " p" << p;
        }
  }
  // People step: their two stride frames differ from the standing one in every direction.
  for (Sheet sheet : {Sheet{"CharSet/Heroes.png", 4}, Sheet{"CharSet/Townsfolk.png", 8}}) {
    DecodedImage b = Load(sheet.file);
    for (int c = 0; c < sheet.characters; ++c)
      for (int d = 0; d < 4; ++d) {
        int x = (c % 4) * 72, y = (c / 4) * 128 + 32 * d;
        EXPECT_FALSE(SameArea(b, x, y, x + 24, y, 24, 32))
            << sheet.file << " character " << c << " direction " << d;
        EXPECT_FALSE(SameArea(b, x + 48, y, x + 24, y, 24, 32))
            << sheet.file << " character " << c << " direction " << d;
      }
  }
  DecodedImage faces = Load("FaceSet/Faces.png");
  for (int n = 0; n < 12; ++n) {
    int x = (n % 4) * 48, y = (n / 4) * 48;
    int clear = ClearPixels(faces, x, y, 48, 48);
    EXPECT_LT(clear, 48 * 48 * 3 / 4) << "face " << n;
    EXPECT_GT(clear, 0) << "face " << n;
  }
  DecodedImage cells = Load("Battle/Strikes.png");
  for (int p = 0; p < 15; ++p)
    EXPECT_LT(ClearPixels(cells, 96 * (p % 5), 96 * (p / 5), 96, 96), 96 * 96) << "animation cell " << p;
  for (const char* hero :
       {"BattleCharSet/Swordsman.png", "BattleCharSet/Mage.png", "BattleCharSet/Archer.png"}) {
    DecodedImage poses = Load(hero);
    for (int pose = 0; pose < 12; ++pose)
      for (int f = 0; f < 3; ++f)
        EXPECT_LT(ClearPixels(poses, 48 * f, 48 * pose, 48, 48), 48 * 48)
            << hero << " pose " << pose << " frame " << f;
  }
}

}  // namespace
}  // namespace veskan
