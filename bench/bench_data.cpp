// Reading and writing speed of a database with 2,000 records in every table (maps have their
// own benchmarks).
#include <benchmark/benchmark.h>

#include "data/Database.h"
#include "data/DbSample.h"

namespace {

using namespace veskan;

// Times parsing and serializing on bytes held in memory, so no disk access is counted. Both
// benchmarks share one sample, built on the first call; each asks for it before its timed loop,
// which keeps the building out of the result.
const std::string& SampleDatabaseBytes() {
  static const std::string bytes = MakeSampleDatabase(2000, 11, {3, 4})->Serialize();
  return bytes;
}

void BM_ParseDatabase(benchmark::State& state) {
  const std::string& bytes = SampleDatabaseBytes();
  for (auto _ : state) {
    // A new database for each pass, so its construction and destruction are timed along with the
    // parsing.
    Database db;
    db.Parse(bytes, "VESKAN.ldb");
    benchmark::DoNotOptimize(db.Heroes.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseDatabase)->Unit(benchmark::kMillisecond);

void BM_WriteDatabase(benchmark::State& state) {
  Database db;
  db.Parse(SampleDatabaseBytes(), "VESKAN.ldb");
  for (auto _ : state) benchmark::DoNotOptimize(db.Serialize());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(SampleDatabaseBytes().size()));
}
BENCHMARK(BM_WriteDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
