/*
 * Follows a palette entry through tone, flash and brightness to its 5-6-5 word in the colour
 * table, and checks hue shifts and the sine and cosine tables. Each sheet carries an object
 * control and a screen control, whose settings are combined when the table is built. Setters take
 * a final flag that says whether a change rebuilds the table at once, so a test that passes false
 * has to call UpdateColorTable itself. Palette writes alone do not reach the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GraphicsFixtures.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

using testing::RgbWord;
using testing::Split;

// Palette entry (200, 100, 50) is (25, 25, 6) on the 5-6-5 scales; every expected colour
// below is worked out by hand from that.
struct ColorCase {
  // Also becomes part of the gtest test name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  std::function<void(Sheet&)> setup;
  RgbWord expected;
};

// gtest finds this by argument-dependent lookup and prints the name. Without it a failing
// parameter would be shown as raw bytes.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class ColorTableMaths : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTableMaths, EntryMatchesHandComputedColour) {
  Sheet sheet(1, 1);
  sheet.SetPaletteEntry(1, 200, 100, 50);
  // The setup only stores values, as its setters pass false. The single rebuild afterwards sees
  // them all together.
  GetParam().setup(sheet);
  sheet.UpdateColorTable();
  EXPECT_EQ(Split(sheet.ColorTable[1]), GetParam().expected) << testing::ToString(Split(sheet.ColorTable[1]));
}

// A tone below 100 scales a channel down, 25*50/100 = 12, and one above 100 moves it toward its
// maximum, 25 + (31 - 25)*50/100 = 28. Brightness works the same way on all three channels. A
// flash is mixed in by level/32, and its 0..31 green is doubled to fit the 0..63 scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTableMaths,
    ::testing::Values(
        ColorCase{"Unchanged", [](Sheet&) {}, {25, 25, 6}},
        // grey = (75 + 75 + 6) / 10 = 15, green at twice that
        ColorCase{"SaturationZeroIsGrey",
                  [](Sheet& s) { s.ObjectColor.SetTone(100, 100, 100, 0, false); },
                  {15, 30, 15}},
        ColorCase{"SaturationHalf",
                  [](Sheet& s) { s.ObjectColor.SetTone(100, 100, 100, 50, false); },
                  {20, 27, 10}},
        // r = (50*25 + 50*(75-30)) / 100 = 35 -> 31; b = (300 - 600) / 100 = -3 -> 0
        ColorCase{"OverSaturationClamps",
                  [](Sheet& s) { s.ObjectColor.SetTone(100, 100, 100, 150, false); },
                  {31, 20, 0}},
        ColorCase{
            "RedRaised", [](Sheet& s) { s.ObjectColor.SetTone(150, 100, 100, 100, false); }, {28, 25, 6}},
        ColorCase{"RedHalvedBlueRemoved",
                  [](Sheet& s) { s.ObjectColor.SetTone(50, 100, 0, 100, false); },
                  {12, 25, 0}},
        // 150 + 160 - 100 = 210, clamped to 200
        ColorCase{"ObjectPlusScreenClampsHigh",
                  [](Sheet& s) {
                    s.ObjectColor.SetTone(150, 100, 100, 100, false);
                    s.ScreenColor.SetTone(160, 100, 100, 100, false);
                  },
                  {31, 25, 6}},
        ColorCase{"ObjectPlusScreenClampsLow",
                  [](Sheet& s) {
                    // 50 + 20 - 100 = -30, which is clamped to 0 and removes the red entirely.
                    s.ObjectColor.SetTone(50, 100, 100, 100, false);
                    s.ScreenColor.SetTone(20, 100, 100, 100, false);
                  },
                  {0, 25, 6}},
        ColorCase{"ToneExtremesCannotOverflow",
                  [](Sheet& s) {
                    // Adding two such tones does not fit in 32 bits. The results must still be the
                    // clamped ends, full red and blue and no green.
                    s.ObjectColor.SetTone(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, false);
                    s.ScreenColor.SetTone(INT32_MAX, INT32_MIN, 100, 100, false);
                  },
                  {31, 0, 31}},
        ColorCase{"HalfFlash", [](Sheet& s) { s.ObjectColor.SetFlash(31, 0, 0, 16, false); }, {28, 12, 3}},
        ColorCase{"FullFlashIsFlashColour",
                  [](Sheet& s) { s.ObjectColor.SetFlash(10, 20, 30, 32, false); },
                  {10, 40, 30}},
        // object flash first, then screen flash: (28, 43, 18) halved toward black
        ColorCase{"ObjectFlashBeforeScreenFlash",
                  [](Sheet& s) {
                    // The order shows in the result. Halving toward black first would give (12,
                    // 12, 3), and the white flash would then lift that to (21, 37, 17).
                    s.ObjectColor.SetFlash(31, 31, 31, 16, false);
                    s.ScreenColor.SetFlash(0, 0, 0, 16, false);
                  },
                  {14, 21, 9}},
        // level 40 would give red 32 and green 71, which must not spill into the next channel
        ColorCase{"FlashAboveFullSaturatesEachChannel",
                  [](Sheet& s) { s.ObjectColor.SetFlash(31, 31, 31, 40, false); },
                  {31, 63, 31}},
        ColorCase{"BrightnessZeroIsBlack", [](Sheet& s) { s.Brightness = 0; }, {0, 0, 0}},
        ColorCase{"BrightnessHalf", [](Sheet& s) { s.Brightness = 50; }, {12, 12, 3}},
        ColorCase{"BrightnessOneAndAHalf", [](Sheet& s) { s.Brightness = 150; }, {28, 44, 18}},
        ColorCase{"BrightnessTwoHundredIsWhite", [](Sheet& s) { s.Brightness = 200; }, {31, 63, 31}},
        ColorCase{"BrightnessBeyondWhiteSaturates", [](Sheet& s) { s.Brightness = 250; }, {31, 63, 31}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorControl, SettersRebuildOnlyOnARealChange) {
  Sheet sheet(1, 1);
  sheet.SetPaletteEntry(1, 200, 100, 50);
  sheet.UpdateColorTable();
  const uint16_t before = sheet.ColorTable[1];
  // A direct palette write stays invisible until something rebuilds the table.
  sheet.SetPaletteEntry(1, 0, 0, 0);
  // These four calls pass the values already held. The palette entry is black by now, so a
  // needless rebuild would show up as a table word of 0.
  sheet.ObjectColor.SetTone(100, 100, 100, 100, true);
  sheet.ObjectColor.SetFlash(0, 0, 0, 0, true);
  sheet.ScreenColor.SetAll(100, 100, 100, 100, 0, 0, 0, 0, true);
  sheet.ScreenColor.Reset(true);
  EXPECT_EQ(sheet.ColorTable[1], before);

  // One changed value is enough to rebuild, which finally brings the black palette entry into the
  // table.
  sheet.ObjectColor.SetTone(90, 100, 100, 100, true);
  EXPECT_EQ(sheet.ColorTable[1], 0);
  EXPECT_EQ(sheet.ObjectColor.Red(), 90);
}

// The stored flash can be read back at once, while the table keeps the old colour until a call
// with true makes a real change.
TEST(ColorControl, UpdateFalseStoresWithoutRebuilding) {
  Sheet sheet(1, 1);
  sheet.SetPaletteEntry(1, 248, 0, 0);
  sheet.UpdateColorTable();
  sheet.ScreenColor.SetFlash(0, 31, 0, 32, false);
  EXPECT_EQ(Split(sheet.ColorTable[1]), (RgbWord{31, 0, 0}));
  EXPECT_EQ(sheet.ScreenColor.FlashGreen(), 31);
  // The flash stored above makes this a change, although the table never showed it.
  sheet.ScreenColor.Reset(true);  // a change back to the defaults rebuilds
  EXPECT_EQ(Split(sheet.ColorTable[1]), (RgbWord{31, 0, 0}));
  sheet.ScreenColor.SetFlash(0, 31, 0, 32, true);
  EXPECT_EQ(Split(sheet.ColorTable[1]), (RgbWord{0, 62, 0}));
}

// The control refers back to the sheet that owns it. 100 is neutral for the tones and saturation,
// and 0 means no flash.
TEST(ColorControl, NewControlHoldsNeutralValues) {
  Sheet sheet;
  const ColorTone& c = sheet.ObjectColor;
  EXPECT_EQ(&c.Sheet(), &sheet);
  EXPECT_EQ((std::array{c.Red(), c.Green(), c.Blue(), c.Saturation(), c.FlashRed(), c.FlashGreen(),
                        c.FlashBlue(), c.FlashLevel()}),
            (std::array{100, 100, 100, 100, 0, 0, 0, 0}));
}

// A control that kept its old reference after a move would rebuild the table of the moved-from
// sheet. Both move construction and move assignment have to bind the controls to the new owner.
TEST(ColorControl, MovedSheetKeepsItsControlsBound) {
  Sheet first(1, 1);
  first.SetPaletteEntry(1, 248, 252, 248);
  Sheet moved(std::move(first));
  moved.ObjectColor.SetTone(0, 100, 100, 100, true);
  EXPECT_EQ(&moved.ObjectColor.Sheet(), &moved);
  EXPECT_EQ(Split(moved.ColorTable[1]), (RgbWord{0, 63, 31}));
  Sheet assigned;
  assigned = std::move(moved);
  assigned.ScreenColor.SetTone(100, 0, 100, 100, true);
  // Red is still 0 here because the object tone set before the assignment moved along. The screen
  // tone then removes the green.
  EXPECT_EQ(Split(assigned.ColorTable[1]), (RgbWord{0, 0, 31}));
}

struct HueCase {
  PaletteEntry in;
  int degrees;
  PaletteEntry out;
};

// Angles are in degrees and may be negative or a full turn. A shift by 30 and one by -30 give 128
// and 127 for the half-strength channel, so the rounding is not mirrored between the two
// directions.
TEST(ShiftHue, RotatesEntriesByHandComputedAngles) {
  const HueCase cases[] = {
      {{255, 0, 0, 0}, 120, {0, 255, 0, 0}},
      {{255, 0, 0, 0}, 240, {0, 0, 255, 0}},
      {{255, 0, 0, 0}, 60, {255, 255, 0, 0}},
      {{255, 0, 0, 0}, 360, {255, 0, 0, 0}},
      // f = 0.5 of c = 255: n = round(127.5) = 128
      {{255, 0, 0, 0}, 30, {255, 128, 0, 0}},
      // a negative shift turns the other way instead of falling out of every sector
      {{255, 0, 0, 0}, -120, {0, 0, 255, 0}},
      {{255, 0, 0, 0}, -30, {255, 0, 127, 0}},
      // S = 150 * 255 div 200 = 191, H = 20 + 100 = 120, c = 149.8, low = 50.2
      {{200, 100, 50, 0}, 100, {50, 200, 50, 0}},
      {{128, 128, 128, 0}, 90, {128, 128, 128, 0}},
      {{0, 0, 0, 0}, 45, {0, 0, 0, 0}},
      // the flags byte is cleared by a shift
      {{0, 0, 255, 9}, 120, {255, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Sheet sheet;
    sheet.Palette[1] = c.in;
    sheet.ShiftHue(c.degrees);
    const PaletteEntry& got = sheet.Palette[1];
    EXPECT_EQ(got, c.out) << int(c.in.Red) << "," << int(c.in.Green) << "," << int(c.in.Blue) << " by "
                          << c.degrees << " gave " << int(got.Red) << "," << int(got.Green) << ","
                          << int(got.Blue) << " flags " << int(got.Flags);
  }
}

TEST(ShiftHue, ZeroOnlyRebuildsTheTableAndEntryZeroIsNeverShifted) {
  Sheet sheet;
  sheet.Palette[0] = {255, 0, 0, 5};
  // Uneven channel values and a nonzero flags byte would reveal a shift by zero that still went
  // through the hue conversion.
  sheet.Palette[1] = {201, 99, 51, 7};
  const auto palette = sheet.Palette;
  sheet.ShiftHue(0);
  EXPECT_EQ(sheet.Palette, palette);
  EXPECT_EQ(Split(sheet.ColorTable[1]), (RgbWord{25, 24, 6}));

  sheet.ShiftHue(120);
  // Entry 0 keeps even its flags byte, which a shift clears in the entries it touches.
  EXPECT_EQ(sheet.Palette[0], palette[0]);
  EXPECT_NE(sheet.Palette[1], palette[1]);
  // The rebuilt table must come from the shifted palette, cut to 5, 6 and 5 bits.
  EXPECT_EQ(sheet.ColorTable[1],
            PackRgb565(sheet.Palette[1].Red >> 3, sheet.Palette[1].Green >> 2, sheet.Palette[1].Blue >> 3));
}

TEST(ByteAngleTables, QuarterTurnsAreExactAndAnglesWrap) {
  // Exact equality matters here: std::sin of a rounded pi is about 1.2e-16 and not 0, and quarter
  // turns map pixel to pixel only with exact steps. The remaining entries need only be close.
  EXPECT_EQ(Sin256[0], 0.0);
  EXPECT_EQ(Sin256[64], 1.0);
  EXPECT_EQ(Sin256[128], 0.0);
  EXPECT_EQ(Sin256[192], -1.0);
  EXPECT_EQ(Cos256[0], 1.0);
  EXPECT_EQ(Cos256[64], 0.0);
  EXPECT_EQ(Cos256[128], -1.0);
  for (int i = 0; i < 256; ++i) {
    EXPECT_NEAR(Sin256[i], std::sin(i * 3.14159265358979323846 / 128), 1e-15) << i;
    EXPECT_NEAR(Cos256[i], std::cos(i * 3.14159265358979323846 / 128), 1e-15) << i;
  }
  // Angles wrap to 0..255 in both directions: -192 + 256 = 64, 288 - 256 = 32 and -1 + 256 = 255.
  EXPECT_EQ(SinByte(-192), Sin256[64]);
  EXPECT_EQ(SinByte(256 + 32), Sin256[32]);
  EXPECT_EQ(CosByte(-1), Cos256[255]);
}

}  // namespace
}  // namespace veskan
