// Battle event pages: which page a check starts, by its trigger, the kind of check and the
// battler that acts, and how often it may start.
#include <gtest/gtest.h>

#include <functional>

#include "base/Log.h"
#include "battle/BattleInterpreter.h"
#include "battle/Monster.h"
#include "data/MonsterRecord.h"
#include "data/TroopRecord.h"
#include "game/BattleFixture.h"

namespace veskan::testing {
namespace {

using Trigger = BattlePageCondition;
// A check's kind decides which conditions can start a page. A switch page can start after an
// action or at the battle's start, a turn page before an action or at the start.
constexpr int kBefore = BattleInterpreter::ckBeforeAction;
constexpr int kAfter = BattleInterpreter::ckAfterAction;
constexpr int kStart = BattleInterpreter::ckBattleStart;

EventCommand Line(int32_t code, std::vector<int32_t> params = {}) {
  EventCommand l;
  l.Code = code;
  l.Params = std::move(params);
  return l;
}

// Tests add pages to troop 1 with Page, call Start to have one chosen, and use RunStarted to see
// which it was. Members are public because the state functions in the case table reach them
// through a BattlePagesTest reference, which protected access would refuse.
class BattlePagesTest : public BattleFixture {
 public:
  using BattleFixture::party;
  using BattleFixture::RuntimeHero;
  using BattleFixture::system;
  BattlePagesTest() {
    env.Database.Monsters = &monsterTable;
    env.Database.Troops = &troopTable;
    game.System = &system;
    system.CurrentScene = scBattle;
    NewGame();
    party.AddMember(1);
    party.AddMember(2);
    MonsterRecord& m = monsterTable.FindOrCreate(1);
    m.Name = "Slime";
    // With a maximum of 100, a monster's Hp reads directly as its percentage in the cases below.
    m.MaxHp = 100;
    TroopRecord& t = troopTable.FindOrCreate(1);
    // Two members give slots 0 and 1; the missing-battler test relies on slots 5 and -1 not
    // existing.
    for (int i = 0; i < 2; ++i) t.Members.Append().MonsterId = 1;
    int32_t kind = 0;
    t.Pages.Clear();
    troop.SetupTroop(1, kind, false, true, nullptr, nullptr);
    // The members are handed over only after SetupTroop has built the troop.
    env.Troop = troop.Members();
  }

  // A page with these condition bits; its fields by chunk number; it sets variable 10 to its
  // page number when it runs (a control-variables command), unless other lines are given.
  BattlePageRecord& Page(uint16_t bits, std::initializer_list<std::pair<int, int32_t>> values = {},
                         std::vector<EventCommand> lines = {}) {
    TroopRecord& t = *troopTable.FindById(1);
    // Counted before the append, so numbers start at 1 and begin again once a test clears the
    // pages.
    const int32_t number = static_cast<int32_t>(t.Pages.Count()) + 1;
    BattlePageRecord& p = t.Pages.Append();
    p.Trigger.Flags = bits;
    // Values begins at chunk 2, so chunk 6 is stored at index 4. A chunk below 2 would wrap to a
    // huge index.
    for (auto [chunk, value] : values) p.Trigger.Values[static_cast<size_t>(chunk - 2)] = value;
    if (lines.empty()) lines.push_back(Line(10220, {0, 10, 10, 0, 0, number}));
    p.Commands.Clear();
    for (const EventCommand& l : lines) p.Commands.Append(l);
    // Every page, whether its lines are given or default, is closed with a command of code 0.
    p.Commands.Append(Line(0));
    return p;
  }
  const TroopRecord& Troop() { return *troopTable.FindById(1); }
  bool Start(int kind, const Battler* actor) { return scripter.StartMatchingPage(Troop(), kind, actor, env); }
  veskan::Monster& Monster(int slot) { return *troop.ItemAt(slot); }
  // The page the last start pushed (1-based), 0 when none: the frames run to their end.
  int32_t RunStarted() {
    // Zeroed first, so a page run earlier cannot be mistaken for this one and 0 means that nothing
    // reported.
    system.SetVariable(10, 0);
    // The limit of 100 frames keeps a page that never finishes from hanging the test.
    for (int frame = 0; frame < 100 && scripter.IsRunning(); ++frame) scripter.RunBattleFrame(true);
    return system.GetVariable(10);
  }

  MonsterCatalog monsterTable;
  TroopCatalog troopTable;
  veskan::Troop troop{&env};
  // Must stay declared before the interpreter, which is initialised from it; members are built in
  // declaration order.
  GameContext game;
  BattleInterpreter scripter{game};
};

TEST_F(BattlePagesTest, EachConditionHoldsOnlyInItsOwnState) {
  struct Case {
    const char* name;
    uint16_t bits;
    std::initializer_list<std::pair<int, int32_t>> values;
    std::function<void(BattlePagesTest&)> state;
    int kind;
    int actor;  // 0 none, 1..2 a hero of the party by id, -1..-2 a troop slot
    bool starts;
  };
  // Turn conditions count from the base in steps of the interval: with interval 2 and base 1, turn
  // 3 matches as 1 + 2, while turn 4 falls between 3 and 5. With interval 0 only the base turn
  // itself matches. HP conditions look at the battler the page names, who need not be the one
  // acting: the actor is slot 0 while slot 1's HP is tested. Turn and command conditions of a
  // single battler need that battler to be the actor.
  const Case cases[] = {
      {"turn 3 of interval 2 base 1",
       Trigger::Turn,
       {{6, 2}, {7, 1}},
       [](BattlePagesTest& f) { f.party.Turns = 3; },
       kBefore,
       0,
       true},
      {"turn 4 of interval 2 base 1",
       Trigger::Turn,
       {{6, 2}, {7, 1}},
       [](BattlePagesTest& f) { f.party.Turns = 4; },
       kBefore,
       0,
       false},
      {"turn 0 of interval 0 base 0 at the start",
       Trigger::Turn,
       {},
       [](BattlePagesTest& f) { f.party.Turns = 0; },
       kStart,
       0,
       true},
      {"monster at 50 percent within 0..50",
       Trigger::MonsterHp,
       {{10, 1}, {11, 0}, {12, 50}},
       [](BattlePagesTest& f) { f.Monster(1).Hp = 50; },
       kAfter,
       -1,
       true},
      {"monster at 51 percent",
       Trigger::MonsterHp,
       {{10, 1}, {11, 0}, {12, 50}},
       [](BattlePagesTest& f) { f.Monster(1).Hp = 51; },
       kAfter,
       -1,
       false},
      {"monster HP without an actor",
       Trigger::MonsterHp,
       {{10, 1}, {11, 0}, {12, 50}},
       [](BattlePagesTest& f) { f.Monster(1).Hp = 10; },
       kStart,
       0,
       false},
      {"hero at 30 percent within 0..50",
       Trigger::HeroHp,
       {{13, 1}, {14, 0}, {15, 50}},
       [](BattlePagesTest& f) { f.RuntimeHero(1).Hp = f.RuntimeHero(1).MaxHp() * 3 / 10; },
       kAfter,
       -1,
       true},
      {"hero HP of a hero outside the party",
       Trigger::HeroHp,
       {{13, 3}, {14, 0}, {15, 100}},
       [](auto&) {},
       kAfter,
       -1,
       false},
      {"hero 1 chose command 3, before its action",
       Trigger::CommandChosen,
       {{22, 1}, {23, 3}},
       [](BattlePagesTest& f) { f.RuntimeHero(1).LastCommand = 3; },
       kBefore,
       1,
       true},
      {"hero 1 chose command 3, before hero 2's action",
       Trigger::CommandChosen,
       {{22, 1}, {23, 3}},
       [](BattlePagesTest& f) { f.RuntimeHero(1).LastCommand = 3; },
       kBefore,
       2,
       false},
      {"hero 1 chose command 2",
       Trigger::CommandChosen,
       {{22, 1}, {23, 3}},
       [](BattlePagesTest& f) { f.RuntimeHero(1).LastCommand = 2; },
       kBefore,
       1,
       false},
      {"monster's own turn 3 of interval 2 base 1",
       Trigger::MonsterTurn,
       {{16, 0}, {17, 2}, {18, 1}},
       [](BattlePagesTest& f) { f.Monster(0).TurnCount = 3; },
       kBefore,
       -1,
       true},
      {"monster's own turn 2",
       Trigger::MonsterTurn,
       {{16, 0}, {17, 2}, {18, 1}},
       [](BattlePagesTest& f) { f.Monster(0).TurnCount = 2; },
       kBefore,
       -1,
       false},
      {"monster's own turn 1 before another monster's action",
       Trigger::MonsterTurn,
       {{16, 0}, {17, 2}, {18, 1}},
       [](BattlePagesTest& f) { f.Monster(0).TurnCount = 1; },
       kBefore,
       -2,
       false},
      {"hero's own turn 2 of interval 0 base 2",
       Trigger::HeroTurn,
       {{19, 2}, {20, 0}, {21, 2}},
       [](BattlePagesTest& f) { f.RuntimeHero(2).TurnCount = 2; },
       kBefore,
       2,
       true},
      {"variable 5 at least 7",
       Trigger::Variable,
       {{4, 5}, {5, 7}},
       [](BattlePagesTest& f) { f.system.SetVariable(5, 7); },
       kAfter,
       1,
       true},
      {"variable 5 below 7",
       Trigger::Variable,
       {{4, 5}, {5, 7}},
       [](BattlePagesTest& f) { f.system.SetVariable(5, 6); },
       kAfter,
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh page and a reset interpreter. Turns, HP and variables set by earlier
    // rows remain, which does no harm because each page carries a single condition and its row
    // sets what that condition reads.
    troopTable.FindById(1)->Pages.Clear();
    scripter.Reset();
    Page(c.bits, c.values);
    c.state(*this);
    // The cast gives the branches a common type, as hero and monster pointers have none of their
    // own. Negative actors map to slots from 0: -2 becomes slot 1.
    const Battler* actor = c.actor > 0   ? static_cast<const Battler*>(&RuntimeHero(c.actor))
                           : c.actor < 0 ? &Monster(-c.actor - 1)
                                         : nullptr;
    EXPECT_EQ(Start(c.kind, actor), c.starts);
  }
}

TEST_F(BattlePagesTest, EachCheckKindConsidersOnlyItsGroupOfConditions) {
  system.SetSwitch(1, true);
  // The pages give no values, so a turn page has interval 0 and base 0 and matches turn 0 only.
  party.Turns = 0;
  struct Case {
    uint16_t bits;
    bool before, after, start;
  } cases[] = {
      {Trigger::SwitchA, false, true, true},
      {Trigger::Turn, true, false, true},
      {Trigger::SwitchA | Trigger::Turn, true, true, true},
      {0, false, false, false},
  };
  // In the row with both bits each kind finds a condition of its own group, so the page starts in
  // all three checks. A page with no condition never starts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    troopTable.FindById(1)->Pages.Clear();
    Page(c.bits);
    for (auto [kind, expected] : {std::pair{kBefore, c.before}, {kAfter, c.after}, {kStart, c.start}}) {
      // Without the reset, the page started for one kind would still be marked and refused for the
      // next.
      scripter.Reset();
      EXPECT_EQ(Start(kind, kind == kStart ? nullptr : &RuntimeHero(1)), expected) << "kind " << kind;
    }
  }
}

TEST_F(BattlePagesTest, APageStartsOnceUntilTheMarksAreCleared) {
  system.SetSwitch(1, true);
  Page(Trigger::SwitchA);
  scripter.Reset();
  ASSERT_TRUE(Start(kAfter, &RuntimeHero(1)));
  EXPECT_EQ(RunStarted(), 1);
  // The switch is still on and the page has finished, so only its mark holds it back.
  EXPECT_FALSE(Start(kAfter, &RuntimeHero(1)));
  scripter.ClearPageMarks();
  EXPECT_TRUE(Start(kAfter, &RuntimeHero(1)));
}

TEST_F(BattlePagesTest, PagesRunInOrderAndTheFirstMayDisableTheSecond) {
  system.SetSwitch(1, true);
  system.SetSwitch(2, true);
  // Page 1 turns switch 2 off; page 2 needs it.
  Page(Trigger::SwitchA, {{2, 1}}, {Line(10220, {0, 10, 10, 0, 0, 1}), Line(10210, {0, 2, 2, 1})});
  Page(Trigger::SwitchA, {{2, 2}});
  scripter.Reset();
  // One call starts one page. The second page's switch is not looked at until the next call, after
  // page 1's commands have run.
  ASSERT_TRUE(Start(kAfter, &RuntimeHero(1)));
  EXPECT_EQ(RunStarted(), 1);
  EXPECT_FALSE(system.GetSwitch(2));
  // Neither page can start: page 1 is marked and page 2 has lost its switch.
  EXPECT_FALSE(Start(kAfter, &RuntimeHero(1)));

  // With switch 2 left on, the second page follows the first.
  troopTable.FindById(1)->Pages.Clear();
  Page(Trigger::SwitchA, {{2, 1}});
  Page(Trigger::SwitchA, {{2, 2}});
  // Page 1 of the first half turned this switch off.
  system.SetSwitch(2, true);
  scripter.Reset();
  ASSERT_TRUE(Start(kAfter, &RuntimeHero(1)));
  EXPECT_EQ(RunStarted(), 1);
  ASSERT_TRUE(Start(kAfter, &RuntimeHero(1)));
  EXPECT_EQ(RunStarted(), 2);
}

TEST_F(BattlePagesTest, PagesBeyondTheHundredthAreMarkedToo) {
  system.SetSwitch(1, true);
  // Switch 9 is never turned on, so the search has to pass all hundred pages to reach number 101.
  for (int i = 0; i < 100; ++i) Page(Trigger::SwitchB, {{3, 9}});
  Page(Trigger::SwitchA, {{2, 1}});
  scripter.Reset();
  ASSERT_TRUE(Start(kAfter, &RuntimeHero(1)));
  EXPECT_EQ(RunStarted(), 101);
  EXPECT_FALSE(Start(kAfter, &RuntimeHero(1)));
}

TEST_F(BattlePagesTest, AStartedPageRunsNoCommandWhileNoMonsterIsLeft) {
  system.SetSwitch(1, true);
  Page(Trigger::SwitchA);
  scripter.Reset();
  ASSERT_TRUE(Start(kAfter, &RuntimeHero(1)));
  // False stands for no monster left. The page is held rather than dropped: it stays running, but
  // variable 10 is not written.
  scripter.RunBattleFrame(false);
  EXPECT_EQ(system.GetVariable(10), 0);
  EXPECT_TRUE(scripter.IsRunning());
}

// In play such a condition is not met, with a warning; under --strict it raises.
TEST_F(BattlePagesTest, ATriggerNamingAMissingBattlerIsNotMetOrUnderStrictRaisesItsMessage) {
  struct Case {
    uint16_t bits;
    std::initializer_list<std::pair<int, int32_t>> values;
    const char* message;
  } cases[] = {
      {Trigger::MonsterHp, {{10, 5}}, kMissingMonster},
      {Trigger::MonsterTurn, {{16, -1}}, kMissingMonster},
      {Trigger::HeroHp, {{13, 99}}, kMissingHero},
  };
  for (const Case& c : cases) {
    troopTable.FindById(1)->Pages.Clear();
    Page(c.bits, c.values);
    scripter.Reset();
    Log::SetQuiet(true);
    // Starts as true so that a call that throws before assigning also fails the check below.
    bool started = true;
    // A monster's turn is considered before an action and HP after one; with the wrong kind the
    // page would be passed over and the missing battler never looked up.
    EXPECT_NO_THROW(started = Start(c.bits == Trigger::MonsterTurn ? kBefore : kAfter, &RuntimeHero(1)))
        << c.message;
    EXPECT_FALSE(started) << c.message;
    scripter.Reset();
    Log::SetStrict(true);
    // Caught by hand because the message must be compared as well as the type.
    try {
      Start(c.bits == Trigger::MonsterTurn ? kBefore : kAfter, &RuntimeHero(1));
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Both settings outlast the loop body, and the next row's first half expects a condition that
    // is merely not met.
    Log::SetStrict(false);
    Log::SetQuiet(false);
  }
}

}  // namespace
}  // namespace veskan::testing
