// What the player says when it is given something wrong: one clear line, before the game
// starts where it can be, and the exit status of a usage error.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "demo/DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

using test::PlayerRun;

// Every run here is headless.
PlayerRun RunPlayerWith(const std::string& args) { return test::RunPlayerWith("--headless " + args); }

// Each case is a separate player process that must exit with status 2. The expected text is
// searched for within stderr, so other output around it does no harm. The first four cases give
// the whole line with its newline, while the unwritable audio path only has to be named, whatever
// the wording.
TEST(PlayerMessages, WrongOptionsAreRefusedBeforeTheFirstFrame) {
  const fs::path root = test::FreshFolder("player-messages");
  const std::string game = " --game " + test::Quoted(test::BuiltDemo());
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      // --frames 1: refused before the title's first frame, not when the map would load.
      {"--frames 1 --start-map 99" + game, "veskan: --start-map 99: the game's map tree has no map 99\n"},
      {"--frames 1 --start-map -3" + game, "veskan: --start-map -3: map ids start at 1\n"},
      {"--frames 1 --input " + test::Quoted(root) + game,
       "veskan: " + root.string() + ": is a folder, not an input script\n"},
      {"--frames 1 --input " + test::Quoted(root / "none.input") + game,
       "veskan: " + (root / "none.input").string() + ": no such file (the input script)\n"},
      {"--frames 1 --audio-out " + test::Quoted(root / "no" / "such" / "x.wav") + game,
       (root / "no" / "such" / "x.wav").string()},
  };
  for (const Case& c : cases) {
    const PlayerRun run = RunPlayerWith(c.args);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    // A mention of a map file would mean that the run had got as far as loading maps before it
    // refused the option.
    EXPECT_EQ(run.err.find("Map-"), std::string::npos) << run.err;
  }
}

TEST(PlayerMessages, AMissingResourceIsReportedOnce) {
  const fs::path root = test::FreshFolder("player-missing-skin");
  const fs::path game = root / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  // Taken out of a copy, so the built demo stays whole for the other tests.
  fs::remove_all(game / "System");
  // Forty frames give a message repeated per draw the chance to show up more than once, and the
  // run must still end normally.
  const PlayerRun run = RunPlayerWith("--frames 40 --game " + test::Quoted(game));
  EXPECT_EQ(run.status, 0) << run.err;
  size_t lines = 0;
  // Walks stderr line by line: from is the start of a line and at its newline. For "a\nSystem\n"
  // the pairs are 0 and 1, then 2 and 8, which counts one line. The step must move from before it
  // searches again, or the same newline would be found forever.
  for (size_t at = run.err.find("\n"), from = 0; at != std::string::npos; from = at + 1, at = run.err.find("\n", from))
    lines += run.err.substr(from, at - from).find("System") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1u) << run.err;
}

TEST(PlayerMessages, AnEmptyDataFileSaysSo) {
  const fs::path root = test::FreshFolder("player-empty-data");
  const fs::path game = root / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  // Truncating keeps the file in place with zero bytes, so the complaint has to be about its
  // content and not about a missing file.
  std::ofstream(game / "VESKAN.ldb", std::ios::trunc).close();
  const PlayerRun run = RunPlayerWith("--frames 1 --game " + test::Quoted(game));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find((game / "VESKAN.ldb").string() + ": the file is empty"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace veskan
