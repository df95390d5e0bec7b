// Random input plays on: by default it never ends its run by a menu choice (the title's
// shutdown, the end game's return to the title), so that a soak runs all its frames;
// --random-input-may-quit lets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../demo/DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// The last frame the run got to.
int LastFrame(const fs::path& dir, uint32_t seed, const std::string& extra) {
  const fs::path dump = dir / "state.json";
  fs::remove(dump);
  const test::PlayerRun run = test::RunPlayerWith(
      "--headless --frames 3000 --game " + test::Quoted(test::BuiltDemo()) + " --random-input " +
      std::to_string(seed) + " " + extra + " --dump-state " + test::Quoted(dump));
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string state = test::ReadFileBytes(dump);
  const size_t at = state.find("\"frame\":");
  return at == std::string::npos ? -1 : std::stoi(state.substr(at + 8));
}

TEST(RandomSoak, RunsEveryFrameUnlessAllowedToQuit) {
  const fs::path dir = test::FreshFolder("random-soak");
  // Seeds whose random presses choose the title's shutdown within the run when they may.
  int quitEarly = 0;
  for (uint32_t seed : {3u, 6u, 10u}) {
    EXPECT_EQ(LastFrame(dir, seed, ""), 3000) << "seed " << seed;
    if (LastFrame(dir, seed, "--random-input-may-quit") < 3000) ++quitEarly;
  }
  EXPECT_GT(quitEarly, 0) << "--random-input-may-quit lets the menus end the run";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
