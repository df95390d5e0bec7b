// Event command lists: any bytes that decode as a list run on a small map, as an autorun event,
// a parallel event and a parallel common event, for a few hundred frames without fault, without
// hanging and without any interpreter running more than its budget in a frame.
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/script/ScriptFixture.h"
#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "base/Log.h"

using namespace veskan;
using veskan::test::Cmd;

namespace {

constexpr int kFrames = 200;
// A list that loops runs every interpreter's whole budget each frame; once this many commands
// have run, further frames of it find nothing new and only slow the fuzzer down.
constexpr uint64_t kCommandsPerInput = 100000;

// The commands run this frame; aborts past the budget.
uint64_t CheckBudget(const Interpreter& s, uint64_t& before) {
  const uint64_t run = s.CommandsRun - before;
  if (run > static_cast<uint64_t>(Interpreter::kCommandsPerFrame)) std::abort();
  before = s.CommandsRun;
  return run;
}

std::string Encoded(std::initializer_list<EventCommand> lines) {
  EventCommandList list;
  veskan::test::FillList(list, lines);
  return list.Encode();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::SetQuiet(true);
  EventCommandList list;
  try {
    list.Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const GameError&) {
    return 0;
  }
  test::ScriptFixture f("fuzz-interpreter");
  f.Game().Trace = nullptr;
  auto page = [&](uint8_t trigger) {
    EventRecord& e = f.AddEvent(3 + trigger, 4, {{trigger, {}}});
    e.Pages.LookupById(1).Commands = list;  // as it is: perhaps without its end command
  };
  page(EventPageRecord::kTriggerAutorun);
  page(EventPageRecord::kTriggerParallel);
  page(EventPageRecord::kTriggerAction);
  f.AddCommonEvent(1, CommonEventRecord::kTriggerParallel, {}).Commands = list;
  f.AddCommonEvent(2, CommonEventRecord::kTriggerCall, {}).Commands = list;
  f.Enter();
  std::vector<Interpreter*> interpreters = {f.Game().Interpreter};
  for (const auto& c : f.world->Map->Events)
    if (MapEvent* e = c->AsEvent(); e && e->Interpreter())
      interpreters.push_back(dynamic_cast<ParallelInterpreter*>(e->Interpreter()));
  for (CommonEvent& item : *f.Game().CommonEvents)
    interpreters.push_back(&dynamic_cast<ParallelInterpreter&>(item.Interpreter()));
  std::vector<uint64_t> counts(interpreters.size());
  for (size_t i = 0; i < interpreters.size(); ++i) counts[i] = interpreters[i]->CommandsRun;
  uint64_t total = 0;
  try {
    for (int frame = 0; frame < kFrames && total < kCommandsPerInput; ++frame) {
      f.RunFrames(1);
      for (size_t i = 0; i < interpreters.size(); ++i) total += CheckBudget(*interpreters[i], counts[i]);
    }
  } catch (const GameError&) {
    // A game error (a missing event, the call stack limit) ends the game with its message.
  }
  return 0;
}

std::vector<std::string> VeskanFuzzSeeds() {
  return {
      Encoded({Cmd(12010, 0, {0, 1, 0, 1}), Cmd(12410, 1, {}, "a"), Cmd(10, 1), Cmd(22010), Cmd(12220, 1),
               Cmd(10, 1), Cmd(22011), Cmd(11410, 0, {1})}),
      Encoded({Cmd(12210), Cmd(12120, 1, {4}), Cmd(12110, 1, {4}), Cmd(22210)}),
      Encoded({Cmd(12330, 0, {0, 2}), Cmd(12330, 0, {1, 10005, 1}), Cmd(1005, 0, {1}), Cmd(12320)}),
      Encoded({Cmd(20140, 3, {2}), Cmd(22010, 1000), Cmd(12220), Cmd(22210, 7), Cmd(12410), Cmd(22410)}),
      Encoded({Cmd(11410, 0, {0, 1}), Cmd(5002, 0, {1, 2, 3}, "later runtime"), Cmd(12310)}),
      std::string("\x8c\x1a\x00\x00\x00", 5),  // a wait without its end command
  };
}
