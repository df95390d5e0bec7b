// Every kind of conditional branch against crafted game state, run by the interpreter: the
// branch taken is what a game sees, so each case checks the true body or the else body ran.
#include <gtest/gtest.h>

#include <functional>

#include "StateFixture.h"

namespace veskan::test {
namespace {

constexpr int32_t kMarker = 50;  // 1 when the true body ran, 2 when the else body ran

EventCommand SetMarker(int32_t value) { return Cmd(10220, 1, {0, kMarker, 0, 0, 0, value}); }

// Runs one conditional branch with a true body and an else body; whether the true body ran.
bool Branch(StateFixture& f, std::vector<int32_t> params, std::string text = {}) {
  f.System().SetVariable(kMarker, 0);
  f.Run({Cmd(12010, 0, std::move(params), std::move(text)), SetMarker(1), Cmd(10, 1), Cmd(22010), SetMarker(2),
         Cmd(10, 1), Cmd(22011)});
  const int32_t marker = f.System().GetVariable(kMarker);
  EXPECT_NE(marker, 0) << "neither body ran";
  return marker == 1;
}

struct ConditionCase {
  const char* name;
  std::vector<int32_t> params;
  std::function<void(StateFixture&)> state;
  bool expected;
  std::string text = {};
};

void Nothing(StateFixture&) {}
void Variable3Is7(StateFixture& f) {
  f.System().SetVariable(3, 7);
  f.System().SetVariable(4, 7);
  f.System().SetVariable(5, 9);
}
void Hero2Ready(StateFixture& f) {
  Hero& hero = f.RuntimeHero(2);
  hero.SetName("Mira");
  hero.LearnSkill(4);
  hero.SetEquipmentDirect(4, 6);  // armour in the last slot
  hero.SetConditionTurns(2, 3);
  hero.Hp = 40;
}

const ConditionCase kCases[] = {
    // 0: switch, on or off.
    {"switch on asked on", {0, 2, 0}, [](StateFixture& f) { f.System().SetSwitch(2, true); }, true},
    {"switch off asked on", {0, 2, 0}, Nothing, false},
    {"switch off asked off", {0, 2, 1}, Nothing, true},
    {"switch on asked off", {0, 2, 1}, [](StateFixture& f) { f.System().SetSwitch(2, true); }, false},
    // 1: variable 3 (= 7) against a constant or variable 4 (= 7) / 5 (= 9), each comparison.
    {"equal constant", {1, 3, 0, 7, 0}, Variable3Is7, true},
    {"equal constant, other value", {1, 3, 0, 8, 0}, Variable3Is7, false},
    {"equal variable", {1, 3, 1, 4, 0}, Variable3Is7, true},
    {"greater or equal, equal", {1, 3, 0, 7, 1}, Variable3Is7, true},
    {"greater or equal, below", {1, 3, 1, 5, 1}, Variable3Is7, false},
    {"less or equal, equal", {1, 3, 0, 7, 2}, Variable3Is7, true},
    {"less or equal, above", {1, 3, 0, 6, 2}, Variable3Is7, false},
    {"greater, equal", {1, 3, 0, 7, 3}, Variable3Is7, false},
    {"greater, above", {1, 3, 0, 6, 3}, Variable3Is7, true},
    {"less, equal", {1, 3, 1, 4, 4}, Variable3Is7, false},
    {"less, below", {1, 3, 1, 5, 4}, Variable3Is7, true},
    {"not equal, equal", {1, 3, 0, 7, 5}, Variable3Is7, false},
    {"not equal, other", {1, 3, 1, 5, 5}, Variable3Is7, true},
    {"comparison 6 is false", {1, 3, 0, 7, 6}, Variable3Is7, false},
    {"comparison 7 is false even when not equal", {1, 3, 0, 0, 7}, Variable3Is7, false},
    // 2 and 10: the timers in whole seconds (frames div 60): 10 s + 59 frames is 10.
    {"timer at least, met", {2, 10, 0}, [](StateFixture& f) { f.Party().Timer1.Frames = 659; }, true},
    {"timer at least, short", {2, 11, 0}, [](StateFixture& f) { f.Party().Timer1.Frames = 659; }, false},
    {"timer at most, met", {2, 10, 1}, [](StateFixture& f) { f.Party().Timer1.Frames = 659; }, true},
    {"timer at most, over", {2, 9, 1}, [](StateFixture& f) { f.Party().Timer1.Frames = 659; }, false},
    {"second timer at least, met", {10, 5, 0}, [](StateFixture& f) { f.Party().Timer2.Frames = 300; }, true},
    {"second timer ignores the first", {10, 5, 0}, [](StateFixture& f) { f.Party().Timer1.Frames = 300; }, false},
    {"second timer at most, over", {10, 4, 1}, [](StateFixture& f) { f.Party().Timer2.Frames = 300; }, false},
    // 3: gold.
    {"gold at least, equal", {3, 120, 0}, [](StateFixture& f) { f.Party().GainGold(120); }, true},
    {"gold at least, short", {3, 121, 0}, [](StateFixture& f) { f.Party().GainGold(120); }, false},
    {"gold at most, equal", {3, 120, 1}, [](StateFixture& f) { f.Party().GainGold(120); }, true},
    {"gold at most, over", {3, 119, 1}, [](StateFixture& f) { f.Party().GainGold(120); }, false},
    // 4: item held or equipped.
    {"item held", {4, 1, 0}, [](StateFixture& f) { f.Party().GainItem(1, 2); }, true},
    {"item not held", {4, 1, 0}, Nothing, false},
    {"item equipped counts as held", {4, 2, 0}, [](StateFixture& f) { f.RuntimeHero(1).SetEquipmentDirect(0, 2); },
     true},
    {"item has not", {4, 1, 1}, Nothing, true},
    {"item has not, held", {4, 1, 1}, [](StateFixture& f) { f.Party().GainItem(1, 1); }, false},
    // 5: hero 2 (out of the party) and hero 1 (in it), each test.
    {"hero in the party", {5, 1, 0}, Nothing, true},
    {"hero out of the party", {5, 2, 0}, Hero2Ready, false},
    {"hero name equal", {5, 2, 1}, Hero2Ready, true, "Mira"},
    {"hero name differs in case", {5, 2, 1}, Hero2Ready, false, "mira"},
    {"hero level at least", {5, 2, 2, 1}, Hero2Ready, true},
    {"hero level short", {5, 2, 2, 2}, Hero2Ready, false},
    {"hero hp at least", {5, 2, 3, 40}, Hero2Ready, true},
    {"hero hp short", {5, 2, 3, 41}, Hero2Ready, false},
    {"hero knows skill", {5, 2, 4, 4}, Hero2Ready, true},
    {"hero does not know skill", {5, 2, 4, 5}, Hero2Ready, false},
    {"hero has item equipped in the last slot", {5, 2, 5, 6}, Hero2Ready, true},
    {"hero item held but not equipped", {5, 2, 5, 1},
     [](StateFixture& f) {
       Hero2Ready(f);
       f.Party().GainItem(1, 1);
     },
     false},
    {"hero has condition", {5, 2, 6, 2}, Hero2Ready, true},
    {"hero lacks condition", {5, 2, 6, 1}, Hero2Ready, false},
    {"hero test 7 is false", {5, 1, 7, 0}, Hero2Ready, false},
    // 6: facing of the party and of the running event.
    {"party faces left", {6, 10001, 3}, [](StateFixture& f) { f.ScriptFixture::Party().Facing = 3; }, true},
    {"party faces left, asked up", {6, 10001, 0}, [](StateFixture& f) { f.ScriptFixture::Party().Facing = 3; },
     false},
    {"this event faces down", {6, 10005, 2}, Nothing, true},
    {"direction 4 is false", {6, 10005, 4}, Nothing, false},
    // 7: the vehicle alone decides, aboard or still boarding.
    {"on foot is no vehicle", {7, 0}, Nothing, false},
    {"boarding the ship", {7, 1},
     [](StateFixture& f) {
       f.ScriptFixture::Party().Vehicle = 2;
       f.ScriptFixture::Party().Aboard = false;
     },
     true},
    {"aboard the airship", {7, 2},
     [](StateFixture& f) {
       f.ScriptFixture::Party().Vehicle = 3;
       f.ScriptFixture::Party().Aboard = true;
     },
     true},
    {"aboard the airship, asked the boat", {7, 0},
     [](StateFixture& f) {
       f.ScriptFixture::Party().Vehicle = 3;
       f.ScriptFixture::Party().Aboard = true;
     },
     false},
    // 8 and 9 in this fixture: an autorun page was not started by a key, and nothing plays.
    {"autorun not started by key", {8}, Nothing, false},
    {"no music has looped", {9}, Nothing, false},
    {"unknown kind is false", {11, 1, 1}, [](StateFixture& f) { f.System().SetSwitch(1, true); }, false},
};

TEST(ConditionalBranch, EachKindAgainstCraftedState) {
  for (const ConditionCase& c : kCases) {
    StateFixture f("condition");
    c.state(f);
    EXPECT_EQ(Branch(f, c.params, c.text), c.expected) << c.name;
  }
}

TEST(ConditionalBranch, FacingOfAMissingEventIsAnError) {
  StateFixture f("condition-missing");
  try {
    f.Run({Cmd(12010, 0, {6, 77, 2}), SetMarker(1), Cmd(10, 1), Cmd(22011)});
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Event script referenced an event that does not exist.");
  }
}

}  // namespace
}  // namespace veskan::test
