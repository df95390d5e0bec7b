// What a translation costs at start-up and on entering a map: reading its PO files and putting
// it into a database of 2,000 records in every table and into a map of 2,000 messages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "base/TextCodec.h"
#include "data/Database.h"
#include "data/DbSample.h"
#include "data/MapRecord.h"
#include "data/Translation.h"
#include "data/TranslationApplier.h"
#include "data/TranslationTemplate.h"

namespace {

using namespace veskan;

// Times reading a PO file and applying translations to a database and to a map. DatabaseBytes
// holds the serialized sample and DatabasePo parses it into a filled-in PO file; both are
// function-local statics, built on first use and shared by the benchmarks that need them. The two
// applying benchmarks build their applier once, then give each iteration a fresh, untranslated
// target prepared while the timer is paused.
const std::string& DatabaseBytes() {
  static const std::string bytes = MakeSampleDatabase(2000, 11, {3, 4})->Serialize();
  return bytes;
}

// Every entry translated, as a finished translation is.
PoFile Translated(PoFile po) {
  // The prefix makes each translation non-empty and different from its original; an empty one
  // counts as untranslated in a PO file.
  for (PoEntry& e : po.Entries) e.Translation = "T: " + e.Original;
  return po;
}

const PoFile& DatabasePo() {
  static const PoFile po = [] {
    Database db;
    db.Parse(DatabaseBytes(), "VESKAN.ldb");
    return Translated(TranslationTemplate::FromDatabase(db, TextCodec("CP1252")));
  }();
  return po;
}

void FillMap(MapRecord& map) {
  for (int id = 1; id <= 100; ++id) {
    EventCommandList& list = map.Events.FindOrCreate(id).Pages.FindOrCreate(1).Commands;
    list.Clear();
    // 100 events with 20 messages each give 2,000 messages, every one a 10110 command followed by
    // a 20110 command. The event id and k make all the first lines differ.
    for (int k = 0; k < 20; ++k) {
      list.Append({10110, 0, "Event " + std::to_string(id) + " says line " + std::to_string(k), {}});
      list.Append({20110, 0, "and a second line", {}});
    }
    list.Append({0, 0, "", {}});
  }
}

void BM_ReadTranslationFile(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("veskan-bench-" + std::to_string(getpid()) + ".po"))
          .string();
  // Written before the loop, so only reading is timed. The process id in the name keeps
  // simultaneous runs off each other's file.
  DatabasePo().Write(path);
  for (auto _ : state) benchmark::DoNotOptimize(PoFile::Read(path).Entries.size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(DatabasePo().Entries.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadTranslationFile)->Unit(benchmark::kMillisecond);

void BM_TranslateDatabase(benchmark::State& state) {
  Translation t;
  t.Add("VESKAN.ldb", DatabasePo());
  const TranslationApplier applier(t, "CP1252");
  for (auto _ : state) {
    state.PauseTiming();
    // Applying changes the database in place, so reusing one would hand later iterations text that
    // is already translated.
    Database db;
    db.Parse(DatabaseBytes(), "VESKAN.ldb");
    state.ResumeTiming();
    applier.ApplyToDatabase(db);
  }
}
BENCHMARK(BM_TranslateDatabase)->Unit(benchmark::kMillisecond);

void BM_TranslateMap(benchmark::State& state) {
  MapRecord source;
  FillMap(source);
  Translation t;
  // The file name here is the same one passed to ApplyToMap below.
  t.Add("Map0001.lmu", Translated(TranslationTemplate::FromMap(source, "Map0001", TextCodec("CP1252"))));
  const TranslationApplier applier(t, "CP1252");
  for (auto _ : state) {
    state.PauseTiming();
    MapRecord map;
    FillMap(map);
    state.ResumeTiming();
    applier.ApplyToMap(map, "Map0001.lmu");
  }
}
BENCHMARK(BM_TranslateMap)->Unit(benchmark::kMillisecond);

}  // namespace
