// A session recorded with --record-input replays, through --input, to the same frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo/DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// Seed, frame count and game are fixed here, so two calls differ only in the input script, the
// output file and the extra options.
std::string Play(const fs::path& out, const std::string& input, const std::string& extra) {
  std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 5 --frames 700 --game " +
                        test::Quoted(test::BuiltDemo()) + " --input " + test::Quoted(input) + " --frame-hashes " +
                        test::Quoted(out) + " " + extra + " 2>/dev/null";
  EXPECT_EQ(test::Run(command), 0) << command;
  return test::ReadFileBytes(out);
}

TEST(RecordInput, ARecordedSessionReplaysToTheSameFrames) {
  fs::path dir = test::FreshFolder("record-input");
  fs::path script = dir / "walk.input";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the player opens it. The last press, at frame 480, leaves 220 frames in which its
  // effects can show.
  std::ofstream(script) << "300 press decision\n420 hold right 30\n470 hold down 12\n480 press shift\n";
  fs::path recorded = dir / "recorded.input";
  std::string first = Play(dir / "a.txt", script.string(), "--record-input " + test::Quoted(recorded));
  std::string again = Play(dir / "b.txt", recorded.string(), "");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  std::string text = test::ReadFileBytes(recorded);
  // A hold has to come back as one line with its length, in the form the script used.
  EXPECT_NE(text.find("420 hold right 30"), std::string::npos) << text;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
