// The demo's boss: the Mossy Golem's troop, fought on screen as a battle test, speaks from its
// first page before the first action, burns from its second once its HP falls below half, and
// is beaten.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

struct BattleRun {
  std::string state;
  std::vector<std::string> battleCodes;  // "code" of each command the battle interpreter ran
};

BattleRun FightTheGolem(const std::string& name, int frames) {
  const fs::path dir = test::FreshFolder("boss-" + name);
  // Every press takes the next step: the party's Fight, a hero's Attack and its target, or a
  // message.
  {
    std::ofstream input(dir / "presses.input");
    for (int f = 20; f < frames; f += 20) input << f << " press decision\n";
  }
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 7 --battle 4 --frames " +
                              std::to_string(frames) + " --game " + Quoted(test::BuiltDemo()) + " --input " +
                              Quoted(dir / "presses.input") + " --trace-events " + Quoted(dir / "trace.txt") +
                              " --dump-state " + Quoted(dir / "state.json");
  EXPECT_EQ(test::Run(command), 0) << command;
  BattleRun run{test::ReadFileBytes(dir / "state.json"), {}};
  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);) {
    std::istringstream words(line);
    std::string frame, who, event, index, code;
    words >> frame >> who >> event >> index >> code;
    if (who == "battle") run.battleCodes.push_back(code);
  }
  fs::remove_all(dir);
  return run;
}

std::string Joined(const std::vector<std::string>& codes) {
  std::string out;
  for (const std::string& c : codes) out += (out.empty() ? "" : " ") + c;
  return out;
}

TEST(DemoBossFight, EachPageRunsOnceInItsTurnAndTheGolemFalls) {
  const BattleRun run = FightTheGolem("won", 4000);
  // The challenge (message, switch) and, later, the burning (message, animation, SP, HP,
  // switch off), each to its end; neither again, though the marks clear every turn.
  EXPECT_EQ(Joined(run.battleCodes), "10110 10210 0 10110 13260 13120 13110 10210 0");
  EXPECT_NE(run.state.find(R"("outcome":"victory")"), std::string::npos) << run.state;
}

TEST(DemoBossFight, TheChallengeComesBeforeTheFirstAction) {
  // The first battler's turn has begun: its action waits while the golem speaks from the
  // battle's message window, and the golem is unhurt.
  const BattleRun run = FightTheGolem("early", 240);
  EXPECT_EQ(Joined(run.battleCodes), "10110");
  EXPECT_NE(run.state.find(R"("message":{"text":"Golem: Who walks the old path?)"), std::string::npos)
      << run.state;
  EXPECT_NE(run.state.find(R"("name":"Mossy Golem","hp":90)"), std::string::npos) << run.state;
}

}  // namespace
}  // namespace veskan
