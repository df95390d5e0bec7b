// Saving and loading a busy game: 1000 pictures shown and 200 events on the map.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "game/GameContext.h"
#include "graphics/Picture.h"
#include "map/FieldSetup.h"
#include "platform/Platform.h"
#include "save/SaveFile.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// The demo with its first map grown to 200 events, in a folder of this process.
struct BusyGame {
  fs::path game = fs::temp_directory_path() / ("veskan-bench-save-" + std::to_string(getpid()));
  platform::Platform platform = platform::CreateHeadlessPlatform();
  PlayerOptions options;
  // Declared after the platform and options it is built from, so it is destroyed before them.
  std::unique_ptr<GameMain> form;

  BusyGame() {
    // Clears what an earlier process with the same id may have left; the copy below would fail on
    // files that already exist.
    fs::remove_all(game);
    fs::copy(VESKAN_BENCH_DEMO, game, fs::copy_options::recursive);
    MapRecord map;
    map.LoadFromFile((game / "Map0001.lmu").string());
    // The loop watches the event count, not the id. If an id is already taken, the count does not
    // grow and the loop goes on to the next, so the last id may be above 200.
    for (int32_t id = static_cast<int32_t>(map.Events.Count()) + 1; map.Events.Count() < 200; ++id) {
      EventRecord& e = map.Events.FindOrCreate(id);
      // Copied first, so that the id and position set below are the ones that remain.
      e.Assign(*map.Events.ItemAt(0));
      e.Id = id;
      // Lays the events out in rows of 40: id 85 goes to (5, 2).
      e.X = id % 40;
      e.Y = id / 40;
    }
    // Must be saved before GameMain is created and the game started, so that the enlarged map is
    // the one on disk by then.
    map.SaveToFile((game / "Map0001.lmu").string());
    options = ParseCommandLine({"--headless", "--game", game.string()});
    form = std::make_unique<GameMain>(options, platform);
    GameContext& context = form->Context();
    StartNewGameFromTitle(context);
    for (int32_t id = 1; id <= Pictures::kMaxId; ++id) {
      PictureValues v;
      v.X = id % 320;
      v.Y = id % 240;
      context.Pictures->Show(id, "Greenfield", v, id % 2 == 0, id % 3 == 0);
    }
  }
  ~BusyGame() {
    // Members are destroyed only after this body has run, so without the reset the game would
    // still exist while its folder is deleted.
    form.reset();
    fs::remove_all(game);
  }
  SaveFile& Save() { return *form->Context().SaveData; }
};

// Built on the first call and shared by both benchmarks. They call it before their loops, which
// keeps the copying and the game's start out of the timings.
BusyGame& Game() {
  static BusyGame game;
  return game;
}

void BM_SaveThousandPicturesAndTwoHundredEvents(benchmark::State& state) {
  SaveFile& save = Game().Save();
  for (auto _ : state) benchmark::DoNotOptimize(save.Encode(45000.5));
}
BENCHMARK(BM_SaveThousandPicturesAndTwoHundredEvents)->Unit(benchmark::kMillisecond);

void BM_LoadThousandPicturesAndTwoHundredEvents(benchmark::State& state) {
  SaveFile& save = Game().Save();
  // Encoded once from the running game before timing starts. Each iteration then parses the same
  // bytes into the same SaveFile that produced them.
  const std::string bytes = save.Encode(45000.5);
  for (auto _ : state) save.Parse(bytes, "Save01.lsd");
}
BENCHMARK(BM_LoadThousandPicturesAndTwoHundredEvents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
