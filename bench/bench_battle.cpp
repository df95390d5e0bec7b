// Battles of the demo: seeded battles fought without a screen (balancing runs fight thousands),
// and one frame of drawing of a battle on screen.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "battle/BattleCore.h"
#include "battle/HeadlessBattle.h"
#include "data/Database.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/Scene.h"
#include "game/SystemState.h"
#include "platform/headless/HeadlessPlatform.h"

namespace veskan {
namespace {

std::string DemoFile(const std::string& name) {
  std::ifstream in(std::string(VESKAN_BENCH_DEMO) + "/" + name, std::ios::binary);
  if (!in)
    throw std::runtime_error(std::string(VESKAN_BENCH_DEMO) + "/" + name + ": missing; build the demo first");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// 1,000 battles of the demo's first troop per iteration, each with its own seed.
void BM_SeededBattles(benchmark::State& state) {
  Database database;
  database.Parse(DemoFile("VESKAN.ldb"), "VESKAN.ldb");
  HeadlessBattle battle(database);
  BattleEnv& env = battle.Env;
  BattleView& view = battle.View;
  BattleRequest request;
  request.TroopId = 1;
  int64_t battles = 0;
  for (auto _ : state) {
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
      battle.Restart(seed);
      BattleCore core(env, view);
      core.SetTerrains(&database.Terrain);
      benchmark::DoNotOptimize(RunAutoBattle(core, request, 200000));
      ++battles;
    }
  }
  state.counters["battles/s"] = benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SeededBattles)->Unit(benchmark::kMillisecond);

// One frame's drawing of the demo's first troop on screen: backdrop, battlers and windows.
void BM_BattleFrameDraw(benchmark::State& state) {
  platform::Platform platform = platform::CreateHeadlessPlatform();
  const PlayerOptions options =
      ParseCommandLine({"--headless", "--game", VESKAN_BENCH_DEMO, "--battle", "1", "--frames", "120"});
  GameMain form(options, platform);
  form.Run();
  Scene* scene = form.Context().Scene(scBattle);
  if (!scene) {
    state.SkipWithError("no battle scene");
    return;
  }
  for (auto _ : state) scene->Draw();
}
BENCHMARK(BM_BattleFrameDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
