// The large-game generator: a copy of the demo grown to the size asked for, which the player
// starts and plays like the demo.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Errors.h"
#include "data/BigGame.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, so a missing file shows up in the caller's
// checks and not as an exception here.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BigGame, GrowsTheDemoToTheAskedSizeAndThePlayerStartsIt) {
  // The process id keeps runs side by side apart. Leftovers are removed first because the
  // generator refuses a folder that exists.
  const fs::path dir = fs::temp_directory_path() / ("veskan-big-game-" + std::to_string(getpid()));
  fs::remove_all(dir);
  BigGameOptions options;
  options.DatabaseBytes = 300 * 1024;
  options.Maps = 40;
  WriteBigGame((fs::path(VESKAN_TEST_BIN_DIR) / "demo").string(), dir.string(), options);

  const std::string bytes = ReadAll(dir / kDatabaseFileName);
  // The size asked for is a lower bound, not an exact size.
  EXPECT_GE(bytes.size(), options.DatabaseBytes);
  Database db;
  db.Parse(bytes, kDatabaseFileName);
  EXPECT_GT(db.CommonEvents.Count(), 50);
  MapTree tree;
  tree.ReadFile(ReadAll(dir / "VESKAN.lmt"), "VESKAN.lmt");
  // Each id from 1 to 40 needs both a tree entry and a map file that loads.
  for (int32_t id = 1; id <= options.Maps; ++id) {
    EXPECT_TRUE(tree.FindById(id)) << id;
    MapRecord map;
    EXPECT_NO_THROW(map.LoadFromFile((dir / MapFileName(id)).string())) << id;
  }
  EXPECT_THROW(WriteBigGame((fs::path(VESKAN_TEST_BIN_DIR) / "demo").string(), dir.string(), options),
               GameError)
      << "an existing folder is written over";

  // Map 37 is one of the 40 generated maps. The quotes keep a folder path with spaces in one
  // argument.
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --frames 30 --start-map 37 --game '" +
                              dir.string() + "' --dump-state '" + (dir / "state.json").string() +
                              "' 2>/dev/null";
  const int status = std::system(command.c_str());
  // -1 means no process could be started, and WIFEXITED rules out death by a signal, after which
  // WEXITSTATUS would mean nothing.
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  EXPECT_NE(ReadAll(dir / "state.json").find("\"map\":37"), std::string::npos) << ReadAll(dir / "state.json");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
