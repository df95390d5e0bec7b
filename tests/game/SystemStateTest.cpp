// Switches and variables of the runtime system state, and their part of the state dump.
#include <gtest/gtest.h>

#include <climits>

#include "app/StateDump.h"
#include "app/SystemStateDump.h"
#include "base/Log.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

TEST(SystemState, SwitchesAndVariablesGrowOnWriteAndReadZeroOutside) {
  SystemState s;
  EXPECT_FALSE(s.GetSwitch(0));
  EXPECT_FALSE(s.GetSwitch(1));
  EXPECT_EQ(s.GetVariable(0), 0);
  EXPECT_EQ(s.GetVariable(-5), 0);
  // Writing one high id grows the list to exactly that id, and the ids skipped on the way read as
  // 0. Reading 5001 afterwards does not grow it.
  s.SetVariable(5000, 1);
  EXPECT_EQ(s.VariableCount(), 5000);
  EXPECT_EQ(s.GetVariable(5000), 1);
  EXPECT_EQ(s.GetVariable(4999), 0);
  EXPECT_EQ(s.GetVariable(5001), 0);
  s.SetSwitch(3, true);
  EXPECT_EQ(s.SwitchCount(), 3);
  EXPECT_TRUE(s.GetSwitch(3));
  EXPECT_FALSE(s.GetSwitch(2));
  // Clearing a switch keeps its place, so the count stays at 3.
  s.SetSwitch(3, false);
  EXPECT_FALSE(s.GetSwitch(3));
  // Ids below 1 are ignored and do not grow anything.
  s.SetSwitch(0, true);
  s.SetVariable(-1, 7);
  EXPECT_EQ(s.SwitchCount(), 3);
  EXPECT_EQ(s.VariableCount(), 5000);
}

TEST(SystemState, IdsAboveTheCeilingAreNeverStored) {
  Log::SetQuiet(true);
  SystemState s;
  // The ceiling itself is still a valid id; refusal starts one above it.
  s.SetVariable(SystemState::kMaxStateId, -9);
  EXPECT_EQ(s.GetVariable(SystemState::kMaxStateId), -9);
  for (int32_t id : {SystemState::kMaxStateId + 1, INT32_MAX}) {
    s.SetVariable(id, 1);
    s.SetSwitch(id, true);
    EXPECT_EQ(s.GetVariable(id), 0);
    EXPECT_FALSE(s.GetSwitch(id));
  }
  EXPECT_EQ(s.VariableCount(), SystemState::kMaxStateId);
  // The switches were written only with refused ids, so their list never grew, while the variables
  // keep the size from the one accepted write.
  EXPECT_EQ(s.SwitchCount(), 0);
  Log::SetQuiet(false);
}

TEST(SystemState, ResetStartsANewGame) {
  SystemState s;
  // Each field first gets a value other than its reset value, so a field that Reset() misses shows
  // up below.
  s.CurrentScene = 6;
  s.FrameCount = 99;
  s.SetSwitch(2, true);
  s.SetVariable(2, 3);
  s.MessagePosition = 0;
  s.Transition[3] = 7;
  s.MenuAllowed = false;
  s.LastSaveSlot = 9;
  s.Reset();
  EXPECT_EQ(s.CurrentScene, 0);
  EXPECT_EQ(s.FrameCount, 0);
  EXPECT_EQ(s.SwitchCount(), 0);
  EXPECT_EQ(s.VariableCount(), 0);
  EXPECT_EQ(s.MessagePosition, 2);
  EXPECT_TRUE(s.MessageAvoidsHero);
  // 255 stands for the database's value, so a new game drops the override.
  EXPECT_EQ(s.Transition[3], 255);
  EXPECT_TRUE(s.MenuAllowed);
  EXPECT_EQ(s.LastSaveSlot, 1);
}

TEST(SystemState, DumpListsSwitchesAndVariablesFromIdOne) {
  SystemState s;
  s.SetSwitch(2, true);
  s.SetVariable(3, -42);
  JsonWriter json;
  json.BeginObject();
  DumpSystemState(s, json);
  json.EndObject();
  // Ids start at 1, so the first array element is id 1. Writing only switch 2 and variable 3
  // therefore gives one leading false and two leading zeros.
  EXPECT_EQ(json.Text(), R"({"switches":[false,true],"variables":[0,0,-42]})");
}

}  // namespace
}  // namespace veskan
