// Start-up cost of telling a game's code page: a game of 600 maps with event text and a
// database of 50,000 strings, read and scored as the player does before its first frame.
// Target: at most 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/TextCodec.h"
#include "shell/CodePageDetect.h"

namespace veskan {
namespace {
namespace fs = std::filesystem;

struct TBigGame {
  fs::path dir = fs::temp_directory_path() / ("veskan_bench_codepage_" + std::to_string(::getpid()));
  TLcfDatabaseFile db;
  TLcfMapInfoList tree;

  TBigGame() {
    fs::create_directories(dir);
    const TTextCodec codec("CP1250");
    std::string line, name;
    codec.FromUtf8("Üdvözöllek, hős! Találtál egy gyűrűt a kastélyban.", line);
    codec.FromUtf8("Erő", name);
    // 50,000 strings: 5,000 items of ten names each would need every table; heroes' titles do.
    for (int i = 1; i <= 50000; ++i) db.Heroes.FindOrCreate(i).Title = i % 2 ? line : name;
    tree.FindOrCreate(0).Name = "Game";
    tree.TreeOrder = {0};
    TLcfMap map;
    map.Resize(40, 30);
    TLcfEventPageItem& page = map.Events.FindOrCreate(1).Pages.FindOrCreate(1);
    for (int k = 0; k < 40; ++k) {
      TLcfEventScriptLine command;
      command.Code = 10110;
      command.Text = line;
      page.Commands.Append(command);
    }
    page.Commands.Append(TLcfEventScriptLine{});
    const std::string bytes = map.WriteFile();
    for (int id = 1; id <= 600; ++id) {
      tree.FindOrCreate(id).Name = name + std::to_string(id);
      tree.TreeOrder.push_back(id);
      std::ofstream(dir / MapFileName(id), std::ios::binary) << bytes;
    }
  }
  ~TBigGame() { fs::remove_all(dir); }
};

void BM_DetectCodePageOfLargeGame(benchmark::State& state) {
  static TBigGame game;
  for (auto _ : state) {
    TCodePageChoice choice = DetectCodePages(GatherGameText(game.db, &game.tree, game.dir), game.dir, {});
    benchmark::DoNotOptimize(choice);
  }
}
BENCHMARK(BM_DetectCodePageOfLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
