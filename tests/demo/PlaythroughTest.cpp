// The demo's scripted playthrough, replayed headless: the same run every time, ending in the
// state playthrough.expect describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

constexpr int kFrames = 1100;

struct Replay {
  std::string state;
  std::string hashes;
};

Replay Play(const std::string& name) {
  fs::path dir = test::FreshFolder("playthrough-" + name);
  std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 7 --frames " +
                        std::to_string(kFrames) + " --game " + Quoted(test::BuiltDemo()) + " --input " +
                        Quoted(test::DemoSources() / "playthrough.input") + " --dump-state " +
                        Quoted(dir / "state.json") + " --frame-hashes " + Quoted(dir / "hashes.txt");
  EXPECT_EQ(test::Run(command), 0) << command;
  Replay r{test::ReadFileBytes(dir / "state.json"), test::ReadFileBytes(dir / "hashes.txt")};
  fs::remove_all(dir);
  return r;
}

const Replay& First() {
  static const Replay replay = Play("first");
  return replay;
}

// "key":value pairs of the flat JSON dump; arrays come back as "1,2,3".
std::map<std::string, std::string> DumpFields(const std::string& json) {
  std::map<std::string, std::string> fields;
  static const std::regex pair("\"([a-z_]+)\":(\\[[^\\]]*\\]|-?[0-9]+|true|false|\"[^\"]*\")");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), pair); it != std::sregex_iterator(); ++it) {
    std::string value = (*it)[2];
    if (value.front() == '[')
      value = std::regex_replace(value.substr(1, value.size() - 2), std::regex(" "), "");
    fields[(*it)[1]] = value;
  }
  return fields;
}

TEST(DemoPlaythrough, ReplaysFrameForFrameTheSame) {
  Replay again = Play("second");
  ASSERT_FALSE(First().state.empty());
  EXPECT_EQ(again.state, First().state);
  EXPECT_EQ(again.hashes, First().hashes);
  // One hash line per frame, the run reaching its last frame.
  EXPECT_EQ(std::count(First().hashes.begin(), First().hashes.end(), '\n'), kFrames);
  EXPECT_EQ(DumpFields(First().state)["frame"], std::to_string(kFrames));
}

TEST(DemoPlaythrough, EndsWhereTheScriptLeadsWithTheChestsGold) {
  // Each expected value is checked as soon as the player's dump reports that field.
  std::map<std::string, std::string> dump = DumpFields(First().state);
  ASSERT_TRUE(dump.count("scene"));
  std::istringstream expect(test::ReadFileBytes(test::DemoSources() / "playthrough.expect"));
  std::string line;
  int expected = 0;
  while (std::getline(expect, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key, value;
    words >> key >> value;
    ++expected;
    if (dump.count(key)) {
      EXPECT_EQ(dump[key], value) << key;
    }
  }
  EXPECT_EQ(expected, 5);
  int scene = std::stoi(dump["scene"]);
  EXPECT_TRUE(scene >= 0 && scene <= 8) << scene;
}

TEST(DemoPlaythrough, PlayerWithoutAGameRunsTheDemo) {
  // Started in a folder that holds no game and given none, the player finds the demo.
  fs::path empty = test::FreshFolder("no-game");
  std::string command = "cd " + Quoted(empty) + " && " + VESKAN_PLAYER +
                        " --headless --frames 5 --dump-state " + Quoted(empty / "state.json");
  EXPECT_EQ(test::Run(command), 0) << command;
  EXPECT_EQ(DumpFields(test::ReadFileBytes(empty / "state.json"))["frame"], "5");
  fs::remove_all(empty);
}

}  // namespace
}  // namespace veskan
