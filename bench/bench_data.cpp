// Parsing speed of the data files: a database with 2,000 records in every table, and a
// 500 x 500 map.
#include <benchmark/benchmark.h>

#include "data/DbSample.h"
#include "data/LD_Database.h"
#include "data/LD_Map.h"

namespace {

using namespace veskan;

const std::string& SampleDatabaseBytes() {
  static const std::string bytes = MakeSampleDatabase(2000, 11, {3, 4})->Serialize();
  return bytes;
}

void BM_ParseDatabase(benchmark::State& state) {
  const std::string& bytes = SampleDatabaseBytes();
  for (auto _ : state) {
    TLcfDatabaseFile db;
    db.Parse(bytes, "VESKAN.ldb");
    benchmark::DoNotOptimize(db.Heroes.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseDatabase)->Unit(benchmark::kMillisecond);

void BM_WriteDatabase(benchmark::State& state) {
  TLcfDatabaseFile db;
  db.Parse(SampleDatabaseBytes(), "VESKAN.ldb");
  for (auto _ : state) benchmark::DoNotOptimize(db.Serialize());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(SampleDatabaseBytes().size()));
}
BENCHMARK(BM_WriteDatabase)->Unit(benchmark::kMillisecond);

void BM_ParseLargeMap(benchmark::State& state) {
  TLcfMap made;
  made.Resize(500, 500);
  for (size_t i = 0; i < made.LowerLayer.size(); ++i) made.LowerLayer[i] = static_cast<uint16_t>(5000 + i % 144);
  const std::string bytes = made.WriteFile();
  for (auto _ : state) {
    TLcfMap map;
    map.ReadFile(bytes, "Map0001.lmu");
    benchmark::DoNotOptimize(map.LowerLayer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseLargeMap)->Unit(benchmark::kMillisecond);

}  // namespace
