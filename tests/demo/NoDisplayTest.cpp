// A player started for a window where there is no display says so and how to play headless,
// rather than running a game nobody can see.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DemoFixture.h"

namespace veskan {
namespace {

TEST(NoDisplay, IsRefusedWithTheHeadlessWayOut) {
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name)) {
      saved.emplace_back(name, value);
      unsetenv(name);
    }
  const test::PlayerRun run =
      test::RunPlayerWith("--window --frames 30 --game " + test::Quoted(test::BuiltDemo()));
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("veskan: no display found"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace veskan
