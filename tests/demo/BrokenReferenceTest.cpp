// Real games refer to records their database lacks. In play each such reference is one warning
// naming the record and where it is referred to, and the game goes on with the sound fallback;
// --strict makes it the record kind's fixed error, for game makers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "DemoFixture.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "data/HeroRecord.h"
#include "data/MonsterRecord.h"
#include "data/TroopRecord.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

EventCommand Line(int32_t code, std::vector<int32_t> params) {
  EventCommand line;
  line.Code = code;
  line.Params = std::move(params);
  return line;
}

// A parallel common event that runs `broken`, then sets variable 1 to 7 (the event went on).
std::function<void(Database&)> CommonEventRuns(EventCommand broken) {
  return [broken](Database& db) {
    CommonEventRecord& common = db.CommonEvents.FindOrCreate(1);
    common.Trigger = CommonEventRecord::kTriggerParallel;
    common.SwitchFlag = false;
    common.Commands.Clear();
    common.Commands.Append(broken);
    common.Commands.Append(Line(10220, {0, 1, 1, 0, 0, 7, 0}));
    common.Commands.Append(Line(0, {}));
  };
}

struct Case {
  const char* name;
  std::function<void(Database&)> breakIt;
  std::string args;
  const char* warning;   // in play, with the exit status 0
  const char* fallback;  // what the state dump holds in play
  const char* error;     // the error of --strict, with the exit status 1
};

const std::string kField = "TestPlay HideTitle --frames 120";
const std::string kBattle = "--battle 1 --frames 1500";
constexpr const char* kWentOn = "\"variables\":[7";

std::vector<Case> Cases() {
  return {
      {"skill of a monster's action",
       [](Database& db) {
         MonsterActionRecord& action = *db.Monsters.FindById(1)->Actions.ItemAt(0);
         action.Kind = 1;
         action.SkillId = 99;
       },
       kBattle,
       "troop 1, member 1, action 1: skill 99 does not exist in the database; the monster attacks instead",
       "\"battle\":{\"troop\":1,", "Event script referenced a skill that does not exist."},
      {"monster of a troop member",
       [](Database& db) { db.Troops.FindById(1)->Members.ItemAt(1)->MonsterId = 99; }, kBattle,
       "troop 1, member 2: monster 99 does not exist in the database; the member is left out of the battle",
       // One slime of the two.
       "\"monsters\":[{\"name\":\"Slime\",\"hp\":18,\"sp\":0,\"present\":true,\"row\":0,\"conditions\":[]}]}",
       "Event script referenced a monster that does not exist."},
      {"item given", CommonEventRuns(Line(10320, {0, 0, 99, 0, 1})), kField,
       "item 99 does not exist in the database; nothing is given", kWentOn,
       "Event script referenced an item that does not exist."},
      {"hero joining", CommonEventRuns(Line(10330, {0, 0, 99})), kField,
       "hero 99 does not exist in the database; no one joins the party", kWentOn,
       "Event script referenced a hero that does not exist."},
      {"troop of a battle", CommonEventRuns(Line(10710, {0, 99, 0, 0, 0, 0})), kField,
       "troop 99 does not exist in the database; no battle is fought", kWentOn,
       "Event script referenced a monster group that does not exist."},
      {"animation on the map", CommonEventRuns(Line(11210, {99, 10001, 0, 0})), kField,
       "battle animation 99 does not exist in the database; no animation is shown", kWentOn,
       "Event script referenced a battle animation that does not exist."},
      {"terrain of a battle", CommonEventRuns(Line(10710, {0, 1, 2, 0, 0, 0, 0, 0, 99})), kField,
       "terrain 99 does not exist in the database; the battle is fought on no terrain",
       "\"battle\":{\"troop\":1,", "Event script referenced terrain that does not exist."},
      {"skill learned by a command", CommonEventRuns(Line(10440, {0, 0, 0, 0, 99})), kField,
       "hero 1: skill 99 does not exist in the database; the skill is not learned", kWentOn,
       "Event script referenced a skill that does not exist."},
      {"skill learned at a new level",
       [](Database& db) {
         HeroLearningRecord& entry = db.Heroes.FindById(1)->Learning.Append();
         entry.Level = 2;
         entry.SkillId = 99;
         CommonEventRuns(Line(10420, {0, 0, 0, 0, 1, 0}))(db);
       },
       kField,
       "hero 1, the skill learned at level 2: skill 99 does not exist in the database; the skill is not "
       "learned",
       // The levels are gained all the same: a level a frame, up to the top one.
       "\"name\":\"Arlo\",\"level\":50", "Event script referenced a skill that does not exist."},
      {"class changed to", CommonEventRuns(Line(1008, {0, 0, 99, 0, 0, 0, 0})), kField,
       "hero 1: class 99 does not exist in the database; the hero keeps their class", kWentOn,
       "Event script referenced a job class that does not exist."},
      {"goods of a shop", CommonEventRuns(Line(10720, {0, 0, 0, 0, 1, 99})), kField,
       "the shop's goods: item 99 does not exist in the database; the shop does not sell it",
       // The shop opens with what exists.
       "\"scene\":3", "Event script referenced an item that does not exist."},
      {"hero named", CommonEventRuns(Line(10740, {99, 0, 0})), kField,
       "hero 99 does not exist in the database; no name is entered", kWentOn,
       "Event script referenced a hero that does not exist."},
      {"condition given", CommonEventRuns(Line(10480, {0, 0, 0, 42})), kField,
       "condition 42 does not exist in the database; the hero's conditions stay as they are", kWentOn,
       "Event script referenced a condition that does not exist."},
  };
}

TEST(BrokenReference, WarnsAndFallsBackInPlayAndIsTheFixedErrorUnderStrict) {
  const fs::path root = test::FreshFolder("broken-reference");
  for (const Case& c : Cases()) {
    const fs::path game = root / "game";
    fs::remove_all(game);
    fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
    Database db;
    db.Load(game.string() + "/");
    c.breakIt(db);
    db.Save((game / kDatabaseFileName).string());
    const fs::path dump = root / "state.json";
    const std::string run =
        c.args + " --headless --game " + test::Quoted(game) + " --dump-state " + test::Quoted(dump);

    const test::PlayerRun play = test::RunPlayerWith(run);
    EXPECT_EQ(play.status, 0) << c.name << ": " << play.err;
    EXPECT_NE(play.err.find(c.warning), std::string::npos) << c.name << ": " << play.err;
    EXPECT_NE(test::ReadFileBytes(dump).find(c.fallback), std::string::npos)
        << c.name << ": " << test::ReadFileBytes(dump);

    const test::PlayerRun strict = test::RunPlayerWith(run + " --strict");
    EXPECT_EQ(strict.status, 1) << c.name << ": " << strict.err;
    EXPECT_NE(strict.err.find(c.error), std::string::npos) << c.name << ": " << strict.err;
    // The run ended with the error: its state is dumped with it.
    EXPECT_NE(test::ReadFileBytes(dump).find("\"error\":\"" + std::string(c.error)), std::string::npos)
        << c.name;

    if (c.args == kBattle) {
      // Fought to the end: the monsters act, the one with the missing skill by attacking.
      const std::string sim =
          std::string(VESKAN_TOOL) + " battle-sim " + test::Quoted(game) + " 1 --seeds 2 --json";
      FILE* p = ::popen((sim + " 2>/dev/null").c_str(), "r");
      ASSERT_NE(p, nullptr);
      char buf[512] = {};
      const size_t n = std::fread(buf, 1, sizeof buf - 1, p);
      EXPECT_EQ(::pclose(p), 0) << c.name;
      EXPECT_NE(std::string(buf, n).find("\"victories\": 2"), std::string::npos) << c.name << ": " << buf;
    }
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace veskan
