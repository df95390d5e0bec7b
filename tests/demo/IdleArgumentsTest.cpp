// Arguments that would do nothing are refused: a game folder that is not there, a request for a
// frame the run never reaches, and a broken data file is named in its error.
#include <gtest/gtest.h>

#include <fstream>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// Works through a table of command lines, one player run per row, all sharing one scratch folder.
// Four rows must end with status 2; the last is the counterpart that succeeds, so a player that
// refused everything would fail here too.
TEST(IdleArguments, AreRefusedAndSaySo) {
  const fs::path dir = test::FreshFolder("idle-arguments");
  // Shutdown from the title, at frame 244.
  std::ofstream(dir / "quit.input") << "200 press down\n210 press down\n220 press decision\n";
  // Both option strings start with a blank because the rows append them straight after other
  // arguments.
  const std::string demo = " --game " + Quoted(test::BuiltDemo());
  const std::string quit = " --input " + Quoted(dir / "quit.input");
  struct Case {
    std::string args;
    int status;
    // A fragment searched for anywhere in the run's error text, so a row may give just part of the
    // line.
    std::string message;
  } cases[] = {
      {Quoted(dir / "no-such-game"), 2, (dir / "no-such-game").string() + ": no such game folder"},
      {"--headless --frames 100 --save-at 200:3" + demo, 2,
       "option --save-at 200:3: frame 200 is past the last one (--frames 100)"},
      {"--headless --frames 100 --screenshot-at 101:x.png" + demo, 2, "frame 101 is past the last one"},
      {"--headless --frames 1000 --screenshot-at 900:" + Quoted(dir / "late.png") + " --save-at 950:4" +
           quit + demo,
       2,
       "the run ended at frame 244 and never reached --screenshot-at 900:" + (dir / "late.png").string() +
           ", --save-at 950:4"},
      {"--headless --frames 1000 --screenshot-at 240:" + Quoted(dir / "early.png") + quit + demo, 0, ""},
  };
  for (const Case& c : cases) {
    const test::PlayerRun run = test::RunPlayerWith(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
  }
  // The shot asked for at 900 lies beyond the end at 244 and must leave no file, while the one at
  // 240 falls four frames before it.
  EXPECT_FALSE(fs::exists(dir / "late.png"));
  EXPECT_TRUE(fs::exists(dir / "early.png"));
  fs::remove_all(dir);
}

// Plays on a copy of the demo, since saves land in the game folder. Frame 3 is within the 5 frames
// asked for, so the request can't be turned down as past the last one.
TEST(IdleArguments, ASaveFrameReachedInsideTheLoadsFadeIsAnErrorNotASilence) {
  const fs::path dir = test::FreshFolder("save-in-fade");
  const fs::path game = dir / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  const std::string demo = " --game " + Quoted(game);
  // Creates the slot 1 save that the second run loads, hence the ASSERT.
  ASSERT_EQ(test::RunPlayerWith("--headless --frames 320 --save-at 300:1" + demo).status, 0);
  // The load's fade holds the first frames, so the run ends before an update could save.
  const test::PlayerRun run =
      test::RunPlayerWith("--headless --frames 5 --load-slot 1 --save-at 3:15" + demo);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("--save-at 3:15: the run ended before an update at which the game could be saved"),
            std::string::npos)
      << run.err;
  // Slot 15 differs from the slot written above, so this file could come only from the second run.
  EXPECT_FALSE(fs::exists(game / "Save15.lsd"));
  fs::remove_all(dir);
}

TEST(IdleArguments, ABrokenDatabaseIsNamedInItsError) {
  const fs::path dir = test::FreshFolder("broken-database");
  fs::copy(test::BuiltDemo() / "VESKAN.lmt", dir / "VESKAN.lmt");
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // player starts.
  std::ofstream(dir / "VESKAN.ldb", std::ios::binary) << "\x0BNotAGameDb!";
  const test::PlayerRun run = test::RunPlayerWith("--headless --frames 5 --game " + Quoted(dir));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find((dir / "VESKAN.ldb").string() + ": Event script referenced"), std::string::npos)
      << run.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
