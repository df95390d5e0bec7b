// The event trace counts frames as every other option does, from the program's start: the
// chest the playthrough opens with its press at frame 480 is traced at frame 480, not at the
// game's own count since New Game.
#include <gtest/gtest.h>

#include <fstream>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

TEST(TraceFrames, AreTheProgramsFrames) {
  const fs::path dir = test::FreshFolder("trace-frames");
  const test::PlayerRun run = test::RunPlayerWith(
      "--headless --frames 500 --game " + Quoted(test::BuiltDemo()) + " --input " +
      Quoted(test::DemoSources() / "playthrough.input") + " --trace-events " + Quoted(dir / "trace.txt"));
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream trace(dir / "trace.txt");
  std::string first;
  ASSERT_TRUE(std::getline(trace, first));
  EXPECT_EQ(first.substr(0, first.find(' ')), "480") << first;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
