#pragma once
// Copies of the built demo with their database text edited and built again, and the player run
// on them, for tests of one rule each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "DemoFixture.h"

namespace veskan::test {

inline void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The demo with its database text changed by `edit`.
inline std::filesystem::path EditedDemo(const std::string& name,
                                        const std::function<void(std::string&)>& edit) {
  const std::filesystem::path dir = FreshFolder(name + "-game");
  std::filesystem::copy(BuiltDemo(), dir, std::filesystem::copy_options::recursive);
  std::string text = ReadFileBytes(DemoSources() / "data/VESKAN.ldb.txt");
  edit(text);
  std::ofstream(dir / "ldb.txt") << text;
  const std::string build = std::string(VESKAN_TOOL) + " build " + Quoted(dir / "ldb.txt") + " -o " +
                            Quoted(dir / "VESKAN.ldb") + " >/dev/null 2>&1";
  EXPECT_EQ(Run(build), 0) << build;
  return dir;
}

// The player's state dump after a headless run of `game` with these options and input lines.
inline std::string PlayedState(const std::filesystem::path& game, const std::string& options,
                               const std::string& input) {
  const std::filesystem::path dir = FreshFolder("played");
  std::ofstream(dir / "input.txt") << input;
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --game " + Quoted(game) + " " +
                              options + " --input " + Quoted(dir / "input.txt") + " --dump-state " +
                              Quoted(dir / "state.json") + " 2>/dev/null";
  EXPECT_EQ(Run(command), 0) << command;
  std::string state = ReadFileBytes(dir / "state.json");
  std::filesystem::remove_all(dir);
  return state;
}

// The number after `"key":` at the first place after `from` in the JSON text; -1 when absent.
inline int NumberAfter(const std::string& json, const std::string& from, const std::string& key) {
  const size_t start = json.find(from);
  if (start == std::string::npos) return -1;
  const size_t at = json.find("\"" + key + "\":", start);
  if (at == std::string::npos) return -1;
  return std::atoi(json.c_str() + at + key.size() + 3);
}

}  // namespace veskan::test
