// What the player says on stderr when all is well, and when files are missing: nothing at a
// plain start, one line for each missing resource.
#include <gtest/gtest.h>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(StartLog, APlainStartIsSilentAndVerboseSaysThePage) {
  const std::string args = "--headless --frames 30 --game " + Quoted(test::BuiltDemo());
  const test::PlayerRun plain = test::RunPlayerWith(args);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  const test::PlayerRun verbose = test::RunPlayerWith(args + " --verbose");
  EXPECT_EQ(Count(verbose.err, "text code page CP932"), 1u) << verbose.err;
}

TEST(StartLog, EachMissingResourceIsOneLine) {
  const fs::path dir = test::FreshFolder("missing-resources");
  fs::copy(test::BuiltDemo(), dir / "game", fs::copy_options::recursive);
  for (const char* gone : {"Title/Lantern.png", "Music/Title.mid", "Sound/Cursor.wav"})
    fs::remove(dir / "game" / gone);
  // The title's cursor moves, so that its sound is asked for (and again).
  std::ofstream(dir / "run.input") << "200 press down\n210 press up\n220 press down\n";
  const test::PlayerRun run = test::RunPlayerWith("--headless --frames 260 --game " + Quoted(dir / "game") +
                                                  " --input " + Quoted(dir / "run.input"));
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* name : {"Title/Lantern", "Music/Title", "Sound/Cursor"})
    EXPECT_EQ(Count(run.err, name), 1u) << name << "\n" << run.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
