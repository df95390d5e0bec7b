// A game folder copied from Windows names its files and folders in any letter case: it plays
// exactly like the original.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <vector>

#include "demo/DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// "ChipSet" -> "cHIPsET": every letter in the other case.
std::string FlipCase(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  return out;
}

void FlipNamesBelow(const fs::path& dir) {
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e.path());
  for (const fs::path& p : entries) {
    if (fs::is_directory(p)) FlipNamesBelow(p);
    fs::rename(p, p.parent_path() / FlipCase(p.filename().string()));
  }
}

std::string PlayHashes(const fs::path& game, const fs::path& out) {
  fs::path script = out / "new-game.input";
  std::ofstream(script) << "300 press decision\n";
  std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 3 --frames 520 --game " +
                        test::Quoted(game) + " --input " + test::Quoted(script) + " --frame-hashes " +
                        test::Quoted(out / "hashes.txt") + " 2>/dev/null";
  EXPECT_EQ(test::Run(command), 0) << command;
  return test::ReadFileBytes(out / "hashes.txt");
}

TEST(WindowsNamedGame, PlaysTheSameWithEveryNameInTheOtherCase) {
  fs::path root = test::FreshFolder("flipped-names");
  fs::path flipped = root / "game";
  fs::copy(test::BuiltDemo(), flipped, fs::copy_options::recursive);
  for (const char* buildFile : {"CMakeFiles", "cmake_install.cmake"}) fs::remove_all(flipped / buildFile);
  FlipNamesBelow(flipped);
  ASSERT_TRUE(fs::exists(flipped / "veskan.LDB"));
  ASSERT_TRUE(fs::exists(flipped / "cHIPsET"));

  fs::create_directories(root / "a");
  fs::create_directories(root / "b");
  std::string original = PlayHashes(test::BuiltDemo(), root / "a");
  std::string renamed = PlayHashes(flipped, root / "b");
  EXPECT_FALSE(original.empty());
  // Title, logo, window skin, the new game's map and its tileset all came from the renamed files.
  EXPECT_EQ(original, renamed);
  fs::remove_all(root);
}

}  // namespace
}  // namespace veskan
