// The title and game-over scenes driven end to end by scripted input: new game, continue with
// and without saves, quit, the logo, the hidden title, and game over back to the title.
#include <gtest/gtest.h>

#include <string>

#include "TitleHarness.h"
#include "base/Errors.h"
#include "graphics/PngWriter.h"

namespace veskan {
namespace {

using test::TitleRun;

// The logo takes about 110 frames after the 20 of the reset; the title is ready well before 260.
constexpr int kTitleReady = 260;
std::string At(int frame, const std::string& what) { return std::to_string(frame) + " press " + what + "\n"; }

TEST(TitleFlow, NewGameLeavesThroughAFadeAndStartsTheField) {
  TitleRun run("newgame", At(kTitleReady, "decision"), {"--frames", "460"});
  run.Run();
  EXPECT_EQ(run.Scene(), scField);
  EXPECT_EQ(run.newGames, 1);
  EXPECT_GT(run.field->updates, 0);
  EXPECT_FALSE(run.title->IsSetUp());
  EXPECT_FALSE(run.title->FirstEntry());
  EXPECT_NE(run.State().find("\"scene\":0"), std::string::npos) << run.State();
  // The start map is prepared as New Game is chosen, a whole fade and pause before it starts.
  EXPECT_GT(run.prepareFrame, 0u);
  EXPECT_GE(run.newGameFrame, run.prepareFrame + 60);
}

TEST(TitleFlow, ContinueNeedsASaveWithATimeStamp) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    bool continues;
  };
  const std::vector<Case> cases = {
      {"no-save", {}, false},
      {"stamp-zero", {{"Save03.lsd", test::SaveFileBytes(0)}}, false},
      {"garbage", {{"Save01.lsd", "not a save file"}}, false},
      {"saved", {{"Save07.lsd", test::SaveFileBytes(46022.75)}}, true},
      {"saved-lower-case", {{"save15.lsd", test::SaveFileBytes(1.5)}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run(std::string("continue-") + c.name,
                 At(kTitleReady, "down") + At(kTitleReady + 10, "decision"), {"--frames", "330"}, c.files);
    run.Run();
    EXPECT_EQ(run.title->AnySaveExists(), c.continues);
    EXPECT_EQ(run.Scene(), c.continues ? scSaveLoad : scTitle);
    EXPECT_EQ(run.loadScreens, c.continues ? 1 : 0);
    // Refused, the title stays up with the cursor where it was.
    if (!c.continues) {
      EXPECT_EQ(run.title->CommandWindow().CursorIndex(), 1);
    }
  }
}

TEST(TitleFlow, CancelledLoadScreenReturnsWithTheCursorOnContinue) {
  TitleRun run("load-cancel", At(kTitleReady, "down") + At(kTitleReady + 10, "decision"), {"--frames", "420"},
               {{"Save02.lsd", test::SaveFileBytes(3.0)}});
  int loadUpdates = 0;
  run.saveLoad->onUpdate = [&] {
    if (++loadUpdates == 5) run.form->Context().System->CurrentScene = scTitle;
  };
  run.Run();
  EXPECT_EQ(run.loadScreens, 1);
  EXPECT_EQ(loadUpdates, 5);
  EXPECT_EQ(run.Scene(), scTitle);
  EXPECT_TRUE(run.title->IsSetUp());
  EXPECT_FALSE(run.title->FirstEntry());
  EXPECT_EQ(run.title->CommandWindow().CursorIndex(), 1);
}

TEST(TitleFlow, GreyContinueRowShowsInTheFrameAndRunsRepeatExactly) {
  TitleRun first("grey-a", "", {"--frames", "250"});
  first.Run();
  TitleRun again("grey-b", "", {"--frames", "250"});
  again.Run();
  TitleRun saved("grey-c", "", {"--frames", "250"}, {{"Save01.lsd", test::SaveFileBytes(2.0)}});
  saved.Run();
  auto a = first.Hashes(), b = again.Hashes(), c = saved.Hashes();
  ASSERT_EQ(a.size(), 250u);
  EXPECT_EQ(a, b);
  // The logo is the same; the title differs only by the colour of the continue row.
  EXPECT_EQ(a[100], c[100]);
  EXPECT_NE(a[249], c[249]);
  EXPECT_NE(a[100], a[249]);
}

TEST(TitleFlow, QuitFadesOutAndEndsTheRun) {
  TitleRun run("quit", At(kTitleReady, "up") + At(kTitleReady + 10, "decision"), {"--frames", "600"});
  run.Run();
  EXPECT_LT(run.FramesRun(), 320u);
  EXPECT_EQ(run.Scene(), scTitle);
  EXPECT_EQ(run.newGames, 0);
}

TEST(TitleFlow, HoldingDecisionShortensTheLogo) {
  TitleRun plain("logo-plain", "", {"--frames", "250"});
  plain.Run();
  TitleRun held("logo-held", "40 hold decision 200\n", {"--frames", "250"});
  held.Run();
  // The held key cut the logo's 60-frame hold short: the screen went black again sooner, and the
  // key did not act on the title afterwards.
  auto a = plain.Hashes(), b = held.Hashes();
  const std::string black = a[1];
  auto logoEnd = [&](std::map<uint64_t, std::string>& h) {
    uint64_t f = 40;
    while (f < 250 && h[f] != black) ++f;
    return f;
  };
  EXPECT_EQ(a[40], b[40]);
  EXPECT_LT(logoEnd(b) + 30, logoEnd(a));
  EXPECT_EQ(held.Scene(), scTitle);
}

TEST(TitleFlow, TestPlayWithHiddenTitleSkipsLogoAndPicture) {
  TitleRun run("hidden", At(60, "decision"), {"TestPlay", "HideTitle", "Window", "--frames", "200"});
  run.Run();
  EXPECT_EQ(run.Scene(), scField);
  EXPECT_EQ(run.newGames, 1);
}

TEST(TitleFlow, GameOverReturnsToTheTitleOnDecisionOrCancel) {
  for (const char* key : {"decision", "cancel"}) {
    SCOPED_TRACE(key);
    TitleRun run(std::string("gameover-") + key, At(kTitleReady, "decision") + At(560, key),
                 {"--frames", "760"});
    int fieldUpdates = 0;
    run.field->onUpdate = [&] {
      if (++fieldUpdates == 10) run.form->Context().System->CurrentScene = scGameOver;
    };
    run.Run();
    EXPECT_EQ(run.newGames, 1);
    EXPECT_EQ(fieldUpdates, 10);
    EXPECT_EQ(run.Scene(), scTitle);
    EXPECT_TRUE(run.title->IsSetUp());
    EXPECT_TRUE(run.title->FirstEntry());
    EXPECT_FALSE(run.gameOver->IsSetUp());
  }
}

}  // namespace
}  // namespace veskan

namespace veskan {
namespace {

// Screenshots of the logo and of the title for a look (written to the build folder).
TEST(TitleLook, LogoAndTitleScreenshots) {
  const std::string out = VESKAN_TEST_BIN_DIR;
  // A title picture of sky bands, so that the window shows over a picture.
  DecodedImage sky;
  sky.Width = 320;
  sky.Height = 240;
  sky.Pixels.resize(320 * 240);
  for (int i = 0; i < 16; ++i)
    sky.Palette[i] = {static_cast<uint8_t>(40 + 8 * i), static_cast<uint8_t>(60 + 6 * i), 160, 0};
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) sky.Pixels[y * 320 + x] = static_cast<uint8_t>(y / 15);
  test::TitleRun run("look", "",
                     {"--frames", "250", "--screenshot-at", "90:" + out + "/ui-logo.png", "--screenshot-at",
                      "249:" + out + "/ui-title.png"},
                     {{"Title/sky.png", EncodePng(sky)}},
                     [](Database& db) { db.System.TitlePicture = "sky"; });
  run.Run();
  EXPECT_TRUE(std::filesystem::exists(out + "/ui-logo.png"));
  EXPECT_TRUE(std::filesystem::exists(out + "/ui-title.png"));
}

}  // namespace
}  // namespace veskan
