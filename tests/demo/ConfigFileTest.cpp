// A hand-written config.ini in the real player: the README's own example starts the game, and
// the settings screen writes back only the value it changed.
#include <gtest/gtest.h>

#include <fstream>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// The indented lines of the README's "### Settings" section, as a user would copy them.
std::string ReadmeExample() {
  std::ifstream in(fs::path(VESKAN_SOURCE_DIR) / "README.md");
  std::string line, text;
  bool inside = false;
  while (std::getline(in, line)) {
    // Each line starting with "#" decides anew, so the next heading of whatever level ends the
    // section. The example's own lines are indented and can't match here.
    if (line.rfind("#", 0) == 0) inside = line == "### Settings";
    // Only the four-space indent is cut off; what follows, comments after values included, reaches
    // the player as written.
    if (inside && line.rfind("    ", 0) == 0) text += line.substr(4) + "\n";
  }
  return text;
}

// Leaves `dir` in place after the run, because a caller may still read the config file back;
// removing it is the caller's job.
test::PlayerRun Play(const fs::path& dir, const std::string& config, const std::string& args) {
  fs::create_directories(dir / "cfg" / "veskan");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // player starts.
  std::ofstream(dir / "cfg" / "veskan" / "config.ini", std::ios::binary) << config;
  // The player inherits this variable from the test process, so it must be set before the run; it
  // is unset afterwards so that later runs don't get this folder.
  setenv("XDG_CONFIG_HOME", (dir / "cfg").c_str(), 1);
  test::PlayerRun run =
      test::RunPlayerWith("--headless --frames 200 --game " + Quoted(test::BuiltDemo()) + " " + args);
  unsetenv("XDG_CONFIG_HOME");
  return run;
}

TEST(ConfigFile, TheReadmesExampleStartsTheGame) {
  const fs::path dir = test::FreshFolder("config-readme");
  const std::string example = ReadmeExample();
  // A missing README or a renamed heading gives an empty text, which would otherwise start the
  // game and prove nothing.
  ASSERT_NE(example.find("; the window's zoom"), std::string::npos)
      << "the example has comments after values";
  const test::PlayerRun run = Play(dir, example, "");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("expected"), std::string::npos) << run.err;
  fs::remove_all(dir);
}

TEST(ConfigFile, EveryBadValueIsAWarningWithItsLineAndTheGameStarts) {
  const fs::path dir = test::FreshFolder("config-bad-values");
  const test::PlayerRun run = Play(dir,
                                   "[paths]\npackage = /no/such/package\n"
                                   "[video]\nzoom = 9\nvsync = maybe\nfast_forward = 99\n"
                                   "[audio]\nmusic_volume = loud\n"
                                   "[keys]\ndecision = qq\nfast_forward_toggle = f9\n"
                                   "[text]\nencoding = no-such-page\n",
                                   "");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string file = (dir / "cfg" / "veskan" / "config.ini").string();
  for (const std::string& said :
       {file + ":2 [paths]) is not a folder", file + ":4: [video] zoom", file + ":5: [video] vsync",
        file + ":6: [video] fast_forward", file + ":8: [audio] music_volume", file + ":10: [keys] decision",
        file + ":11: [keys] key \"f9\" is bound to both fast_forward_toggle and test play's debug screen",
        file + ":13: [text] encoding: unknown text encoding \"no-such-page\""})
    EXPECT_NE(run.err.find(said), std::string::npos) << said << "\n" << run.err;
  fs::remove_all(dir);
}

TEST(ConfigFile, TheSettingsScreenChangesOnlyTheValueThatChanged) {
  const fs::path dir = test::FreshFolder("config-comments");
  // CRLF endings, uneven spacing, "yes" and both comment signs are there so that any reformatting
  // on saving shows up.
  const std::string original =
      "; hand-written\r\n"
      "[video]\r\n"
      "fullscreen = yes          ; spelled my way\r\n"
      "zoom = 2   ; the window's zoom\r\n"
      "\r\n"
      "[keys]\r\n"
      "decision = space, z   # mine\r\n";
  // All four presses must fall within the 200 frames that Play runs.
  std::ofstream(dir / "zoom.input")
      << "100 press settings\n104 press down\n108 press right\n112 press cancel\n";
  const test::PlayerRun run = Play(dir, original, "--input " + Quoted(dir / "zoom.input"));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string expect = original;
  // The 8 is the length of "zoom = 2"; the comment behind it must survive.
  expect.replace(expect.find("zoom = 2"), 8, "zoom = 3");
  EXPECT_EQ(test::ReadFileBytes(dir / "cfg" / "veskan" / "config.ini"), expect);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
