/*
 * Loads PNG files and embedded resources into a Sheet and checks both the result and the way
 * failures are reported. The fixture writes a small indexed PNG, a truecolour PNG and a broken one
 * into a temporary directory before each test and removes them afterwards. The flag passed to the
 * loaders decides whether a failure throws GameError or stays silent. Strict mode, a setting
 * shared by the whole process, decides whether truecolour is accepted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ImageFixtures.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/PngWriter.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

class SheetLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // The process id keeps test processes running at the same time from deleting each other's
    // files in TearDown.
    dir = fs::temp_directory_path() / ("veskan_sheet_loading_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    DecodedImage palette;
    palette.Width = 4;
    palette.Height = 2;
    // Each pixel holds y * 4 + x, so its value tells where in the bitmap it was read from.
    palette.Pixels = {0, 1, 2, 3, 4, 5, 6, 7};
    palette.Palette[3] = PaletteEntry{255, 0, 0, 0};
    WritePngFile((dir / "palette.png").string(), palette);
    DecodedImage rgb;
    rgb.Width = 2;
    rgb.Height = 1;
    rgb.BitsPerPixel = 24;
    rgb.Pixels = {0, 0, 255, 0, 255, 0};  // red, green (BGR)
    WritePngFile((dir / "rgb.png").string(), rgb);
    std::ofstream(dir / "broken.png", std::ios::binary) << testing::PngSignature() << "junk";
  }
  void TearDown() override {
    fs::remove_all(dir);
    // Strict mode outlives the test that sets it, so it is reset here, where it also happens after
    // a failed assertion.
    Log::SetStrict(false);
    Log::SetQuiet(false);
  }
  std::string File(const char* name) const { return (dir / name).string(); }
  // Cleared means index 0 everywhere and an empty palette too, so a palette left over from an
  // earlier image also counts as a failure.
  static bool Cleared(const Sheet& sheet) {
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < sheet.Width(); ++x)
        if (sheet.Pixel(x, y) != 0) return false;
    for (const PaletteEntry& e : sheet.Palette)
      if (e != PaletteEntry{}) return false;
    return true;
  }
  fs::path dir;
};

TEST_F(SheetLoadingTest, LoadsPixelsAndPaletteAtAnOrigin) {
  Sheet sheet(4, 2);
  sheet.LoadFromFile(File("palette.png"), true);
  EXPECT_EQ(sheet.Pixel(3, 0), 3);
  EXPECT_EQ(sheet.Pixel(0, 1), 4);
  EXPECT_EQ(sheet.Palette[3], (PaletteEntry{255, 0, 0, 0}));
  Sheet shifted(4, 2);
  shifted.LoadFromFile(File("palette.png"), 1, 0, true);  // the bitmap read from column 1 on
  EXPECT_EQ(shifted.Pixel(0, 0), 1);
}

TEST_F(SheetLoadingTest, FailuresLeaveTheSheetClearedAndRaiseOnlyWhenAsked) {
  Sheet sheet(4, 2);
  sheet.LoadFromFile(File("palette.png"), true);
  sheet.LoadFromFile(File("broken.png"), false);
  EXPECT_TRUE(Cleared(sheet));
  // Loads a good image again, so that the check below cannot pass on what the previous failure
  // left behind.
  sheet.LoadFromFile(File("palette.png"), true);
  try {
    sheet.LoadFromFile(File("broken.png"), true);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  EXPECT_TRUE(Cleared(sheet));
  EXPECT_NO_THROW(sheet.LoadFromFile(File("missing.png"), false));
  EXPECT_THROW(sheet.LoadFromFile(File("missing.png"), true), GameError);
  EXPECT_NO_THROW(sheet.LoadFromFile("", true));
}

TEST_F(SheetLoadingTest, TruecolourLoadsAsAPaletteUnlessStrict) {
  Sheet sheet(2, 1);
  sheet.LoadFromFile(File("rgb.png"), true);
  // Compares colours through the palette, as the indices given to red and green are not part of
  // the rule.
  EXPECT_EQ(sheet.Palette[sheet.Pixel(0, 0)], (PaletteEntry{255, 0, 0, 0}));
  EXPECT_EQ(sheet.Palette[sheet.Pixel(1, 0)], (PaletteEntry{0, 255, 0, 0}));
  Log::SetStrict(true);
  try {
    sheet.LoadFromFile(File("rgb.png"), true);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Inavlid image format");
  }
  EXPECT_TRUE(Cleared(sheet));
}

TEST_F(SheetLoadingTest, EmbeddedResourceThatIsMissingOrNotXyz) {
  Sheet sheet(2, 2);
  EXPECT_NO_THROW(sheet.LoadFromXyzResource("no-such-resource.xyz", false));
  EXPECT_THROW(sheet.LoadFromXyzResource("no-such-resource.xyz", true), GameError);
  try {
    // This resource is found but has the wrong format, so it has its own message, unlike the
    // missing name above.
    sheet.LoadFromXyzResource("README.txt", true);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Invalid XYZ Image");
  }
}

}  // namespace
}  // namespace veskan
