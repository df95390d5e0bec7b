// Map parsing: a 500 x 500 map with events must load in well under a frame budget (5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace {

// Builds the map in memory and returns the bytes WriteFile makes of it, so the benchmarks below
// measure parsing and writing without any disk access.
std::string BigMapFile() {
  MapRecord map;
  map.Resize(500, 500);
  for (size_t i = 0; i < map.LowerLayer.size(); ++i) {
    // The multiplication comes before the shift, and the cast keeps the low 16 bits. This scatters
    // neighbouring cells: with a 64-bit size_t, cell 1 gets 2531 and cell 2 gets 5062.
    map.LowerLayer[i] = static_cast<uint16_t>(i * 2654435761u >> 20);
    map.UpperLayer[i] = static_cast<uint16_t>(10000 + (i % 144));
  }
  for (int32_t id = 1; id <= 200; ++id) {
    EventRecord& e = map.Events.FindOrCreate(id);
    e.Name = "EV" + std::to_string(id);
    e.X = id;
    // Event 200 stands at (200, 400), so all events lie inside the map, each on its own tile.
    e.Y = id * 2 % 500;
    EventPageRecord& p = e.Pages.LookupById(1);
    p.SpriteName = "People1";
    p.Commands.Clear();
    for (int i = 0; i < 20; ++i) p.Commands.Append({10110, 0, "A line of message text", {}});
    // Ends the list with a command of code 0, which makes 21 commands for each event.
    p.Commands.Append({0, 0, "", {}});
  }
  return map.WriteFile();
}

void BM_ParseMap500x500(benchmark::State& state) {
  const std::string file = BigMapFile();
  for (auto _ : state) {
    // A fresh record for each iteration, so its construction and destruction are part of the time.
    MapRecord map;
    map.ReadFile(file, "Map0001.lmu");
    benchmark::DoNotOptimize(map.LowerLayer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ParseMap500x500)->Unit(benchmark::kMillisecond);

void BM_WriteMap500x500(benchmark::State& state) {
  MapRecord map;
  // Parsed once before the loop, so only WriteFile is timed.
  map.ReadFile(BigMapFile(), "Map0001.lmu");
  for (auto _ : state) benchmark::DoNotOptimize(map.WriteFile());
}
BENCHMARK(BM_WriteMap500x500)->Unit(benchmark::kMillisecond);

void BM_ParseMapTree2000(benchmark::State& state) {
  MapTree tree;
  for (int32_t id = 0; id <= 2000; ++id) {
    MapInfo& e = tree.FindOrCreate(id);
    e.Name = "Map name " + std::to_string(id);
    // Gives each map up to four children, with the parent created before them: map 9 hangs under
    // map 2, and maps 1 to 3 under map 0.
    e.ParentId = id / 4;
    e.Encounters.FindOrCreate(1).TroopId = id % 50 + 1;
    tree.TreeOrder.push_back(id);
  }
  const std::string file = tree.WriteFile();
  for (auto _ : state) {
    MapTree back;
    back.ReadFile(file, "VESKAN.lmt");
    benchmark::DoNotOptimize(back.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ParseMapTree2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
