// A random encounter lost on the demo's meadow: the battle settings decide whether the game
// ends or goes on, where the party wakes up, and which common event then runs.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "DemoVariant.h"
#include "game/GameContext.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// The common event turns switch 5 on.
constexpr const char* kCommonEvents = R"(
common_events = {
  item 1 {
    name = "Back on our feet"
    trigger = [5]
    command_data = events {
      10210 @0 "" 0 5 5 0
      0 @0 ""
    }
  }
}
)";

// Monsters that strike every hero down, and the given battle settings.
fs::path LosingDemo(const std::string& name, const std::string& settings) {
  return test::EditedDemo(name, [&](std::string& text) {
    const size_t begin = text.find("monsters = {"), end = text.find("troops = {");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string monsters = std::regex_replace(
        text.substr(begin, end - begin), std::regex("\n    attack = [0-9]+"), "\n    attack = 999");
    text.replace(begin, end - begin, monsters);
    test::ReplaceOnce(text, "\nbattle = {\n", std::string(kCommonEvents) + "\nbattle = {\n" + settings);
  });
}

struct Lost {
  std::string state;
  std::string music;  // the last music the run started
};

// Walks in the meadow's tall grass until monsters appear (seed 3), then presses the decision key
// through the battle and the defeat message; the run ends while a game-over screen still shows.
Lost LoseInTheGrass(const fs::path& game) {
  std::string input;
  for (int i = 0; i < 3; ++i)
    input +=
        std::to_string(10 + i * 130) + " hold right 60\n" + std::to_string(75 + i * 130) + " hold left 60\n";
  for (int f = 420; f < 900; f += 10) input += std::to_string(f) + " press decision\n";
  const fs::path audio = test::FreshFolder("defeat-audio") / "audio.log";
  Lost lost;
  lost.state = test::PlayedState(
      game, "--start-map 2 --start-pos 24,25 --seed 3 --frames 900 --audio-log " + test::Quoted(audio),
      input);
  std::ifstream log(audio);
  const std::regex play("midi-play name=([^ ]+)");
  std::smatch m;
  for (std::string line; std::getline(log, line);)
    if (std::regex_search(line, m, play)) lost.music = m[1];
  fs::remove_all(audio.parent_path());
  return lost;
}

bool SwitchFiveOn(const std::string& state) {
  const size_t at = state.find("\"switches\":[");
  if (at == std::string::npos) return false;
  const std::string switches = state.substr(at, state.find(']', at) - at);
  size_t pos = 0;
  for (int i = 0; i < 4 && pos != std::string::npos; ++i) pos = switches.find(',', pos + 1);
  return pos != std::string::npos && switches.compare(pos + 1, 4, "true") == 0;
}

TEST(DefeatDestination, TheBattleSettingsDecideWhereALostEncounterLeadsAndWhatRuns) {
  struct Case {
    const char* what;
    const char* settings;
    int scene, map, x, y;
    bool commonEventRan;
    const char* music;  // on the field: the destination's own, else what played before the battle
  } cases[] = {
      {"the game goes on at the destination",
       "  defeat_continues = 1\n  defeat_moves = true\n  defeat_map = 1\n  defeat_x = 7\n  defeat_y = 9\n"
       "  defeat_direction = 4\n",
       scField, 1, 7, 9, true, "Town"},
      {"the game goes on where the party fell", "  defeat_continues = 1\n", scField, 2, 29, 25, true,
       "Field"},
      {"the game ends", "", scGameOver, -1, -1, -1, false, nullptr},
  };
  for (const Case& c : cases) {
    const fs::path game = LosingDemo("defeat", c.settings);
    const Lost lost = LoseInTheGrass(game);
    const std::string& state = lost.state;
    fs::remove_all(game);
    EXPECT_NE(state.find(R"("outcome":"defeat")"), std::string::npos) << c.what << "\n" << state;
    EXPECT_EQ(test::NumberAfter(state, "", "scene"), c.scene) << c.what;
    if (c.map > 0) {
      EXPECT_EQ(test::NumberAfter(state, "\"items\":", "map"), c.map) << c.what;
      EXPECT_EQ(test::NumberAfter(state, "\"items\":", "party_x"), c.x) << c.what;
      EXPECT_EQ(test::NumberAfter(state, "\"items\":", "party_y"), c.y) << c.what;
    }
    EXPECT_EQ(SwitchFiveOn(state), c.commonEventRan) << c.what;
    if (c.music) {
      EXPECT_EQ(lost.music, c.music) << c.what;
    }
  }
}

}  // namespace
}  // namespace veskan
