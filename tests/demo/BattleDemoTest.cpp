// The demo's battles: fought on screen from the command line and from the tall grass, and
// fought without a screen to a per-action trace that must not change unnoticed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "DemoFixture.h"
#include "battle/BattleCore.h"
#include "battle/HeadlessBattle.h"
#include "data/Database.h"
#include "data/TroopRecord.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// The value of a top-level key of the state dump, as its JSON text.
std::string TopValue(const std::string& json, const std::string& key) {
  const std::string needle = "\"" + key + "\":";
  const size_t at = json.rfind(needle);
  if (at == std::string::npos) return "<missing>";
  size_t begin = at + needle.size();
  while (begin < json.size() && json[begin] == ' ') ++begin;
  size_t end = begin;
  while (end < json.size() && json[end] != ',' && json[end] != '}') ++end;
  return json.substr(begin, end - begin);
}

struct Played {
  int status;
  std::string state;
};

// Runs the player on the demo with the given options and an input script; its state dump.
Played Play(const std::string& name, const std::string& options, const std::string& input) {
  const fs::path dir = test::FreshFolder("battle-" + name);
  std::ofstream(dir / "input.txt") << input;
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --game " + Quoted(test::BuiltDemo()) +
                              " " + options + " --input " + Quoted(dir / "input.txt") + " --dump-state " +
                              Quoted(dir / "state.json") + " 2>/dev/null";
  Played r{test::Run(command), test::ReadFileBytes(dir / "state.json")};
  fs::remove_all(dir);
  return r;
}

std::string PressDecision(int from, int to) {
  std::ostringstream s;
  for (int f = from; f <= to; f += 10) s << f << " press decision\n";
  return s.str();
}

TEST(DemoBattle, BattleTestIsFoughtOnScreenToVictory) {
  // Decision on every command picks Attack and the first monster, then reads the rewards.
  const Played r = Play("cli", "--battle 1 --seed 1 --frames 4000", PressDecision(20, 4000));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(TopValue(r.state, "outcome"), "\"victory\"");
  EXPECT_EQ(TopValue(r.state, "battle"), "null");
}

TEST(DemoBattle, UndecidedBattleHasNoOutcomeYet) {
  // Nobody picks a command: the battle waits on the first hero and has not ended.
  const Played r = Play("waiting", "--battle 1 --seed 1 --frames 300", "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(TopValue(r.state, "outcome"), "null");
  EXPECT_NE(r.state.find("\"battle\":{\"troop\":1,\"outcome\":null"), std::string::npos) << r.state;
}

TEST(DemoBattle, TallGrassEncounterIsFoughtAndReturnsToTheField) {
  // Back and forth in the tall grass of the meadow until monsters appear, then decision.
  std::ostringstream input;
  for (int i = 0; i < 10; ++i) {
    input << 10 + i * 130 << " hold right 60\n";
    input << 75 + i * 130 << " hold left 60\n";
  }
  input << PressDecision(1400, 4500);
  const Played r = Play("grass", "--start-map 2 --start-pos 24,25 --seed 3 --frames 5000", input.str());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(TopValue(r.state, "outcome"), "\"victory\"");
  EXPECT_EQ(TopValue(r.state, "scene"), std::to_string(scField));
  EXPECT_EQ(TopValue(r.state, "map"), "2");
  EXPECT_NE(TopValue(r.state, "gold"), "0");
}

// A copy of the built demo whose database text is changed by `edit` and built again.
fs::path DemoVariant(const std::string& name, const std::function<void(std::string&)>& edit) {
  const fs::path dir = test::FreshFolder("battle-" + name + "-game");
  fs::copy(test::BuiltDemo(), dir, fs::copy_options::recursive);
  std::string text = test::ReadFileBytes(test::DemoSources() / "data/VESKAN.ldb.txt");
  edit(text);
  std::ofstream(dir / "ldb.txt") << text;
  const std::string build = std::string(VESKAN_TOOL) + " build " + Quoted(dir / "ldb.txt") + " -o " +
                            Quoted(dir / "VESKAN.ldb") + " >/dev/null 2>&1";
  EXPECT_EQ(test::Run(build), 0);
  return dir;
}

void Replace(std::string& text, const std::string& from, const std::string& to, size_t after = 0) {
  const size_t at = text.find(from, after);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Mira alone in the party at level 10, so that her turns come in a known order and she
// outlasts the slimes while the input waits for her.
fs::path MiraAloneGame(const std::string& name) {
  return DemoVariant(name, [](std::string& text) {
    Replace(text, "party_count = 3", "party_count = 1");
    Replace(text, "initial_party = [1 2 3]", "initial_party = [2]");
    Replace(text, "initial_level = 1", "initial_level = 10", text.find("name = \"Mira\""));
  });
}

// Plays a game folder headless for the battle test of troop 1; its state dump.
Played PlayGame(const fs::path& game, int frames, const std::string& input) {
  const fs::path dir = test::FreshFolder("battle-variant-run");
  std::ofstream(dir / "input.txt") << input;
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --game " + Quoted(game) +
                              " --battle 1 --seed 1 --frames " + std::to_string(frames) + " --input " +
                              Quoted(dir / "input.txt") + " --dump-state " + Quoted(dir / "state.json") +
                              " 2>/dev/null";
  Played r{test::Run(command), test::ReadFileBytes(dir / "state.json")};
  fs::remove_all(dir);
  return r;
}

// The number after `"key":` at the first place after `from` in the JSON text; -1 when absent.
int NumberAfter(const std::string& json, const std::string& from, const std::string& key) {
  const size_t start = json.find(from);
  if (start == std::string::npos) return -1;
  const size_t at = json.find("\"" + key + "\":", start);
  if (at == std::string::npos) return -1;
  return std::atoi(json.c_str() + at + key.size() + 3);
}

TEST(DemoBattle, SkillAndItemAreUsedOnAnAllyThroughTheirWindows) {
  const fs::path game = MiraAloneGame("ally");
  auto play = [&](const std::string& input) { return PlayGame(game, 800, input); };
  const Played idle = play("");
  // First turn: Skill, Heal, Mira herself in the ally window. Second turn, long after: Item,
  // Potion, Mira again.
  const Played used = play(
      "150 press down\n155 press decision\n170 press decision\n185 press decision\n"
      "600 press down\n605 press down\n610 press down\n615 press decision\n630 press decision\n"
      "645 press decision\n");
  fs::remove_all(game);
  ASSERT_EQ(idle.status, 0);
  ASSERT_EQ(used.status, 0);
  EXPECT_EQ(NumberAfter(idle.state, "\"items\":", "1"), 99);
  EXPECT_EQ(NumberAfter(used.state, "\"items\":", "1"), 98) << "the potion was not used";
  const int fullSp = NumberAfter(idle.state, "\"party\":", "sp");
  EXPECT_GT(fullSp, 4);
  EXPECT_EQ(NumberAfter(used.state, "\"party\":", "sp"), fullSp - 4) << "Heal (4 SP) was not cast";
  EXPECT_EQ(TopValue(used.state, "outcome"), "null");
}

TEST(DemoBattle, LayoutOneFightsFromThePartyCommandAndPicksHeroesInTheStatusWindow) {
  const fs::path game = DemoVariant("layout1", [](std::string& text) { Replace(text, "battle = {\n", "battle = {\n  layout = 1\n"); });
  // Fight; Tamsin's gauge fills first and the status window offers her; her commands end with
  // the row command, four lines down.
  const Played r = PlayGame(game, 460,
                             "60 press decision\n200 press decision\n340 press decision\n350 press down\n"
                             "355 press down\n360 press down\n365 press down\n375 press decision\n");
  fs::remove_all(game);
  ASSERT_EQ(r.status, 0);
  const size_t battle = r.state.find("\"battle\":");
  ASSERT_NE(battle, std::string::npos) << r.state;
  const std::string heroes = r.state.substr(battle);
  EXPECT_EQ(NumberAfter(heroes, "\"name\":\"Tamsin\"", "row"), 1) << "Tamsin did not step back";
  EXPECT_EQ(NumberAfter(heroes, "\"name\":\"Arlo\"", "row"), 0);
}

TEST(DemoBattle, TheLastHeroInTheFrontRowCannotStepBack) {
  const fs::path game = MiraAloneGame("row");
  // Mira's commands: Attack, Skill, Defend, Item, then the row command; the buzzer keeps her
  // in front, and a second try changes nothing either.
  const Played r = PlayGame(game, 200,
                             "150 press down\n155 press down\n160 press down\n165 press down\n"
                             "175 press decision\n185 press decision\n");
  fs::remove_all(game);
  ASSERT_EQ(r.status, 0);
  const size_t battle = r.state.find("\"battle\":");
  ASSERT_NE(battle, std::string::npos) << r.state;
  EXPECT_EQ(NumberAfter(r.state.substr(battle), "\"name\":\"Mira\"", "row"), 0);
  EXPECT_EQ(NumberAfter(r.state, "\"battle\":", "turn"), 0) << "the row command was taken as her turn";
}

// Every troop of the demo, three seeds each, fought without a screen.
std::string DemoTrace() {
  Database database;
  database.Parse(test::ReadFileBytes(test::BuiltDemo() / "VESKAN.ldb"), "VESKAN.ldb");
  HeadlessBattle battle(database);
  BattleEnv& env = battle.Env;
  BattleView& view = battle.View;
  std::ostringstream out;
  for (const TroopRecord& troop : database.Troops)
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      battle.Restart(seed);
      BattleCore core(env, view);
      core.SetTerrains(&database.Terrain);
      std::vector<std::string> trace;
      core.Trace = &trace;
      BattleRequest request;
      request.TroopId = troop.Id;
      const int32_t outcome = RunAutoBattle(core, request, 200000);
      out << "== troop " << troop.Id << " seed " << seed << " outcome " << outcome << "\n";
      for (const std::string& line : trace) out << line << "\n";
    }
  return out.str();
}

TEST(DemoBattle, AMissingMonsterPictureIsOneWarningAndTheBattleIsFought) {
  // Two slimes, each loaded plain and mirrored: four lookups of the one missing file.
  const fs::path game = test::FreshFolder("battle-no-slime-game");
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  fs::remove(game / "Monster" / "Slime.png");
  const fs::path dir = test::FreshFolder("battle-no-slime");
  std::ofstream(dir / "input.txt") << PressDecision(20, 4000);
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 1 --frames 4000 --battle 1 --game " +
                              Quoted(game) + " --input " + Quoted(dir / "input.txt") + " --dump-state " +
                              Quoted(dir / "state.json") + " 2> " + Quoted(dir / "err.txt");
  EXPECT_EQ(test::Run(command), 0) << command;
  EXPECT_EQ(TopValue(test::ReadFileBytes(dir / "state.json"), "outcome"), "\"victory\"");
  const std::string err = test::ReadFileBytes(dir / "err.txt");
  size_t mentions = 0;
  for (size_t at = err.find("Slime"); at != std::string::npos; at = err.find("Slime", at + 1)) ++mentions;
  EXPECT_EQ(mentions, 1u) << err;
  fs::remove_all(dir);
  fs::remove_all(game);
}

TEST(DemoBattle, SeededAutoBattlesReplayTheGoldenTrace) {
  const fs::path golden = fs::path(VESKAN_SOURCE_DIR) / "tests/demo/battle-trace.golden";
  const std::string trace = DemoTrace();
  EXPECT_EQ(trace, DemoTrace()) << "the same seeds fought twice differ";
  if (std::getenv("VESKAN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << trace;
  // A change of the battle's rules or of their random draws shows here line by line; when it
  // is meant, rerun with VESKAN_UPDATE_GOLDEN=1 and review the difference.
  EXPECT_EQ(trace, test::ReadFileBytes(golden));
}

}  // namespace
}  // namespace veskan
