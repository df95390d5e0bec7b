// The installed 12-pixel faces through the whole text path, and a screenshot of a window with
// text in both faces (written to the build folder for a look).
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "platform/FontRasterizer.h"

namespace veskan {
namespace {

// Takes the rightmost inked column over all rows and adds one, so blank columns on the left still
// count: ink in columns 1 and 4 gives 5. A glyph without ink gives 0, because the search starts at
// -1.
int InkColumns(const platform::Glyph12& g) {
  int right = -1;
  for (const auto& row : g.Ink)
    for (int x = 0; x < 12; ++x)
      if (row[x]) right = std::max(right, x);
  return right + 1;
}

class InstalledFonts : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    fonts_ = platform::FontRasterizer::Create();
    Log::SetQuiet(false);
    // Skipping in SetUp keeps the test bodies from running, so they can rely on the bitmap faces
    // being there.
    if (!fonts_->HasBitmapFaces()) GTEST_SKIP() << "the 12-pixel bitmap fonts are not installed";
  }
  std::unique_ptr<platform::FontRasterizer> fonts_;
};

TEST_F(InstalledFonts, HalfWidthStaysInSixColumnsAndFacesDiffer) {
  using platform::FontFace;
  for (char32_t c : {U'A', U'g', U'W', U'\uFF71', U'\u00e9'}) {
    const platform::Glyph12& g = fonts_->Glyph(c, FontFace::Gothic);
    EXPECT_TRUE(g.Found) << static_cast<uint32_t>(c);
    EXPECT_GT(InkColumns(g), 0);
    EXPECT_LE(InkColumns(g), 6) << static_cast<uint32_t>(c);
  }
  // Both references are used after the second Glyph call, so this relies on a returned glyph
  // staying valid while others are fetched.
  const platform::Glyph12& gothic = fonts_->Glyph(U'\u6f22', FontFace::Gothic);
  const platform::Glyph12& mincho = fonts_->Glyph(U'\u6f22', FontFace::Mincho);
  EXPECT_TRUE(gothic.Found);
  EXPECT_GT(InkColumns(gothic), 6);
  EXPECT_TRUE(mincho.Found);
  int differing = 0;
  // Each comparison adds 0 or 1, and one differing character out of the five is enough to pass.
  for (char32_t c : {U'\u3042', U'\u6c38', U'\u6f22', U'\u5b57', U'\u66f8'})
    differing += fonts_->Glyph(c, FontFace::Gothic).Ink != fonts_->Glyph(c, FontFace::Mincho).Ink;
  EXPECT_GT(differing, 0);
  // The characters cp932 decodes to but plain JIS does not name still find their glyph.
  EXPECT_TRUE(fonts_->Glyph(U'\uFF5E', FontFace::Gothic).Found);
  EXPECT_TRUE(fonts_->Glyph(U' ', FontFace::Gothic).Found);
}

TEST_F(InstalledFonts, CharactersBeyondTheBitmapFacesComeFromTheFallback) {
  // A simplified Chinese character the Japanese faces lack.
  const platform::Glyph12& g = fonts_->Glyph(U'\u4eec', platform::FontFace::Gothic);
  if (!g.Found) GTEST_SKIP() << "no CJK fallback font installed";
  EXPECT_GT(InkColumns(g), 6);
}

TEST_F(InstalledFonts, WindowWithTextInBothFaces) {
  // The skin gets a plain pointer to the rasterizer, which the fixture owns and which outlives
  // this local object.
  SystemGraphic skin(fonts_.get(), nullptr);
  Sheet window(304, 112);
  window.Transparent = true;
  skin.ApplyPalette(window);
  skin.DrawWindow(window, 0, 0, 304, 112);
  skin.DrawCursor(window, RectXYWH(4, 6, 120, 16), 0);
  skin.DrawText(window, 8, 6, "Gothic: New Game \x82\xa0\x82\xa2\x8a\xbf\x8e\x9a\xb1\xb2 $A$B$c", 0);
  // The face is a state of the skin and holds for the draws that follow, so it is set back before
  // the remaining lines.
  skin.SetFont(true);
  skin.DrawText(window, 8, 22, "Mincho: Continue \x82\xa0\x82\xa2\x8a\xbf\x8e\x9a\xb1\xb2 $x$y", 0);
  skin.SetFont(false);
  skin.DrawText(window, 8, 38, "Disabled colour 3, then colour 2", 3);
  skin.DrawText(window, 8, 54, "\x81\x75\x83\x65\x83\x58\x83\x67\x81\x76\x82\xc5\x82\xb7\x81\x42", 2);
  skin.DrawText(window, 8, 70, "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1);
  skin.DrawText(window, 8, 86, "$A$B$C$D$E$F$G$H$I$J$K$L$M$N$O$P$Q$R$S$T$U$V$W$X", 0);
  ScreenBoard board(320, 240);
  board.FillRect({0, 0, 320, 240}, skin.BackgroundColor());
  // Placed at (8, 8), the 304 x 112 window ends at x 312 and y 120. That leaves 8 pixels to the
  // right edge of the board, and the items drawn from y 128 on stay clear of the window.
  board.Draw(8, 8, window.GetBounds(), window);
  skin.DrawTimer(board, 8, 128, 61 * 60 + 45);
  skin.DrawGauge(board, 120, 128, 0, 18);
  skin.DrawGauge(board, 120, 148, 1, 25);
  skin.DrawGauge(board, 120, 168, 2, 7);
  skin.DrawNumber(board, 200, 128, 4096);
  skin.DrawUpArrow(board, 160, 196);
  skin.DrawDownArrow(board, 160, 212);
  WriteBoardPngFile(std::string(VESKAN_TEST_BIN_DIR) + "/ui-window-text.png", board);
  // Text was drawn: the window holds more colours than its background and frame.
  int textPixels = 0;
  // Counts palette indices 32 to 111 in a 92 x 14 area over the start of the first text line. It
  // reads the window and not the board, so what is drawn on the board has no effect on the result.
  for (int y = 6; y < 20; ++y)
    for (int x = 8; x < 100; ++x) textPixels += window.Pixel(x, y) >= 32 && window.Pixel(x, y) < 112;
  EXPECT_GT(textPixels, 40);
}

}  // namespace
}  // namespace veskan
