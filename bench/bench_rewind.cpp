// What rewind costs the frame it keeps a snapshot in: the quick save file of the moment, in
// memory, pushed into the ring. The bound is one millisecond of an update.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "game/GameContext.h"
#include "graphics/Picture.h"
#include "map/FieldSetup.h"
#include "platform/Platform.h"
#include "save/QuickSaveFile.h"
#include "save/RewindRing.h"
#include "save/SaveFile.h"
#include "script/ScriptMessagePort.h"

namespace veskan {
namespace {

// The demo just started, a message on screen and 50 pictures shown.
struct RunningGame {
  platform::Platform platform = platform::CreateHeadlessPlatform();
  PlayerOptions options = ParseCommandLine({"--headless", "--game", VESKAN_BENCH_DEMO});
  std::unique_ptr<GameMain> form = std::make_unique<GameMain>(options, platform);

  RunningGame() {
    GameContext& context = form->Context();
    StartNewGameFromTitle(context);
    context.Messages->StartPage();
    context.Messages->AddLine("A message being typed while the snapshot is taken.");
    context.Messages->Update();
    for (int32_t id = 1; id <= 50; ++id) {
      PictureValues v;
      v.X = id * 6;
      v.Y = id * 4;
      context.Pictures->Show(id, "Greenfield", v, id % 2 == 0, false);
    }
  }
};

RunningGame& Game() {
  static RunningGame game;
  return game;
}

void BM_RewindSnapshot(benchmark::State& state) {
  GameContext& context = Game().form->Context();
  RewindRing ring;
  uint64_t frame = 0;
  for (auto _ : state) {
    frame += 15;
    ring.Push(frame, QuickSaveFile::Encode(context));
  }
  state.counters["bytes"] = static_cast<double>(ring.Newest()->Bytes.size());
}
BENCHMARK(BM_RewindSnapshot)->Unit(benchmark::kMicrosecond);

void BM_StandardSaveOfTheSameMoment(benchmark::State& state) {
  GameContext& context = Game().form->Context();
  for (auto _ : state) benchmark::DoNotOptimize(context.SaveData->Encode(45000.5));
}
BENCHMARK(BM_StandardSaveOfTheSameMoment)->Unit(benchmark::kMicrosecond);

void BM_RewindRestore(benchmark::State& state) {
  GameContext& context = Game().form->Context();
  const std::string bytes = QuickSaveFile::Encode(context);
  for (auto _ : state) QuickSaveFile::Load(context, bytes, "rewind");
}
BENCHMARK(BM_RewindRestore)->Unit(benchmark::kMicrosecond);

// The same moment with every picture shown: the heaviest save a game can ask for.
void BM_RewindSnapshotEveryPictureShown(benchmark::State& state) {
  GameContext& context = Game().form->Context();
  for (int32_t id = 51; id <= Pictures::kMaxId; ++id) {
    PictureValues v;
    v.X = id % 320;
    v.Y = id % 240;
    context.Pictures->Show(id, "Greenfield", v, id % 2 == 0, false);
  }
  RewindRing ring;
  uint64_t frame = 0;
  for (auto _ : state) {
    frame += 15;
    ring.Push(frame, QuickSaveFile::Encode(context));
  }
  state.counters["bytes"] = static_cast<double>(ring.Newest()->Bytes.size());
}
BENCHMARK(BM_RewindSnapshotEveryPictureShown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
