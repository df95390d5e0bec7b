// Small hand-written command lists run on a map for a few frames; the trace says which commands
// ran in which frame.
#include <gtest/gtest.h>

#include <vector>

#include "ScriptFixture.h"
#include "app/StateDump.h"
#include "base/Errors.h"

namespace veskan::test {
namespace {

// Autorun lists run in the main interpreter, parallel lists each in one of their own, and the
// restart rules differ too, so table rows name the trigger they test.
constexpr uint8_t kAutorun = EventPageRecord::kTriggerAutorun;
constexpr uint8_t kParallel = EventPageRecord::kTriggerParallel;

// Conditional branch on switch 1 being on.
EventCommand IfSwitch1(int indent) { return Cmd(12010, indent, {0, 1, 0, 1}); }
// A comment command changes nothing in the game but still appears in the trace, so it serves as a
// marker for "this line was reached".
EventCommand Note(int indent = 0) { return Cmd(12410, indent, {}, "note"); }
// Ends the restarts of an autorun event. Most lists close with it so that their steps appear once
// instead of again in each later frame.
EventCommand Erase() { return Cmd(12320); }

// One row of the table. An index equal to the number of lines is the end command that follows the
// list: the zero-tenths wait has two lines, so its steps finish with 2:2.
struct ListCase {
  const char* name;
  uint8_t trigger;
  std::vector<EventCommand> lines;
  // State of switch 1 before the map is entered, which decides the branch of IfSwitch1.
  bool switch1;
  // Frames to run, which may go past the last expected step to show that nothing follows: the wait
  // of two tenths is done in frame 13 but is watched until 20.
  int frames;
  const char* steps;  // "frame:index" of the executed commands
};

// Skipping goes by indent, not by the next matching code. In the inner branch row the false test
// at index 0 passes the 22010 at index 4, which has indent 1, and lands on the one at index 9 with
// indent 0. When a body was taken, its 22010 is still executed and leads to the closing 22011,
// hence 1:3 followed by 1:6.
const ListCase kCases[] = {
    // Waits: the next command runs at F + 6 x tenths, and even 0 tenths waits one frame.
    {"wait of two tenths", kAutorun, {Cmd(11410, 0, {2}), Note(), Erase()}, false, 20, "1:0 13:1 13:2 13:3"},
    {"wait of zero tenths", kAutorun, {Cmd(11410, 0, {0}), Erase()}, false, 5, "1:0 2:1 2:2"},
    {"parallel wait", kParallel, {Cmd(11410, 0, {1}), Note()}, false, 8, "1:0 7:1 7:2 8:0"},
    // Branch skipping with the editor's closers: 10 ends a body, 22011 the construct.
    {"branch taken", kAutorun,
     {IfSwitch1(0), Note(1), Cmd(10, 1), Cmd(22010), Note(1), Cmd(10, 1), Cmd(22011), Erase()}, true, 2,
     "1:0 1:1 1:2 1:3 1:6 1:7 1:8"},
    {"else taken", kAutorun,
     {IfSwitch1(0), Note(1), Cmd(10, 1), Cmd(22010), Note(1), Cmd(10, 1), Cmd(22011), Erase()}, false, 2,
     "1:0 1:3 1:4 1:5 1:6 1:7 1:8"},
    {"inner branch inside a skipped body", kAutorun,
     {IfSwitch1(0), IfSwitch1(1), Note(2), Cmd(10, 2), Cmd(22010, 1), Note(2), Cmd(10, 2), Cmd(22011, 1),
      Cmd(10, 1), Cmd(22010), Note(1), Cmd(10, 1), Cmd(22011), Erase()},
     false, 2, "1:0 1:9 1:10 1:11 1:12 1:13 1:14"},
    {"branch without else and nothing at its depth", kAutorun, {IfSwitch1(0), Note(1), Cmd(10, 1)}, false, 1,
     "1:0 1:3"},
    // Labels.
    {"jump forward to a label", kAutorun, {Cmd(12120, 0, {5}), Note(), Cmd(12110, 0, {5}), Erase()}, false, 2,
     "1:0 1:3 1:4"},
    {"jump to a label that does not exist", kAutorun, {Cmd(12120, 0, {9}), Erase()}, false, 2, "1:0 1:1 1:2"},
    {"the first label of that number counts", kAutorun,
     {Cmd(12120, 0, {3}), Cmd(12110, 0, {3}), Erase(), Cmd(12110, 0, {3}), Note()}, false, 2,
     "1:0 1:2 1:3 1:4 1:5"},
    // Loops and break.
    {"break leaves the loop", kAutorun,
     {Cmd(12210), Note(1), Cmd(12220, 1), Note(1), Cmd(22210), Erase()}, false, 2, "1:0 1:1 1:2 1:5 1:6"},
    {"break inside a branch inside the loop", kAutorun,
     {Cmd(12210), IfSwitch1(1), Cmd(12220, 2), Cmd(10, 2), Cmd(22011, 1), Cmd(22210), Erase()}, true, 2,
     "1:0 1:1 1:2 1:6 1:7"},
    {"break with no loop end stops at the end command", kAutorun, {Cmd(12220), Note()}, false, 1, "1:0 1:2"},
    {"end of loop with no loop goes on", kAutorun, {Cmd(22210), Erase()}, false, 2, "1:0 1:1 1:2"},
    // Comments skip their continuation lines.
    {"comment lines", kAutorun, {Note(), Cmd(22410, 0, {}, "b"), Cmd(22410, 0, {}, "c"), Erase()}, false, 2,
     "1:0 1:3 1:4"},
    // The list's end and its repeats.
    {"end event processing", kAutorun, {Cmd(12310), Note()}, false, 3, "1:0 2:0 3:0"},
    {"autorun restarts each frame while its page holds", kAutorun, {Note()}, false, 3, "1:0 1:1 2:0 2:1 3:0 3:1"},
    {"erase ends the restarts and the rest still runs", kAutorun, {Erase(), Note()}, false, 3, "1:0 1:1 1:2"},
    {"parallel list once per frame", kParallel, {Note(), Note()}, false, 2, "1:0 1:1 1:2 2:0 2:1 2:2"},
    {"parallel stops once erased", kParallel, {Note(), Erase(), Note()}, false, 3, "1:0 1:1"},
};

class CraftedList : public ::testing::TestWithParam<ListCase> {};

// The whole step string is compared, so a command that runs twice, too late or in the wrong order
// fails just like a missing one.
TEST_P(CraftedList, RunsTheCommandsItShould) {
  const ListCase& c = GetParam();
  ScriptFixture f(std::string("list-") + std::to_string(&c - kCases));
  f.Game().System->SetSwitch(1, c.switch1);
  f.AddEvent(2, 2, {{c.trigger, c.lines}});
  f.Enter();
  f.RunFrames(c.frames);
  EXPECT_EQ(f.Steps(), c.steps) << c.name;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and the row names
// contain spaces. The suffix is therefore the row's index, and the readable name appears in the
// failure message.
INSTANTIATE_TEST_SUITE_P(Table, CraftedList, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(InterpreterStack, PastAThousandFramesACallRaisesTheOverflow) {
  ScriptFixture f("overflow");
  // Common event 1 calls itself as its only command, so no call returns and each one adds a frame
  // to the stack.
  f.AddCommonEvent(1, CommonEventRecord::kTriggerCall, {Cmd(1005, 0, {1})});
  f.AddEvent(2, 2, {{kAutorun, {Cmd(1005, 0, {1})}}});
  f.Enter();
  try {
    // One frame has to be enough: the stack limit must be reached before the command budget cuts
    // the recursion off.
    f.RunFrames(1);
    FAIL() << "no overflow";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Event call stack overflow.");
  }
  // The event's frame and the thousand calls on it are there; the next one was refused.
  EXPECT_EQ(f.Game().Interpreter->Frames.Count(), Interpreter::kMaxFrames + 1);
}

// Command 12310 ends only the frame it runs in. The note after it in the common event is missing
// from the trace, while the caller goes on at index 1.
TEST(InterpreterStack, EndInsideACalledEventReturnsToTheCaller) {
  ScriptFixture f("call-return");
  f.AddCommonEvent(1, CommonEventRecord::kTriggerCall, {Cmd(12310), Note()});
  f.AddEvent(2, 2, {{kAutorun, {Cmd(12330, 0, {0, 1}), Note(), Erase()}}});
  f.Enter();
  f.RunFrames(1);
  const std::vector<std::string> trace = f.Trace();
  // Each trace line holds the game frame, the interpreter, the event id, the command index and the
  // command code. The common event's frame has event id 0.
  const std::vector<std::string> want = {"1 main 1 0 12330", "1 main 0 0 12310", "1 main 1 1 12410",
                                         "1 main 1 2 12320", "1 main 1 3 0"};
  EXPECT_EQ(trace, want);
}

// The common event has no event of its own, so 10005 must resolve through the frame that called
// it. The trace is the event's call, then the common event's call, then the first command of page
// 2.
TEST(InterpreterStack, ThisEventInACalledCommonEventIsTheCallersEvent) {
  ScriptFixture f("this-event");
  // The common event erases "this event" by calling its page... of the caller: 10005 names event 1.
  f.AddCommonEvent(1, CommonEventRecord::kTriggerCall, {Cmd(12330, 0, {1, 10005, 2})});
  f.AddEvent(2, 2, {{kAutorun, {Cmd(1005, 0, {1}), Erase()}}, {EventPageRecord::kTriggerAction, {Note()}}});
  // Page 2 depends on switch 7, which stays off here, so page 1 remains the event's page. The call
  // still reaches page 2, because it names the page by number.
  f.map.Unit().Events.LookupById(1).Pages.LookupById(2).Condition.Flags = EventPageCondition::kSwitchA;
  f.map.Unit().Events.LookupById(1).Pages.LookupById(2).Condition.SwitchA = 7;
  f.Enter();
  f.RunFrames(1);
  const std::vector<std::string> trace = f.Trace();
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[2], "1 main 1 0 12410");  // page 2 of event 1, run as event 1
}

// Here no map event stands below the common event, so 10005 names nothing. The call must be passed
// over without an error or a new frame, and index 1 comes next.
TEST(InterpreterStack, ThisEventWithNoEventCallsNothing) {
  ScriptFixture f("no-event");
  f.AddCommonEvent(1, CommonEventRecord::kTriggerAutorun, {Cmd(12330, 0, {1, 10005, 1}), Note()});
  f.Game().System->SetSwitch(1, true);
  f.world->Database->CommonEvents.LookupById(1).SwitchFlag = true;
  f.Enter();
  f.RunFrames(1);
  f.Game().System->SetSwitch(1, false);
  const std::vector<std::string> trace = f.Trace();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[0], "1 main 0 0 12330");
  EXPECT_EQ(trace[1], "1 main 0 1 12410");
}

// Unlike an autorun map event, which starts once per frame, this one starts again as soon as it
// ends. Its end commands are traced and count toward the budget as well as its notes.
TEST(Autorun, ACommonEventIsPushedAgainWithinTheFrameUntilTheBudget) {
  ScriptFixture f("common-autorun");
  f.AddCommonEvent(1, CommonEventRecord::kTriggerAutorun, {Note()});
  f.Enter();
  f.RunFrames(1);
  const std::vector<std::string> trace = f.Trace();
  EXPECT_EQ(trace.size(), static_cast<size_t>(Interpreter::kCommandsPerFrame));
}

// The common event is added first, yet the map event's three commands come before it, so the order
// of adding does not decide.
TEST(Autorun, AStartedEventRunsBeforeTheCommonEventOfTheSameFrame) {
  ScriptFixture f("event-before-common");
  f.AddCommonEvent(1, CommonEventRecord::kTriggerAutorun, {Note()});
  f.AddEvent(2, 2, {{kAutorun, {Note(), Erase()}}});
  f.Enter();
  f.RunFrames(1);
  const std::vector<std::string> trace = f.Trace();
  // Only a lower bound, since the common event keeps repeating until the budget is used up.
  ASSERT_GE(trace.size(), 4u);
  EXPECT_EQ(trace[0], "1 main 1 0 12410");
  EXPECT_EQ(trace[2], "1 main 1 2 0");
  EXPECT_EQ(trace[3], "1 main 0 0 12410");
}

// Without commands the list must not be pushed at all: not even an end command is traced, and the
// field is not left with a start pending.
TEST(Autorun, AnEmptyAutorunCommonEventNeverStarts) {
  ScriptFixture f("empty-common");
  f.AddCommonEvent(1, CommonEventRecord::kTriggerAutorun, {});
  f.Enter();
  f.RunFrames(3);
  EXPECT_TRUE(f.Trace().empty());
  EXPECT_FALSE(f.field->EventStartPending());
}

// While the switch is off, both the position and the remaining wait stand still. The wait begins
// in frame 1, frames 2 to 21 do not count, and the six frames 22 to 27 complete it, so index 2
// runs in frame 27.
TEST(ParallelCommonEvent, ResumesWhereItStoodWhenItsSwitchComesBack) {
  ScriptFixture f("common-parallel");
  CommonEventRecord& c = f.AddCommonEvent(1, CommonEventRecord::kTriggerParallel, {Note(), Cmd(11410, 0, {1}), Note()});
  c.SwitchFlag = true;
  c.SwitchId = 2;
  f.Game().System->SetSwitch(2, true);
  f.Enter();
  f.RunFrames(1);  // note, wait
  f.Game().System->SetSwitch(2, false);
  f.RunFrames(20);
  f.Game().System->SetSwitch(2, true);
  f.RunFrames(6);
  EXPECT_EQ(f.Steps(), "1:0 1:1 27:2 27:3");
}

// Ending the frame must also make its handle useless, so that a result arriving later finds no
// frame to write to.
TEST(TestPlay, F10EndsTheTopFrameAndDropsAPendingResult) {
  ScriptFixture f("f10");
  f.Game().Flags.IsTestPlay = true;
  f.AddEvent(2, 2, {{kAutorun, {Cmd(11410, 0, {100}), Note()}}});
  f.Enter();
  f.RunFrames(1);
  MainInterpreter& main = *f.Game().Interpreter;
  ASSERT_TRUE(main.IsRunning());
  const FrameHandle pending = main.HoldResult(0);
  // The wait alone would keep the note back for 600 frames. With it cleared, the missing 1:1 step
  // cannot be put down to the wait.
  main.WaitFrames = 0;
  platform::InputEvent down;
  down.type = platform::InputEvent::Type::KeyDown;
  down.key = platform::Key::F10;
  f.Game().Input->HandleEvent(down);
  f.Game().Input->Poll();
  f.RunFrames(1);
  EXPECT_FALSE(main.IsRunning());
  EXPECT_EQ(main.FrameOf(pending), nullptr);
  EXPECT_FALSE(main.SetBranchResult(pending, 0));
  EXPECT_EQ(f.Steps(), "1:0");
}

// Both rounds give the walker the same unfinished route and differ only in Active. An inactive
// event must not count, or a route that can no longer finish would block the interpreter.
TEST(WaitForMoves, ErasedAndPagelessEventsDoNotHoldTheWait) {
  for (const bool active : {false, true}) {
    ScriptFixture f(std::string("moves-") + (active ? "active" : "erased"));
    f.AddEvent(2, 2, {{kAutorun, {Note(), Erase()}}});
    f.AddEvent(5, 5, {{EventPageRecord::kTriggerAction, {}}});
    f.Enter();
    MapEvent& walker = f.Event(2);
    walker.StartForcedRoute(std::string(8, '\x01'), 8, false, false);  // eight steps: not done this frame
    if (!active) walker.Active = false;
    // Set by hand before the first frame, so the autorun event's very first command is what the
    // wait holds back or lets through.
    f.Game().Interpreter->WaitingForMoves = true;
    f.RunFrames(1);
    walker.ForcedRouteActive = false;
    // Covers both rounds at once: no steps when the walker is active, some when it is not.
    EXPECT_EQ(f.Steps().empty(), active) << (active ? "a moving event holds the wait" : "an erased one does not");
  }
}

// Drives the interpreter directly, without entering a map. A handle stands for one particular
// frame, not for a place in the stack.
TEST(FrameHandle, AResultReachesItsFrameOnlyWhileTheFrameLives) {
  ScriptFixture f("handle");
  MainInterpreter& main = *f.Game().Interpreter;
  EventCommandList list;
  FillList(list, {Note()});
  main.StartList(0, list);
  // Selector 3 is the fourth byte, so storing its result grows the empty BranchResults to four
  // entries.
  const FrameHandle h = main.HoldResult(3);
  EXPECT_TRUE(main.SetBranchResult(h, 1));
  EXPECT_EQ(main.TopFrame().BranchResults.size(), 4u);
  EXPECT_EQ(main.TopFrame().BranchResults[0], 0) << "new selector bytes are zero";
  EXPECT_EQ(main.TopFrame().BranchResults[3], 1);
  main.PushCall(0, list);
  EXPECT_TRUE(main.SetBranchResult(h, 2)) << "a frame under a call still lives";
  main.Reset();  // a page change
  // Same list, event id and stack position as before, so only the identity of the frame can tell
  // the old handle from the new one.
  main.StartList(0, list);
  EXPECT_FALSE(main.SetBranchResult(h, 0)) << "a new frame is not the old one";
  EXPECT_EQ(main.TopFrame().BranchSize, 0);
}

}  // namespace
}  // namespace veskan::test

namespace veskan::test {
namespace {

// Both waits last 60 frames, so both lists are still alive when the dump is taken after frame 1.
// The pc is 1 because it already points past the wait.
TEST(InterpreterDump, ShowsTheMainStackAndTheRunningParallelProcesses) {
  ScriptFixture f("dump");
  f.AddEvent(2, 2, {{EventPageRecord::kTriggerAutorun, {Cmd(11410, 0, {10}), Cmd(12320)}}});
  f.AddEvent(3, 2, {{EventPageRecord::kTriggerParallel, {Cmd(11410, 0, {10})}}});
  f.Enter();
  f.RunFrames(1);
  const std::string dump = DumpState(f.Game(), 1);
  // Looks for one fragment, so other parts of the dump can change without breaking this test.
  EXPECT_NE(dump.find("\"interpreter\":{\"frames\":[{\"event\":1,\"pc\":1}],\"parallel\":1}"), std::string::npos) << dump;
}

}  // namespace
}  // namespace veskan::test
