// A run that ends with an error after the game has started still writes --dump-state, with the
// message under "error"; a run that ends well has no such key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../demo/DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

TEST(ErrorStateDump, IsWrittenWithTheMessageWhenTheRunEndsWithAnError) {
  const fs::path dir = test::FreshFolder("error-dump");
  fs::copy(test::BuiltDemo(), dir, fs::copy_options::recursive);
  std::ofstream(dir / "Save03.lsd") << "not a save";
  struct Case {
    const char* name;
    std::string args;
    int status;
    const char* error;  // nullptr: no "error" key
  } cases[] = {
      {"a save that does not load", "--load-slot 3", 1, "Save03.lsd: not a save file"},
      {"a clean end", "", 0, nullptr},
  };
  for (const Case& c : cases) {
    const fs::path dump = dir / "state.json";
    fs::remove(dump);
    const test::PlayerRun run = test::RunPlayerWith("--headless --frames 60 --game " + test::Quoted(dir) +
                                                    " " + c.args + " --dump-state " + test::Quoted(dump));
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    const std::string state = test::ReadFileBytes(dump);
    ASSERT_FALSE(state.empty()) << c.name;
    EXPECT_NE(state.find("\"frame_count\":"), std::string::npos) << c.name;
    const size_t key = state.find("\"error\":\"");
    if (!c.error) {
      EXPECT_EQ(key, std::string::npos) << c.name;
      continue;
    }
    ASSERT_NE(key, std::string::npos) << c.name << ": " << state.substr(0, 200);
    EXPECT_NE(state.find(c.error, key), std::string::npos) << c.name << ": " << state.substr(key, 200);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
