/*
 * Runs short command lists as map events and checks which commands were executed in which frame.
 * Events are added before Enter, RunFrames plays them, and Trace gives one line per executed
 * command. The three tests cover what stops a list within a frame: a wait, the end of a parallel
 * list, and the command budget.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace veskan::test {
namespace {

constexpr uint8_t kAutorun = EventPageRecord::kTriggerAutorun;
constexpr uint8_t kParallel = EventPageRecord::kTriggerParallel;

TEST(InterpreterCore, AutorunEventWaitsThenErasesItself) {
  ScriptFixture f("autorun-wait");
  f.AddEvent(2, 2, {{kAutorun, {Cmd(11410, 0, {1}), Cmd(12320), Cmd(0)}}});
  f.Enter();
  f.RunFrames(12);
  const std::vector<std::string> trace = f.Trace();
  // The wait runs on frame 1 and the next command on frame 1 + 6.
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0], "1 main 1 0 11410");
  EXPECT_EQ(trace[1], "7 main 1 1 12320");
  EXPECT_EQ(trace[2], "7 main 1 2 0");
  EXPECT_FALSE(f.Game().Interpreter->IsRunning());
}

TEST(InterpreterCore, ParallelListWithoutWaitRunsOncePerFrame) {
  ScriptFixture f("parallel-once");
  f.AddEvent(2, 2, {{kParallel, {Cmd(12410, 0, {}, "a"), Cmd(22410, 0, {}, "b"), Cmd(0)}}});
  f.Enter();
  f.RunFrames(3);
  const std::vector<std::string> trace = f.Trace();
  // Two commands in each of three frames: the continuation line at index 1 is skipped.
  ASSERT_EQ(trace.size(), 6u);
  EXPECT_EQ(trace[0], "1 event:1 1 0 12410");
  EXPECT_EQ(trace[1], "1 event:1 1 2 0");
  EXPECT_EQ(trace[5], "3 event:1 1 2 0");
}

TEST(InterpreterCore, LoopWithoutWaitIsCutAtTheFrameBudget) {
  ScriptFixture f("budget");
  f.AddEvent(2, 2, {{kAutorun, {Cmd(12210), Cmd(12110, 1, {1}), Cmd(10, 1), Cmd(22210), Cmd(0)}}});
  f.Enter();
  f.RunFrames(2);
  const std::vector<std::string> trace = f.Trace();
  // The loop never ends by itself, so each frame uses its full budget.
  ASSERT_EQ(trace.size(), 2u * Interpreter::kCommandsPerFrame);
  EXPECT_EQ(trace.front().rfind("1 main", 0), 0u);
  EXPECT_EQ(trace.back().rfind("2 main", 0), 0u);
}

}  // namespace
}  // namespace veskan::test
