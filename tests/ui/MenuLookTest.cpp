// How the item list looks when it is longer than its window: scroll arrows, and names too long
// for their column cut before the count beside them. Two game folders made from the demo's
// text form, one carrying two items and one carrying thirty with long names, are played
// headless into the item list and compared by their screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuGameFolder.h"
#include "demo/DemoFixture.h"
#include "graphics/DecodedImage.h"
#include "graphics/ImageLoader.h"

namespace veskan::test {
namespace {

namespace fs = std::filesystem;

// The item window's place in the menu and its two columns.
constexpr int kListTop = 32, kListHeight = 208, kColumnWidth = 160, kNameX = 8, kCountX = kNameX + 120;
// Shots across one whole blink of the arrows (on for 20 frames, off for 20).
constexpr int kFirstShot = 690, kShotStep = 4, kShots = 11;

// New game, the menu, its item list; screenshots across one blink.
std::vector<DecodedImage> ShootItemList(const fs::path& dir, const std::vector<int>& items) {
  const fs::path game = MakeGame(dir, items);
  const fs::path input = dir / "items.input";
  std::ofstream(input) << "300 press decision\n560 press cancel\n620 press decision\n";
  std::string command = Quoted(VESKAN_PLAYER) + " --headless --game " + Quoted(game) + " --input " +
                        Quoted(input) + " --frames " + std::to_string(kFirstShot + kShots * kShotStep + 5);
  for (int i = 0; i < kShots; ++i) {
    const int frame = kFirstShot + i * kShotStep;
    command +=
        " --screenshot-at " + std::to_string(frame) + ":" + Quoted(dir / (std::to_string(frame) + ".png"));
  }
  EXPECT_EQ(Run(command + " > /dev/null 2>&1"), 0) << command;
  std::vector<DecodedImage> shots(kShots);
  // Strict reading keeps the shots in true colour.
  for (int i = 0; i < kShots; ++i)
    LoadImageFile(shots[i], (dir / (std::to_string(kFirstShot + i * kShotStep) + ".png")).string(), true);
  return shots;
}

// Whether two shots agree over a rectangle.
bool SameArea(const DecodedImage& a, const DecodedImage& b, int x, int y, int w, int h) {
  for (int row = y; row < y + h; ++row)
    for (int col = x * 3; col < (x + w) * 3; ++col)
      if (a.Row(row)[col] != b.Row(row)[col]) return false;
  return true;
}

class MenuLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = FreshFolder("menu-look");
    shortList_ = ShootItemList(dir_ / "short", {1, 2});
    longList_ =
        ShootItemList(dir_ / "long", {1,  2,  3,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                      24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40});
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void SetUp() override {
    ASSERT_EQ(shortList_.size(), static_cast<size_t>(kShots));
    for (const auto* shots : {&shortList_, &longList_})
      for (const DecodedImage& shot : *shots)
        ASSERT_TRUE(shot.Width == 320 && shot.Height == 240 && shot.BitsPerPixel == 24)
            << shot.Width << "x" << shot.Height << "x" << shot.BitsPerPixel;
  }
  static inline fs::path dir_;
  static inline std::vector<DecodedImage> shortList_, longList_;
};

TEST_F(MenuLook, DownArrowBlinksUnderAListLongerThanItsWindow) {
  const int arrowX = 160 - 8, downY = kListTop + kListHeight - 8;
  int shown = 0;
  for (int i = 0; i < kShots; ++i) {
    // Nothing is hidden above the first row: no up arrow.
    EXPECT_TRUE(SameArea(shortList_[i], longList_[i], arrowX, kListTop, 16, 8)) << "shot " << i;
    if (!SameArea(shortList_[i], longList_[i], arrowX, downY, 16, 8)) ++shown;
  }
  EXPECT_GT(shown, 0) << "the down arrow never showed";
  EXPECT_LT(shown, kShots) << "the down arrow never blinked off";
}

TEST_F(MenuLook, LongNamesEndBeforeTheCountColumn) {
  // Rows below the first two items hold only long names in the long list and nothing in the
  // short one: the names differ from empty rows, the strip before the count does not.
  const DecodedImage &empty = shortList_[0], &full = longList_[0];
  for (int row = 2; row < 12; ++row) {
    const int y = kListTop + 8 + 16 * row;
    for (int column = 0; column < 2; ++column) {
      const int x = kColumnWidth * column + kNameX;
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      EXPECT_FALSE(SameArea(empty, full, x, y, 60, 12)) << "the name is drawn";
      EXPECT_TRUE(SameArea(empty, full, x + 114, y, kCountX - kNameX - 114, 16)) << "the name runs on";
    }
  }
}

}  // namespace
}  // namespace veskan::test
