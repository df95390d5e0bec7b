// Reading each hostile database layout at 1 MB: time, and the peak memory the reader holds
// (as "peak_MB", measured by the allocations it makes). Targets: under 50 ms and 64 MB each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "base/Errors.h"
#include "data/Database.h"
#include "data/HostileLayouts.h"

namespace {

std::atomic<int64_t> gLive{0}, gPeak{0};
std::atomic<bool> gCounting{false};

void Note(int64_t delta) {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  const int64_t now = gLive.fetch_add(delta, std::memory_order_relaxed) + delta;
  int64_t peak = gPeak.load(std::memory_order_relaxed);
  while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

}  // namespace

// Sized allocations carry their size in front, so that a free can be counted. Kept out of line:
// inlined into the library's containers, the compiler mistakes the offset header for a fault.
[[gnu::noinline]] void* operator new(std::size_t n) {
  auto* p = static_cast<std::size_t*>(std::malloc(n + 16));
  if (!p) throw std::bad_alloc();
  *p = n;
  Note(static_cast<int64_t>(n));
  return reinterpret_cast<char*>(p) + 16;
}
[[gnu::noinline]] void operator delete(void* q) noexcept {
  if (!q) return;
  auto* p = reinterpret_cast<std::size_t*>(static_cast<char*>(q) - 16);
  Note(-static_cast<int64_t>(*p));
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* q, std::size_t) noexcept { operator delete(q); }

namespace {

using namespace veskan;

void BM_ReadHostileLayout(benchmark::State& state) {
  const hostile::Layout& layout = hostile::Layouts()[static_cast<size_t>(state.range(0))];
  const std::string bytes = layout.Make(1 << 20);
  state.SetLabel(layout.Name);
  int64_t peak = 0;
  bool refused = false;
  for (auto _ : state) {
    gLive = 0;
    gPeak = 0;
    gCounting = true;
    {
      Database db;
      try {
        db.Parse(bytes, "hostile.ldb");
      } catch (const ReadError&) {
        refused = true;
      }
      benchmark::DoNotOptimize(db.Switches.Count());
    }
    gCounting = false;
    peak = std::max<int64_t>(peak, gPeak.load());
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_ReadHostileLayout)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
