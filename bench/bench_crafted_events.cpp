// A crafted event of 1,000,000 commands (comments, then a long wait) set going on the map: the
// first frame, which starts its list, must stay within a normal frame (16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/script/ScriptFixture.h"
#include "base/Log.h"

namespace veskan {
namespace {

using test::Cmd;

constexpr int kCommands = 1000000;

void BM_FirstFrameOfAMillionCommandEvent(benchmark::State& state) {
  Log::SetQuiet(true);
  std::vector<EventCommand> lines;
  lines.reserve(kCommands);
  lines.push_back(Cmd(11410, 0, {1000000}));  // a wait: the rest is only carried
  for (int i = 1; i < kCommands; ++i) lines.push_back(Cmd(12410, 0, {}, "line"));
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<test::ScriptFixture>("bench-crafted-events");
    f->Game().Trace = nullptr;
    f->AddEvent(3, 3, {{EventPageRecord::kTriggerParallel, lines}});
    f->Enter();
    state.ResumeTiming();
    f->RunFrames(1);
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrameOfAMillionCommandEvent)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace veskan
