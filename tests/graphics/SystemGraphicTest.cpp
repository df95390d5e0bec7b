// The window skin's pieces, timer, gauges, numbers and battle cursors, and the fall-back to the
// built-in skin when a game's system graphic is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "graphics/SystemGraphicBuiltin.h"

namespace veskan {
namespace {

// Palette index k shows as red k (so the board's red field names the index that was drawn).
void GreyRamp(Sheet& sheet) {
  for (int k = 0; k < 32; ++k) sheet.SetPaletteEntry(k, static_cast<uint8_t>(k << 3), 0, 0);
  sheet.UpdateColorTable();
}
int IndexAt(const ScreenBoard& board, int x, int y) { return board.Pixel(x, y) >> 11; }

// A System image whose every 8 x 8 piece is one solid index: 1 + column + 20 * row (mod 250).
std::unique_ptr<SystemGraphic> PieceSkin() {
  auto g = std::make_unique<SystemGraphic>(nullptr, nullptr);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 160; ++x)
      g->SystemSheet.ScanLine(y)[x] = static_cast<uint8_t>(1 + x / 8 + 20 * (y / 8));
  return g;
}
int Piece(int px, int py) { return 1 + px / 8 + 20 * (py / 8); }

std::set<int> IndicesIn(Sheet& s) {
  std::set<int> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) out.insert(s.Pixel(x, y));
  return out;
}

TEST(SystemGraphic, WindowFramePiecesAndTheirEdges) {
  auto g = PieceSkin();
  {
    // Width 8: the four corners only, no edge piece.
    Sheet sheet(8, 24);
    g->DrawWindowFrame(sheet, 0, 0, 8, 24);
    EXPECT_EQ(sheet.Pixel(0, 0), Piece(56, 0));   // the right corner is drawn last
    EXPECT_EQ(sheet.Pixel(0, 8), Piece(56, 16));  // the right edge covers the left one
    EXPECT_EQ(sheet.Pixel(0, 16), Piece(56, 24));
    std::set<int> want = {Piece(56, 0), Piece(56, 16), Piece(56, 24)};
    EXPECT_EQ(IndicesIn(sheet), want);
  }
  {
    Sheet sheet(40, 32);
    g->DrawWindowFrame(sheet, 0, 0, 40, 32);
    EXPECT_EQ(sheet.Pixel(8, 0), Piece(48, 0));   // odd edge pieces come from x 48
    EXPECT_EQ(sheet.Pixel(16, 0), Piece(40, 0));  // even from x 40
    EXPECT_EQ(sheet.Pixel(24, 24), Piece(48, 24));
    EXPECT_EQ(sheet.Pixel(0, 16), Piece(32, 8));
    EXPECT_EQ(sheet.Pixel(39, 8), Piece(56, 16));
    EXPECT_EQ(sheet.Pixel(39, 31), Piece(56, 24));
    EXPECT_EQ(sheet.Pixel(16, 16), 0);  // the frame leaves the inside alone
  }
  {
    Sheet sheet(16, 16);
    g->DrawWindowFrame(sheet, 0, 0, 7, 16);  // too narrow: nothing
    EXPECT_EQ(IndicesIn(sheet), std::set<int>{0});
  }
}

TEST(SystemGraphic, WindowBackgroundStretchesOrTiles) {
  auto g = PieceSkin();
  Sheet sheet(64, 64);
  g->DrawWindowBackground(sheet, 0, 0, 64, 64);
  EXPECT_EQ(sheet.Pixel(63, 63), Piece(31, 31));
  EXPECT_EQ(sheet.Pixel(16, 16), Piece(8, 8));
  g->BackgroundTiled = true;
  g->DrawWindowBackground(sheet, 0, 0, 64, 64);
  EXPECT_EQ(sheet.Pixel(40, 40), Piece(8, 8));
}

TEST(SystemGraphic, CursorInteriorAndSidesNeedHeightAbove23) {
  auto g = PieceSkin();
  {
    Sheet sheet(48, 48);
    g->DrawCursor(sheet, RectXYWH(0, 0, 40, 23), 0);
    EXPECT_EQ(sheet.Pixel(8, 0), Piece(80, 0));  // top edge, frame 0 block at x 64
    EXPECT_EQ(sheet.Pixel(16, 8), 0);            // no interior
    EXPECT_EQ(sheet.Pixel(0, 8), 0);             // only the corners down the side
    EXPECT_EQ(sheet.Pixel(0, 15), Piece(64, 24));
  }
  {
    Sheet sheet(48, 48);
    g->DrawCursor(sheet, RectXYWH(0, 0, 40, 24), 1);
    EXPECT_EQ(sheet.Pixel(8, 8), Piece(96 + 16, 16));  // interior i = 1, j = 1
    EXPECT_EQ(sheet.Pixel(16, 8), Piece(96 + 8, 16));
    EXPECT_EQ(sheet.Pixel(0, 8), Piece(96, 16));
    EXPECT_EQ(sheet.Pixel(32, 8), Piece(96 + 24, 16));
  }
  {
    Sheet sheet(16, 16);
    g->DrawCursor(sheet, RectXYWH(0, 0, 7, 16), 0);
    EXPECT_EQ(IndicesIn(sheet), std::set<int>{0});
  }
}

// Digit cells of the System image hold index 10 + d, the colon 20.
std::unique_ptr<SystemGraphic> DigitSkin() {
  auto g = std::make_unique<SystemGraphic>(nullptr, nullptr);
  g->SystemSheet.Clear();
  g->SystemSheet.FillArea(RectXYWH(112, 32, 8, 16), 20);
  for (int d = 0; d < 10; ++d) {
    g->SystemSheet.FillArea(RectXYWH(32 + 8 * d, 32, 8, 16), static_cast<uint8_t>(10 + d));
    g->System2Sheet.FillArea(RectXYWH(8 * d, 80, 8, 16), static_cast<uint8_t>(10 + d));
  }
  GreyRamp(g->SystemSheet);
  GreyRamp(g->System2Sheet);
  return g;
}

std::string ReadDigits(const ScreenBoard& board, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    int k = IndexAt(board, 8 * i + 4, 8);
    s += k == 20 ? ':' : k >= 10 && k < 20 ? static_cast<char>('0' + k - 10) : ' ';
  }
  return s;
}

TEST(SystemGraphic, TimerShowsMinutesAndSecondsWithABlinkingColon) {
  struct Case {
    int32_t frames;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {3599 * 60 + 30, "59:59"},   {61, "00 01"}, {0, "00 00"}, {90, "00:01"},
      {100 * 3600 + 45, "100:00"}, {-5, "00 00"},
  };
  auto g = DigitSkin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    ScreenBoard board(64, 16);
    g->DrawTimer(board, 0, 0, c.frames);
    EXPECT_EQ(ReadDigits(board, static_cast<int>(c.shown.size())), c.shown);
  }
}

TEST(SystemGraphic, NumbersHaveNoMinusGlyph) {
  auto g = DigitSkin();
  ScreenBoard board(64, 16);
  g->DrawNumber(board, 0, 0, 907);
  EXPECT_EQ(ReadDigits(board, 3), "907");
  ScreenBoard negative(64, 16);
  g->DrawNumber(negative, 0, 0, -12);
  EXPECT_EQ(ReadDigits(negative, 3), " 12");
}

TEST(SystemGraphic, GaugeFillAtItsEdges) {
  SystemGraphic g(nullptr, nullptr);
  g.System2Sheet.Clear();
  for (int k = 0; k < 3; ++k) {
    int y = 16 * (k + 2);
    for (int piece = 0; piece < 5; ++piece)
      g.System2Sheet.FillArea(RectXYWH(16 * piece, y, 16, 16), static_cast<uint8_t>(1 + 5 * k + piece));
  }
  GreyRamp(g.System2Sheet);
  struct Case {
    int kind, fill;
    int at12, at24;  // indices drawn at x 12 and x 24 of the gauge
  };
  // Pieces of gauge k: 1 + 5k left cap, +1 body, +2 right cap, +3 partial, +4 full.
  const std::vector<Case> cases = {
      {0, 0, 2, 2}, {0, 13, 4, 2}, {0, 24, 4, 2}, {0, 25, 5, 5}, {1, 40, 10, 10}, {2, -3, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.fill);
    ScreenBoard board(80, 16);
    g.DrawGauge(board, 16, 0, c.kind, c.fill);
    EXPECT_EQ(IndexAt(board, 0, 8), 1 + 5 * c.kind);
    EXPECT_EQ(IndexAt(board, 16 + 12, 8), c.at12);
    EXPECT_EQ(IndexAt(board, 16 + 24, 8), c.at24);
    EXPECT_EQ(IndexAt(board, 16 + 25, 8), 3 + 5 * c.kind);  // a fill above 25 stays in the gauge
  }
  ScreenBoard board(80, 16);
  g.DrawGauge(board, 16, 0, 3, 10);  // no such gauge
  EXPECT_EQ(IndexAt(board, 0, 8), 0);
}

TEST(SystemGraphic, BattleCursorFramesCycle) {
  SystemGraphic g(nullptr, nullptr);
  g.System2Sheet.Clear();
  for (int f = 0; f < 3; ++f) {
    g.System2Sheet.FillArea(RectXYWH(16 * f, 0, 16, 16), static_cast<uint8_t>(1 + f));
    g.System2Sheet.FillArea(RectXYWH(16 * f, 16, 16, 16), static_cast<uint8_t>(5 + f));
  }
  GreyRamp(g.System2Sheet);
  const int counters[] = {0, 19, 20, 40, 60, 80};
  const int frames[] = {0, 0, 1, 2, 1, 0};
  for (int i = 0; i < 6; ++i) {
    ScreenBoard board(16, 16);
    g.DrawBattleCursorA(board, 0, 0, counters[i]);
    EXPECT_EQ(IndexAt(board, 8, 8), 1 + frames[i]) << counters[i];
    g.DrawBattleCursorB(board, 0, 0, counters[i]);
    EXPECT_EQ(IndexAt(board, 8, 8), 5 + frames[i]) << counters[i];
  }
}

class SkinFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("veskan-skin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "System");
    Log::SetQuiet(true);
    Log::ResetOnce();
  }
  void TearDown() override {
    Log::SetQuiet(false);
    Log::SetStrict(false);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(SkinFolder, GameSkinIsLoadedAndAMissingOneFallsBackToTheBuiltInSkin) {
  DecodedImage skin;
  skin.Width = 160;
  skin.Height = 80;
  skin.Pixels.assign(160 * 80, 3);
  skin.Pixels[32 * 160 + 0] = 9;
  skin.Palette[9] = {0x12, 0x34, 0x56, 0};
  WritePngFile((dir_ / "System" / "blue.png").string(), skin);
  ResourceLocator locator(dir_, {});
  SystemGraphic g(nullptr, &locator);
  g.Load("blue", "", "");
  EXPECT_FALSE(g.UsingBuiltinSkin());
  EXPECT_EQ(g.BackgroundColor(), 0x123456u);
  EXPECT_EQ(g.SystemSheet.Pixel(5, 5), 3);

  g.Load("nothere", "", "");
  EXPECT_TRUE(g.UsingBuiltinSkin());
  SystemGraphic builtin(nullptr, nullptr);
  EXPECT_EQ(g.BackgroundColor(), builtin.BackgroundColor());
  EXPECT_FALSE(g.HasScreenFrame());
  // The built-in skin has a shadow and readable text colours.
  EXPECT_NE(g.SystemSheet.Pixel(16, 32), 0);
  EXPECT_NE(g.SystemSheet.Pixel(2, 52), 0);

  Log::SetStrict(true);
  EXPECT_THROW(g.Load("nothere", "", ""), GameError);
}

}  // namespace
}  // namespace veskan
