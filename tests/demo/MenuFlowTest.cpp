// The main menu on the demo, driven by keys: a potion heals the hero the chest stung, the
// buckler from the chest is equipped, Mira is made the leader, and Quit returns to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoFixture.h"

namespace veskan {
namespace {

using test::Quoted;

std::string RunMenuFlow(const std::string& name, int frames) {
  const auto dir = test::FreshFolder(name);
  const auto dump = dir / "state.json";
  const std::string command = Quoted(VESKAN_PLAYER) +
                              " --headless --frames " + std::to_string(frames) + " --game " +
                              Quoted(test::BuiltDemo()) + " --input " +
                              Quoted(std::filesystem::path(VESKAN_SOURCE_DIR) / "tests/demo/menu-flow.input") +
                              " --dump-state " + Quoted(dump) + " > /dev/null 2>&1";
  EXPECT_EQ(test::Run(command), 0) << command;
  std::string state = test::ReadFileBytes(dump);
  std::filesystem::remove_all(dir);
  // The dump may be pretty-printed or not.
  std::erase(state, ' ');
  std::erase(state, '\n');
  return state;
}

TEST(DemoMenu, PotionGearAndOrderChangeTheParty) {
  const std::string state = RunMenuFlow("menu-before-quit", 1370);
  // Still in the menu, with the new order, Arlo healed to his maximum by one of three potions.
  EXPECT_NE(state.find("\"scene\":1,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"party\":[{\"id\":2,\"name\":\"Mira\""), std::string::npos) << state;
  EXPECT_NE(state.find("{\"id\":1,\"name\":\"Arlo\",\"level\":1,\"hp\":48,"), std::string::npos) << state;
  // The buckler left the inventory for Arlo's shield slot.
  EXPECT_NE(state.find("\"items\":{\"1\":2,\"3\":1,\"10\":1}"), std::string::npos) << state;
}

TEST(DemoMenu, QuitReturnsToTheTitle) {
  const std::string state = RunMenuFlow("menu-quit", 1600);
  EXPECT_NE(state.find("\"scene\":6,"), std::string::npos) << state;
}

}  // namespace
}  // namespace veskan
