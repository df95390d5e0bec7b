// Map events: which page is active, and what starts an event.
#include <gtest/gtest.h>

#include <functional>

#include "ScriptFixture.h"
#include "game/Party.h"

namespace veskan::test {
namespace {

using C = EventPageCondition;
constexpr uint8_t kAction = EventPageRecord::kTriggerAction;
constexpr uint8_t kHeroTouch = EventPageRecord::kTriggerHeroTouch;
constexpr uint8_t kEventTouch = EventPageRecord::kTriggerEventTouch;

EventCommand Note() { return Cmd(12410, 0, {}, "note"); }

// A case changes page 2's condition and then the game state, and names the page that should be
// active.
struct PageCase {
  const char* name;
  std::function<void(C&)> condition;      // of page 2 (page 1 always holds)
  std::function<void(GameContext&)> state;
  // Either 1 or 2. As page 1 has no condition, 1 means that page 2 did not hold.
  int32_t page;
};

void Nothing(GameContext&) {}
// Returns a function that puts a comparison with variable 3 on a page. Both values are captured by
// copy, because the function is kept in the table long after this call has returned. The table
// gives the operators: 0 equal, 1 at least, 2 at most, 3 greater, 4 less, 5 not equal.
auto Variable(int32_t op, int32_t value) {
  return [op, value](C& c) {
    c.Flags = C::kVariable;
    c.VariableId = 3;
    c.VariableValue = value;
    c.CompareOp = op;
  };
}
// Sets the variable that Variable() compares. Its 5 is the left side, so Variable(1, 6) asks
// whether 5 is at least 6, and fails.
void VariableIs5(GameContext& g) { g.System->SetVariable(3, 5); }

// The comparisons come in pairs that lie next to the limit, so a mix-up such as greater for at
// least shows: with the variable at 5, "at least 5" holds and "greater than 5" does not. The timer
// cases do the same with seconds, where 10 meets a limit of 10 and 11 does not.
const PageCase kPageCases[] = {
    {"no condition", [](C&) {}, Nothing, 2},
    {"switch A off", [](C& c) { c.Flags = C::kSwitchA; c.SwitchA = 4; }, Nothing, 1},
    {"switch A on", [](C& c) { c.Flags = C::kSwitchA; c.SwitchA = 4; }, [](GameContext& g) { g.System->SetSwitch(4, true); }, 2},
    {"switch B needs its own switch", [](C& c) { c.Flags = C::kSwitchA | C::kSwitchB; c.SwitchA = 4; c.SwitchB = 6; },
     [](GameContext& g) { g.System->SetSwitch(4, true); }, 1},
    {"both switches on", [](C& c) { c.Flags = C::kSwitchA | C::kSwitchB; c.SwitchA = 4; c.SwitchB = 6; },
     [](GameContext& g) { g.System->SetSwitch(4, true); g.System->SetSwitch(6, true); }, 2},
    {"variable equal", Variable(0, 5), VariableIs5, 2},
    {"variable equal fails", Variable(0, 6), VariableIs5, 1},
    {"variable at least", Variable(1, 5), VariableIs5, 2},
    {"variable at least fails", Variable(1, 6), VariableIs5, 1},
    {"variable at most", Variable(2, 5), VariableIs5, 2},
    {"variable at most fails", Variable(2, 4), VariableIs5, 1},
    {"variable greater", Variable(3, 4), VariableIs5, 2},
    {"variable greater fails", Variable(3, 5), VariableIs5, 1},
    {"variable less", Variable(4, 6), VariableIs5, 2},
    {"variable less fails", Variable(4, 5), VariableIs5, 1},
    {"variable not equal", Variable(5, 4), VariableIs5, 2},
    {"variable not equal fails", Variable(5, 5), VariableIs5, 1},
    {"an unknown operator does not fail", Variable(9, 1000), VariableIs5, 2},
    {"hero not in the party", [](C& c) { c.Flags = C::kHero; c.HeroId = 7; }, Nothing, 1},
    {"hero in the party", [](C& c) { c.Flags = C::kHero; c.HeroId = 7; }, [](GameContext& g) { g.Party->Members = {7}; }, 2},
    {"timer 1 at most", [](C& c) { c.Flags = C::kTimer1; c.Timer1Seconds = 10; }, [](GameContext& g) { g.Party->SetTimer(0, 10); }, 2},
    {"timer 1 above", [](C& c) { c.Flags = C::kTimer1; c.Timer1Seconds = 10; }, [](GameContext& g) { g.Party->SetTimer(0, 11); }, 1},
    {"timer 2 at most", [](C& c) { c.Flags = C::kTimer2; c.Timer2Seconds = 3; }, [](GameContext& g) { g.Party->SetTimer(1, 2); }, 2},
    {"timer 2 above", [](C& c) { c.Flags = C::kTimer2; c.Timer2Seconds = 3; }, [](GameContext& g) { g.Party->SetTimer(1, 4); }, 1},
};

class PageSelection : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageSelection, TheHighestPageThatHoldsIsActive) {
  const PageCase& c = GetParam();
  ScriptFixture f("page-" + std::to_string(&c - kPageCases));
  EventRecord& e = f.AddEvent(3, 3, {{kAction, {Note()}}, {kAction, {Note()}}});
  // The condition and the state are both in place before Enter, so this test covers the choice
  // made on entering the map. The later refresh has its own test below.
  c.condition(e.Pages.LookupById(2).Condition);
  c.state(f.Game());
  f.Enter();
  EXPECT_EQ(f.Event(1).PageId(), c.page) << c.name;
}

// The cases are numbered because their own names contain spaces, which a test name may not have.
// The checks print the readable name when they fail.
INSTANTIATE_TEST_SUITE_P(Table, PageSelection, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A refresh is passed over when nothing its conditions read has changed: every kind of input
// changed after the map was entered must still reach the pages.
TEST_P(PageSelection, ARefreshAfterTheInputChangedSelectsTheSamePage) {
  const PageCase& c = GetParam();
  ScriptFixture f("page-later-" + std::to_string(&c - kPageCases));
  EventRecord& e = f.AddEvent(3, 3, {{kAction, {Note()}}, {kAction, {Note()}}});
  c.condition(e.Pages.LookupById(2).Condition);
  f.Enter();
  // Nothing has changed since Enter, so this refresh may be passed over. It makes sure that the
  // next one has to notice the change by itself.
  f.Game().Interpreter->RefreshPages();
  c.state(f.Game());
  f.Game().Interpreter->RefreshPages();
  EXPECT_EQ(f.Event(1).PageId(), c.page) << c.name;
  // Again nothing has changed, and a refresh that is passed over must leave the page as it is.
  f.Game().Interpreter->RefreshPages();
  EXPECT_EQ(f.Event(1).PageId(), c.page) << c.name;
}

TEST(PageSelection, AnItemConditionAsksTheInventory) {
  ScriptFixture f("page-item");
  EventRecord& e = f.AddEvent(3, 3, {{kAction, {Note()}}, {kAction, {Note()}}});
  C& c = e.Pages.LookupById(2).Condition;
  c.Flags = C::kItem;
  c.ItemId = 1;
  f.Enter();
  // The expected page is taken from HasItem, so the page is held to the inventory's own answer,
  // whatever the party carries at the start.
  const int32_t expected = f.Game().Party->HasItem(1) ? 2 : 1;
  EXPECT_EQ(f.Event(1).PageId(), expected);
  f.Game().Party->GainItem(1, 1);
  f.Game().Interpreter->RefreshPages();
  EXPECT_EQ(f.Event(1).PageId(), f.Game().Party->HasItem(1) ? 2 : 1);
}

TEST(PageSelection, PageThreeWinsOverPageOneAndNoPageMakesTheEventVanish) {
  ScriptFixture f("page-none");
  EventRecord& e = f.AddEvent(3, 3, {{kAction, {Note()}}, {kAction, {Note()}}, {kAction, {Note()}}});
  // Pages 1 and 3 share switch 9, so turning it on makes both hold and the higher one has to win.
  // Page 2 waits for switch 10, which stays off, so turning 9 off leaves no page at all.
  for (int32_t id : {1, 3}) {
    e.Pages.LookupById(id).Condition.Flags = C::kSwitchA;
    e.Pages.LookupById(id).Condition.SwitchA = 9;
  }
  e.Pages.LookupById(2).Condition.Flags = C::kSwitchA;
  e.Pages.LookupById(2).Condition.SwitchA = 10;
  f.Game().System->SetSwitch(9, true);
  f.Enter();
  // The reference is used across the refresh: losing its page changes the event but does not
  // remove the object.
  MapEvent& event = f.Event(1);
  EXPECT_EQ(event.PageId(), 3);
  f.Game().System->SetSwitch(9, false);
  f.Game().Interpreter->RefreshPages();
  EXPECT_EQ(event.PageId(), 0);
  EXPECT_TRUE(event.Through) << "a pageless event lets everything pass";
  EXPECT_EQ(event.PageTrigger(), 5);
}

TEST(PageSelection, ATimerSecondTickRefreshesThePages) {
  ScriptFixture f("page-timer");
  EventRecord& e = f.AddEvent(3, 3, {{kAction, {Note()}}, {kAction, {Note()}}});
  e.Pages.LookupById(2).Condition.Flags = C::kTimer1;
  e.Pages.LookupById(2).Condition.Timer1Seconds = 1;
  f.Game().Party->SetTimer(0, 2);
  f.Game().Party->StartTimer(0, true, false);
  f.Enter();
  EXPECT_EQ(f.Event(1).PageId(), 1);
  // The test calls no refresh itself. The page can change only if the timer's own tick asks for
  // it.
  f.RunFrames(61);  // the timer shows 1 second
  EXPECT_EQ(f.Event(1).PageId(), 2) << "the party's timers refresh the pages through the game's hooks";
}

TEST(PageSelection, ASwitchThatSelectsAnotherPageStopsTheParallelProcessAtOnce) {
  ScriptFixture f("page-parallel-stop");
  // The wait comes first, so the parallel list is still in the middle of its run when the page
  // changes.
  EventRecord& e = f.AddEvent(3, 3, {{EventPageRecord::kTriggerParallel, {Cmd(11410, 0, {1}), Note()}},
                                       {kAction, {Note()}}});
  e.Pages.LookupById(2).Condition.Flags = C::kSwitchA;
  e.Pages.LookupById(2).Condition.SwitchA = 2;
  f.Enter();
  f.RunFrames(2);
  EXPECT_TRUE(f.Event(1).Interpreter()->IsRunning());
  // No frame runs between the switch and the check, so the refresh itself has to stop the list.
  // Otherwise commands of a page that is no longer active could still run.
  f.Game().System->SetSwitch(2, true);
  f.Game().Interpreter->RefreshPages();
  EXPECT_FALSE(f.Event(1).Interpreter()->IsRunning());
}

// --- Triggers

struct TriggerCase {
  const char* name;
  uint8_t trigger;
  // 0 puts the event below the party, 1 on the same level.
  uint8_t layer;
  int eventX;       // party at (5, 5) facing right
  int32_t input;    // direction key (6 right) or 0
  bool decision;
  bool starts;
  // Looked at only when the event starts: whether its list sees the decision key as the cause.
  bool byKey;
};

// The level decides where the action button reaches. On the same level the event answers from the
// tile in front (x 6), below the party it answers from the party's own tile (x 5), and the two
// swapped cases must do nothing. A hero touch event also answers the key, and then counts as
// started by it.
const TriggerCase kTriggerCases[] = {
    {"action button in front, same level", kAction, 1, 6, 0, true, true, true},
    {"action button under the party, below", kAction, 0, 5, 0, true, true, true},
    {"action button under the party, same level, does nothing", kAction, 1, 5, 0, true, false, false},
    {"action button in front, below, does nothing", kAction, 0, 6, 0, true, false, false},
    {"no key, no start", kAction, 1, 6, 0, false, false, false},
    {"hero touch by stepping onto it", kHeroTouch, 0, 6, 6, false, true, false},
    {"hero touch by walking into it", kHeroTouch, 1, 6, 6, false, true, false},
    {"event touch by the party walking into it", kEventTouch, 1, 6, 6, false, true, false},
    {"hero touch by key in front", kHeroTouch, 1, 6, 0, true, true, true},
};

class TriggerTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTest, StartsTheEventOnlyAsItShould) {
  const TriggerCase& c = GetParam();
  ScriptFixture f("trigger-" + std::to_string(&c - kTriggerCases));
  // The branch body runs only when the event was started with the decision key.
  EventRecord& e = f.AddEvent(c.eventX, 5, {{c.trigger, {Cmd(12010, 0, {8}), Cmd(12410, 1, {}, "key"), Cmd(10, 1),
                                                           Cmd(22011), Cmd(12320)}}});
  // Set before Enter, while the page is still only a record that the map will be built from.
  e.Pages.LookupById(1).Layer = c.layer;
  f.Enter();
  PartyCharacter& party = f.Party();
  // The party is put in place after Enter, straight onto its tile, so no step is taken that could
  // itself set off a touch.
  party.X = 5;
  party.Y = 5;
  party.Direction = party.Facing = Character::kRight;
  // One frame without input, so that an event that starts by itself would not be taken for an
  // answer to the key.
  f.RunFrames(1);
  if (c.decision) f.Game().Input->Pressed = 1u << liDecision;
  f.Game().Input->Direction = c.input;
  f.RunFrames(1);
  // Key and direction last a single frame. Held longer, they could start the event again or walk
  // the party on past it.
  f.Game().Input->Pressed = 0;
  f.Game().Input->Direction = 0;
  // Leaves time for the step onto the event to finish and for the list to run, since a touch by
  // stepping on it comes only with the arrival.
  f.RunFrames(40);
  const std::string steps = f.Steps();
  EXPECT_EQ(!steps.empty(), c.starts) << c.name << ": " << steps;
  if (c.starts) {
    // The note inside the branch is built with 1 as its second value, and ":1 " in the steps is
    // the sign that it ran.
    EXPECT_EQ(steps.find(":1 ") != std::string::npos, c.byKey) << c.name << ": " << steps;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TriggerTest, ::testing::ValuesIn(kTriggerCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Trigger, AnEventTouchStartsWhenTheEventWalksIntoTheParty) {
  ScriptFixture f("trigger-event-walks");
  // The list only erases the event, so Active turning false is the proof that it ran.
  EventRecord& e = f.AddEvent(7, 5, {{kEventTouch, {Cmd(12320)}}});
  EventPageRecord& page = e.Pages.LookupById(1);
  page.Layer = 1;
  page.MoveType = EventPageRecord::kMoveHorizontal;
  page.MoveFrequency = 8;
  // It looks left from the start, so its first steps take it from x 7 towards the party at x 5.
  // The party gets no input, so the touch can only come from the event's own move.
  page.SpriteDirection = Character::kLeft;
  f.Enter();
  f.Party().X = 5;
  f.Party().Y = 5;
  f.RunFrames(120);
  EXPECT_FALSE(f.Event(1).Active) << "the event walked left into the party and ran its list";
}

TEST(Trigger, AnEventWithOnlyItsEndCommandCannotBeStarted) {
  ScriptFixture f("trigger-empty");
  f.AddEvent(6, 5, {{kAction, {}}});
  f.Enter();
  f.Party().X = 5;
  f.Party().Y = 5;
  f.Party().Direction = f.Party().Facing = Character::kRight;
  f.RunFrames(1);
  // The party stands beside the event, faces it and presses the key, so position and input are
  // right for a start and the empty list is what prevents it.
  f.Game().Input->Pressed = 1u << liDecision;
  f.RunFrames(1);
  EXPECT_FALSE(f.Event(1).Started);
  EXPECT_TRUE(f.Steps().empty());
}

}  // namespace
}  // namespace veskan::test
