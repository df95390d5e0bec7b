#pragma once
// A game folder for the menu's end-to-end tests: the demo as the build made it, with its
// database and first map rebuilt from their text form with thirty more items, whose names are
// too long for a list column, a smoke ball that makes the party escape, and an event that gives
// the party items, two teleport targets and an escape point when the game starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/DemoFixture.h"

namespace veskan::test {

constexpr int kFirstLongItem = 11, kLastLongItem = 40;
// The demo's feather: a teleport skill as an item; the smoke ball: an escape skill as an item.
constexpr int kFeather = 10, kSmokeBall = 41;

inline std::string FileText(const std::filesystem::path& path) { return ReadFileBytes(path); }

// Items after the demo's own, with names that cannot fit their column.
inline std::string LongItems() {
  std::string text =
      "  item " + std::to_string(kSmokeBall) +
      " {\n    name = \"Smoke Ball\"\n    description = \"Back to the way out.\"\n    type = [9]\n"
      "    skill = 5\n  }\n";
  for (int id = kFirstLongItem; id <= kLastLongItem; ++id)
    text += "  item " + std::to_string(id) + " {\n    name = \"Everburning Lanterns Wick No. " +
            std::to_string(id) +
            "\"\n    description = \"A wick that never burns down.\"\n    type = [0]\n  }\n";
  return text;
}

// An event that runs once when the game starts: three of each listed item, the meadow and the
// bridge as teleport targets, and the meadow as the escape point.
inline std::string StockerEvent(const std::vector<int>& items) {
  std::string commands;
  for (int id : items) commands += "            10320 @0 \"\" 0 0 " + std::to_string(id) + " 0 3\n";
  commands += "            11810 @0 \"\" 0 2 9 8 0 0\n            11810 @0 \"\" 0 3 10 9 0 0\n";
  // The town forbids escaping; the stocker allows it.
  commands += "            11830 @0 \"\" 2 9 8 0 0\n            11840 @0 \"\" 1\n";
  return "    item 90 {\n      name = \"Stocker\"\n      pages = {\n        item 1 {\n          trigger = "
         "[3]\n"
         "          command_data = events {\n" +
         commands +
         "            12320 @0 \"\"\n            0 @0 \"\"\n          }\n        }\n      }\n    }\n";
}

inline std::string InsertAfter(std::string text, const std::string& marker, const std::string& insert) {
  const size_t at = text.find(marker);
  EXPECT_NE(at, std::string::npos) << marker;
  if (at != std::string::npos) text.insert(at + marker.size(), insert);
  return text;
}

inline std::string InsertBeforeClose(std::string text, const std::string& block, const std::string& insert) {
  const size_t start = text.find(block);
  const size_t close = start == std::string::npos ? start : text.find("\n}\n", start);
  EXPECT_NE(close, std::string::npos) << block;
  if (close != std::string::npos) text.insert(close + 1, insert);
  return text;
}

// The demo, its database and first map rebuilt from text with the stocker and the long items.
inline std::filesystem::path MakeGame(const std::filesystem::path& dir, const std::vector<int>& items) {
  const std::filesystem::path game = dir / "game";
  std::filesystem::create_directories(dir);
  std::filesystem::copy(BuiltDemo(), game, std::filesystem::copy_options::recursive);
  const std::filesystem::path sources = DemoSources() / "data";
  std::string database = InsertBeforeClose(FileText(sources / "VESKAN.ldb.txt"), "\nitems = {", LongItems());
  database = InsertBeforeClose(database, "\nskills = {",
                               "  item 5 {\n    name = \"Flee\"\n    type = [2]\n    sp_cost = 4\n  }\n");
  const std::string map =
      InsertAfter(FileText(sources / "Map0001.lmu.txt"), "  events = {\n", StockerEvent(items));
  std::ofstream(dir / "VESKAN.ldb.txt") << database;
  std::ofstream(dir / "Map0001.lmu.txt") << map;
  for (const char* name : {"VESKAN.ldb", "Map0001.lmu"}) {
    const std::string command = Quoted(VESKAN_TOOL) + " build " + Quoted(dir / (std::string(name) + ".txt")) +
                                " -o " + Quoted(game / name) + " > /dev/null 2>&1";
    EXPECT_EQ(Run(command), 0) << command;
  }
  return game;
}

}  // namespace veskan::test
