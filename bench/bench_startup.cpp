// Start-up as a player waits for it: the player started on the demo grown to 623 maps with a
// 2.3 MB database, until its first frame is done (the process's start, its libraries, the data
// files, code-page detection, the fonts and the audio). Target: 50 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "data/BigGame.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

void BM_LargeGameStartToFirstFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  const fs::path game = fs::temp_directory_path() / ("veskan-bench-startup-" + std::to_string(getpid()));
  fs::remove_all(game);
  WriteBigGame(VESKAN_BENCH_DEMO, game.string(), BigGameOptions{});
  const std::string command = "'" + std::string(VESKAN_BENCH_PLAYER) + "' --headless --frames 1 --game '" +
                              game.string() + "' 2>/dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the player did not start");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  fs::remove_all(game);
}
BENCHMARK(BM_LargeGameStartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
