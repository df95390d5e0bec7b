// The main menu on the demo, driven by keys: a potion heals the hero the chest stung, the
// buckler from the chest is equipped, Mira is made the leader, the game is saved from the menu
// and Quit returns to the title. Checked by the dumped state, by the save loading back, and by
// the frames the menu draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// The walk ends on the title; frames inside it at which each screen stands still.
constexpr int kWholeWalk = 1800;
constexpr int kAfterOrder = 1370, kAfterSave = 1560;
struct Screen {
  const char* name;
  int frame;
  bool still;  // false where something moves: the map's people, a blinking cursor or arrow
};
constexpr Screen kScreens[] = {
    {"map before the menu", 540, false},
    {"commands", 600, true},
    {"item list", 650, true},
    {"potion target", 720, true},
    {"gear", 960, true},
    {"gear candidates", 1020, true},
    {"order", 1200, false},
    {"order confirm", 1300, true},
    {"save list", 1480, false},
    {"end-game question", 1640, true},
};

struct MenuRun {
  std::string state;                  // the dump, without blanks
  std::map<int, std::string> hashes;  // frame -> hash of the screen board
};

// A copy of the demo of this process's own, so that the save it gets stays with the test.
fs::path DemoCopy(const std::string& name) {
  const fs::path dir = test::FreshFolder(name) / "game";
  fs::copy(test::BuiltDemo(), dir, fs::copy_options::recursive);
  return dir;
}

MenuRun RunPlayer(const fs::path& game, int frames, const std::string& options) {
  const fs::path work = game.parent_path();
  const fs::path dump = work / "state.json", hashes = work / "hashes.txt";
  fs::remove(dump);
  const std::string command = Quoted(VESKAN_PLAYER) + " --headless --frames " + std::to_string(frames) +
                              " --game " + Quoted(game) + " " + options + " --frame-hashes " +
                              Quoted(hashes) + " --dump-state " + Quoted(dump) + " > /dev/null 2>&1";
  EXPECT_EQ(test::Run(command), 0) << command;
  MenuRun run;
  run.state = test::ReadFileBytes(dump);
  // The dump may be pretty-printed or not.
  std::erase(run.state, ' ');
  std::erase(run.state, '\n');
  std::ifstream in(hashes);
  int frame = 0;
  std::string hash;
  while (in >> frame >> hash) run.hashes[frame] = hash;
  return run;
}

MenuRun RunMenuFlow(const fs::path& game, int frames) {
  const fs::path input = fs::path(VESKAN_SOURCE_DIR) / "tests/demo/menu-flow.input";
  return RunPlayer(game, frames, "--input " + Quoted(input));
}

// The part of a dump from `key` to the bracket that closes it.
std::string Section(const std::string& state, const std::string& key) {
  const size_t start = state.find("\"" + key + "\":");
  if (start == std::string::npos) return "";
  size_t i = state.find_first_of("[{", start);
  int depth = 0;
  for (size_t end = i; end < state.size(); ++end) {
    if (state[end] == '[' || state[end] == '{') ++depth;
    if ((state[end] == ']' || state[end] == '}') && --depth == 0) return state.substr(start, end + 1 - start);
  }
  return "";
}

TEST(DemoMenu, PotionGearAndOrderChangeTheParty) {
  const fs::path game = DemoCopy("menu-before-save");
  const std::string state = RunMenuFlow(game, kAfterOrder).state;
  fs::remove_all(game.parent_path());
  // Still in the menu, with the new order, Arlo healed to his maximum by one of three potions.
  EXPECT_NE(state.find("\"scene\":1,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"party\":[{\"id\":2,\"name\":\"Mira\""), std::string::npos) << state;
  EXPECT_NE(state.find("{\"id\":1,\"name\":\"Arlo\",\"level\":1,\"hp\":48,"), std::string::npos) << state;
  // The buckler left the inventory for Arlo's shield slot.
  EXPECT_NE(state.find("\"items\":{\"1\":2,\"3\":1,\"10\":1}"), std::string::npos) << state;
}

TEST(DemoMenu, SavedFromTheMenuTheGameLoadsAsItWas) {
  const fs::path game = DemoCopy("menu-save");
  const std::string saved = RunMenuFlow(game, kAfterSave).state;
  // The save screen handed the game back to the menu.
  EXPECT_NE(saved.find("\"scene\":1,"), std::string::npos) << saved;
  ASSERT_TRUE(fs::exists(game / "Save01.lsd"));
  EXPECT_FALSE(fs::exists(game / "Save02.lsd"));

  const std::string loaded = RunPlayer(game, 30, "--load-slot 1").state;
  fs::remove_all(game.parent_path());
  EXPECT_NE(loaded.find("\"scene\":0,"), std::string::npos) << "the loaded game is on the map: " << loaded;
  for (const char* key : {"party", "items", "switches", "variables"}) {
    EXPECT_FALSE(Section(saved, key).empty()) << key;
    EXPECT_EQ(Section(loaded, key), Section(saved, key)) << key;
  }
  for (const char* key : {"\"gold\":", "\"map\":", "\"party_x\":", "\"party_y\":"}) {
    const size_t a = saved.find(key), b = loaded.find(key);
    ASSERT_NE(a, std::string::npos) << key;
    ASSERT_NE(b, std::string::npos) << key;
    EXPECT_EQ(saved.substr(a, saved.find(',', a) - a), loaded.substr(b, loaded.find(',', b) - b));
  }
}

TEST(DemoMenu, QuitReturnsToTheTitle) {
  const fs::path game = DemoCopy("menu-quit");
  const MenuRun first = RunMenuFlow(game, kWholeWalk);
  EXPECT_NE(first.state.find("\"scene\":6,"), std::string::npos) << first.state;

  // Every screen of the walk looks different from the others, the map before the menu
  // included; and the same keys draw the same frames again.
  std::map<std::string, std::string> seen;
  for (const Screen& s : kScreens) {
    ASSERT_TRUE(first.hashes.count(s.frame)) << s.name;
    const std::string& hash = first.hashes.at(s.frame);
    EXPECT_TRUE(seen.emplace(hash, s.name).second) << s.name << " looks like " << seen[hash];
    // The menu's screens hold still while the keys rest; the map behind them would not.
    if (s.still) {
      EXPECT_EQ(first.hashes.at(s.frame - 1), hash) << s.name << " is still changing";
    }
  }
  // The save went into the game folder; without it the second walk starts as the first did.
  ASSERT_TRUE(fs::exists(game / "Save01.lsd"));
  fs::remove(game / "Save01.lsd");
  const MenuRun second = RunMenuFlow(game, kWholeWalk);
  fs::remove_all(game.parent_path());
  EXPECT_EQ(second.hashes.size(), first.hashes.size());
  int differing = 0;
  for (const auto& [frame, hash] : first.hashes)
    if (second.hashes.count(frame) == 0 || second.hashes.at(frame) != hash) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace veskan
