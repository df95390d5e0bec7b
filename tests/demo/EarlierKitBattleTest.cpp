// A database of the kit's earlier kind (heroes without battle commands, no battle settings of
// its own), made from the demo's: the battle is won by decision presses alone, and the check
// says what kind of database it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "DemoFixture.h"
#include "data/TextForm.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// The demo's database text without what the earlier kit never wrote: the heroes' battle
// commands, places and battler animations, the battle settings, the battler animations and the
// terrain's battle settings (the whole terrain table here).
std::string EarlierKindText(const std::string& text) {
  const std::vector<std::string> blocks = {"battle = {", "battler_animations = {", "terrain = {"};
  const std::vector<std::string> fields = {
      "battle_commands = ", "battle_x = ", "battle_y = ", "battler_animation = "};
  std::istringstream in(text);
  std::ostringstream out;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (std::find(blocks.begin(), blocks.end(), line) != blocks.end()) inBlock = true;
    const bool dropped = inBlock || std::any_of(fields.begin(), fields.end(), [&](const std::string& f) {
                           return line.find(f) != std::string::npos;
                         });
    if (inBlock && line == "}") inBlock = false;
    // The earlier kit named its attack and defend commands in the vocabulary.
    if (line == "  menu_item = \"Items\"") out << "  command_104 = \"Attack\"\n  command_105 = \"Defend\"\n";
    if (!dropped) out << line << "\n";
  }
  return out.str();
}

fs::path EarlierKindGame() {
  const fs::path game = test::FreshFolder("earlier-kit") / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  const std::string text =
      EarlierKindText(test::ReadFileBytes(test::DemoSources() / "data" / "VESKAN.ldb.txt"));
  BuiltFile built = ParseText(text, "VESKAN.ldb.txt");
  std::ofstream(game / "VESKAN.ldb", std::ios::binary | std::ios::trunc) << built.Kind->Write(*built.Root);
  return game;
}

TEST(EarlierKitBattle, BattleIsWonByDecisionPressesAlone) {
  const fs::path game = EarlierKindGame();
  const fs::path dir = game.parent_path();
  {
    std::ofstream input(dir / "input.txt");
    for (int frame = 20; frame <= 4000; frame += 10) input << frame << " press decision\n";
  }
  const int status = test::Run(std::string(VESKAN_PLAYER) + " --headless --game " + Quoted(game) +
                               " --battle 1 --seed 1 --frames 4000 --input " + Quoted(dir / "input.txt") +
                               " --dump-state " + Quoted(dir / "state.json") + " 2>/dev/null");
  EXPECT_EQ(status, 0);
  const std::string state = test::ReadFileBytes(dir / "state.json");
  EXPECT_NE(state.find("\"outcome\":\"victory\""), std::string::npos) << state;

  const std::string check = dir / "check.txt";
  test::Run(std::string(VESKAN_TOOL) + " check " + Quoted(game) + " > " + Quoted(check) + " 2>/dev/null");
  EXPECT_NE(test::ReadFileBytes(check).find("earlier kind"), std::string::npos) << test::ReadFileBytes(check);
  // The demo as it is is of the later kind.
  test::Run(std::string(VESKAN_TOOL) + " check " + Quoted(test::BuiltDemo()) + " > " + Quoted(check) +
            " 2>/dev/null");
  EXPECT_EQ(test::ReadFileBytes(check).find("earlier kind"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
