// The command table: one row per code, checked when it is built, and the rows the player runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "base/Errors.h"
#include "script/CommandTable.h"

namespace veskan::test {
namespace {

bool GoOn(Interpreter&, const EventCommand&) { return true; }
bool Stop(Interpreter&, const EventCommand&) { return false; }

TEST(CommandTable, FindsEachRowByItsCodeAndNothingElse) {
  const CommandEntry rows[] = {{0, "End", GoOn, kNoFlags}, {10110, "Message", Stop, kFollowsMessage}};
  const CommandTable table(rows);
  ASSERT_NE(table.Find(10110), nullptr);
  EXPECT_EQ(table.Find(10110)->Handler, Stop);
  EXPECT_TRUE(table.Find(10110)->Has(kFollowsMessage));
  EXPECT_EQ(table.Find(0)->Handler, GoOn);
  for (int32_t code : {1, 10111, -1, CommandTable::kMaxCode + 1})
    EXPECT_EQ(table.Find(code), nullptr) << code;
}

TEST(CommandTable, ABadRowFailsWhenTheTableIsBuilt) {
  struct Case {
    std::vector<CommandEntry> rows;
    const char* message;
  } cases[] = {
      {{{10650, "Vehicle graphic", GoOn, kNoFlags},
        {10660, "Music", GoOn, kNoFlags},
        {10650, "Vehicle again", Stop, kNoFlags}},
       "event command table: 10650 (Vehicle again) is in the table twice (first as Vehicle graphic)"},
      {{{-1, "Negative", GoOn, kNoFlags}}, "event command table: -1 (Negative) is outside 0..65535"},
      {{{65536, "Too high", GoOn, kNoFlags}}, "event command table: 65536 (Too high) is outside 0..65535"},
      {{{10, "Empty", nullptr, kNoFlags}}, "event command table: 10 (Empty) has no handler"},
  };
  for (const Case& c : cases) {
    try {
      const CommandTable table(c.rows);
      ADD_FAILURE() << "built: " << c.message;
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Outside a battle a battle page's command has no battle to change: it must end cleanly, and the
// event goes on to its next command.
TEST(BattlePageCommands, OutsideABattleTheEventGoesOn) {
  const std::vector<int32_t> params = {0, 0, 0, 0, 0, 0};
  for (const CommandEntry& row : CommandTable::Commands().Entries()) {
    if (!row.Has(kBattlePage)) continue;
    ScriptFixture f("battle-page-" + std::to_string(row.Code));
    f.AddEvent(2, 2,
               {{EventPageRecord::kTriggerAutorun,
                 {Cmd(row.Code, 0, params), Cmd(10220, 0, {0, 1, 1, 0, 0, 5}), Cmd(12320)}}});
    f.Enter();
    EXPECT_NO_THROW(f.RunFrames(3)) << row.Name;
    EXPECT_EQ(f.Game().System->GetVariable(1), 5) << row.Name;
  }
}

}  // namespace
}  // namespace veskan::test
