// Teleport and escape from the menu on a game folder made from the demo: the feather carries the
// party to the chosen target and is spent, cancelling its list spends nothing; the smoke ball
// takes the party to the escape point and is spent instead of any SP.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MenuGameFolder.h"
#include "demo/DemoFixture.h"

namespace veskan::test {
namespace {

namespace fs = std::filesystem;

// New game, the menu, its items, the second item (the feather or the smoke ball); then, in the
// teleport list, `last` on the second target. The dump at `frames`, without blanks.
std::string UseSecondItem(const std::string& name, int item, const std::string& last, int frames) {
  const fs::path dir = FreshFolder(name);
  const fs::path game = MakeGame(dir, {1, item});
  const fs::path input = dir / "menu.input", dump = dir / "state.json";
  std::ofstream(input) << "300 press decision\n560 press cancel\n620 press decision\n680 press right\n"
                          "690 press decision\n760 press right\n770 press "
                       << last << "\n";
  const std::string command = Quoted(VESKAN_PLAYER) + " --headless --game " + Quoted(game) + " --input " +
                              Quoted(input) + " --frames " + std::to_string(frames) + " --dump-state " +
                              Quoted(dump) + " > /dev/null 2>&1";
  EXPECT_EQ(Run(command), 0) << command;
  std::string state = ReadFileBytes(dump);
  fs::remove_all(dir);
  std::erase(state, ' ');
  std::erase(state, '\n');
  return state;
}

TEST(MenuTeleport, FeatherCarriesThePartyToTheChosenTargetAndIsSpent) {
  const std::string state = UseSecondItem("menu-teleport", kFeather, "decision", 900);
  EXPECT_NE(state.find("\"scene\":0,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"map\":3,\"party_x\":10,\"party_y\":9,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"items\":{\"1\":3,\"10\":2}"), std::string::npos) << state;
}

TEST(MenuTeleport, CancelReturnsToTheItemsAndSpendsNothing) {
  const std::string state = UseSecondItem("menu-teleport-cancel", kFeather, "cancel", 840);
  EXPECT_NE(state.find("\"scene\":1,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"map\":1,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"items\":{\"1\":3,\"10\":3}"), std::string::npos) << state;
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

TEST(MenuEscape, SmokeBallTakesThePartyToTheEscapePointAndIsSpentNotSp) {
  const std::string state = UseSecondItem("menu-escape", kSmokeBall, "decision", 900);
  EXPECT_NE(state.find("\"scene\":0,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"map\":2,\"party_x\":9,\"party_y\":8,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"items\":{\"1\":3,\"41\":2}"), std::string::npos) << state;
  EXPECT_NE(state.find("\"party\":[{\"id\":1,\"name\":\"Arlo\",\"level\":1,\"hp\":48,\"sp\":6},{\"id\":2,"
                       "\"name\":\"Mira\",\"level\":1,\"hp\":32,\"sp\":24},{\"id\":3,\"name\":\"Tamsin\","
                       "\"level\":1,\"hp\":40,\"sp\":12}]"),
            std::string::npos)
      << state;
}

}  // namespace
}  // namespace veskan::test
