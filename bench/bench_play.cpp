// A session played as a player plays it, timed as --stats times it: the worst update of a run
// through messages, the shop, map entries with their music (the town's and the meadow's songs
// made 4 MB waves, as many games have them), the menu and a save, on the demo and on the demo
// grown to 623 maps with a 2.3 MB database. Target: no update over 8 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/WaveWriter.h"
#include "base/Log.h"
#include "data/BigGame.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 2500;

// The demo's playthrough up to the inn (a chest's message, the merchant's choices and shop, the
// meadow and back), then the menu's save into slot 1 and back to the map.
std::string SessionScript() {
  std::ifstream in(std::string(VESKAN_BENCH_DEMO_SOURCES) + "/playthrough.input");
  std::string script, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (std::stoi(line) >= 2100) break;
    script += line + "\n";
  }
  return script +
         "2150 press cancel\n2190 press down\n2200 press down\n2210 press down\n2230 press decision\n"
         "2290 press decision\n2390 press cancel\n";
}

struct Session {
  fs::path folder, game, script;
  explicit Session(bool large) {
    Log::SetQuiet(true);
    folder = fs::temp_directory_path() /
             ("veskan-bench-play-" + std::string(large ? "large-" : "demo-") + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    game = folder / "game";
    if (large)
      WriteBigGame(VESKAN_BENCH_DEMO, game.string(), BigGameOptions{});
    else
      fs::copy(VESKAN_BENCH_DEMO, game, fs::copy_options::recursive);
    // About 23 seconds of CD-quality stereo each.
    std::vector<float> song(44100 * 2 * 23);
    for (size_t i = 0; i < song.size(); ++i) song[i] = 0.3f * std::sin(static_cast<float>(i / 2) * 0.0627f);
    const std::vector<uint8_t> wave = PcmWave(song, 2, 44100, 16);
    for (const char* name : {"Town", "Field"}) {
      fs::remove(game / "Music" / (std::string(name) + ".mid"));
      std::ofstream(game / "Music" / (std::string(name) + ".wav"), std::ios::binary)
          .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    }
    script = folder / "session.input";
    std::ofstream(script) << SessionScript();
  }
  ~Session() { fs::remove_all(folder); }

  // The run's worst update in milliseconds, from its statistics; negative when it failed.
  double WorstUpdateMs() const {
    const fs::path stats = folder / "stats.txt";
    fs::remove(game / "Save01.lsd");
    const std::string command = "VESKAN_BACKGROUND_SAVES=1 '" + std::string(VESKAN_BENCH_PLAYER) +
                                "' --headless --seed 7 --frames " + std::to_string(kFrames) + " --game '" +
                                game.string() + "' --input '" + script.string() + "' --stats 2> '" +
                                stats.string() + "'";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(game / "Save01.lsd"))
      return -1;
    std::ifstream in(stats);
    for (std::string line; std::getline(in, line);) {
      double mean = 0, worst = 0;
      if (std::sscanf(line.c_str(), "update: mean %lf ms, worst %lf ms", &mean, &worst) == 2) return worst;
    }
    return -1;
  }
};

void BM_PlaySessionWorstUpdate(benchmark::State& state) {
  const Session session(state.range(0) != 0);
  double worst = 0;
  for (auto _ : state) {
    const double ms = session.WorstUpdateMs();
    if (ms < 0) {
      state.SkipWithError("the session did not run to its end with a save");
      return;
    }
    worst = std::max(worst, ms);
  }
  state.counters["worst_update_ms"] = worst;
}
BENCHMARK(BM_PlaySessionWorstUpdate)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("large")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
