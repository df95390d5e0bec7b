// Start-up cost of telling a game's code page: a game of 600 maps with event text and a
// database of 50,000 strings, read and scored as the player does before its first frame.
// Target: at most 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/TextCodec.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace {
namespace fs = std::filesystem;

struct BigGame {
  fs::path dir = fs::temp_directory_path() / ("veskan_bench_codepage_" + std::to_string(::getpid()));
  Database db;
  MapTree tree;

  BigGame() {
    fs::create_directories(dir);
    const TextCodec codec("CP1250");
    std::string line, name;
    codec.FromUtf8("Üdvözöllek, hős! Találtál egy gyűrűt a kastélyban.", line);
    codec.FromUtf8("Erő", name);
    // 50,000 strings: 5,000 items of ten names each would need every table; heroes' titles do.
    for (int i = 1; i <= 50000; ++i) db.Heroes.FindOrCreate(i).Title = i % 2 ? line : name;
    tree.FindOrCreate(0).Name = "Game";
    tree.TreeOrder = {0};
    MapRecord map;
    map.Resize(40, 30);
    EventPageRecord& page = map.Events.FindOrCreate(1).Pages.FindOrCreate(1);
    for (int k = 0; k < 40; ++k) {
      EventCommand command;
      command.Code = 10110;
      command.Text = line;
      page.Commands.Append(command);
    }
    page.Commands.Append(EventCommand{});
    const std::string bytes = map.WriteFile();
    for (int id = 1; id <= 600; ++id) {
      tree.FindOrCreate(id).Name = name + std::to_string(id);
      tree.TreeOrder.push_back(id);
      std::ofstream(dir / MapFileName(id), std::ios::binary) << bytes;
    }
  }
  ~BigGame() { fs::remove_all(dir); }
};

void BM_DetectCodePageOfLargeGame(benchmark::State& state) {
  static BigGame game;
  for (auto _ : state) {
    CodePageChoice choice = DetectCodePages(GatherGameText(game.db, &game.tree, game.dir), game.dir, {});
    benchmark::DoNotOptimize(choice);
  }
}
BENCHMARK(BM_DetectCodePageOfLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
