// The interpreter: 100 parallel events each in a tight loop must run at least 20 million simple
// commands a second on one core, and 100 idle parallel events must cost under 20 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/script/ScriptFixture.h"
#include "base/Log.h"

namespace veskan {
namespace {

using test::Cmd;

constexpr int kEvents = 100;

std::unique_ptr<test::ScriptFixture> MakeField(std::vector<EventCommand> lines) {
  Log::SetQuiet(true);
  auto f = std::make_unique<test::ScriptFixture>("bench-interpreter");
  f->Game().Trace = nullptr;
  for (int i = 0; i < kEvents; ++i) f->AddEvent(i % 20, i / 20, {{EventPageRecord::kTriggerParallel, lines}});
  f->Enter();
  return f;
}

uint64_t CommandsRun(test::ScriptFixture& f) {
  uint64_t n = 0;
  for (const auto& c : f.world->Map->Events)
    n += dynamic_cast<const ParallelInterpreter&>(*c->AsEvent()->Interpreter()).CommandsRun;
  return n;
}

// Each event spends its whole budget every frame: a loop around a comment.
void BM_ParallelTightLoops(benchmark::State& state) {
  auto f = MakeField({Cmd(12210), Cmd(12410, 1, {}, "tick"), Cmd(22210)});
  f->RunFrames(1);
  const uint64_t before = CommandsRun(*f);
  for (auto _ : state) f->RunFrames(1);
  state.SetItemsProcessed(static_cast<int64_t>(CommandsRun(*f) - before));
}
BENCHMARK(BM_ParallelTightLoops)->Unit(benchmark::kMillisecond);

// Each event waits: its interpreter only counts the wait down.
void BM_IdleParallelEvents(benchmark::State& state) {
  auto f = MakeField({Cmd(11410, 0, {1000000})});
  f->RunFrames(1);
  std::vector<ParallelInterpreter*> interpreters;
  for (const auto& c : f->world->Map->Events)
    interpreters.push_back(dynamic_cast<ParallelInterpreter*>(c->AsEvent()->Interpreter()));
  for (auto _ : state)
    for (ParallelInterpreter* s : interpreters) s->RunParallelFrame();
}
BENCHMARK(BM_IdleParallelEvents)->Unit(benchmark::kMicrosecond);

// The whole field frame with those idle events, for comparison.
void BM_FieldFrameWithIdleParallelEvents(benchmark::State& state) {
  auto f = MakeField({Cmd(11410, 0, {1000000})});
  f->RunFrames(1);
  for (auto _ : state) f->RunFrames(1);
}
BENCHMARK(BM_FieldFrameWithIdleParallelEvents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
