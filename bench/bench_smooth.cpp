// The frames that used to stutter: entering a map with a large tileset, twenty character sets and
// a truecolour panorama (decoded on entry, decoded ahead by the teleport's prefetch, or kept from
// an earlier visit); reducing that panorama to a palette; one window with its cursor; reading
// the database of a game as large as the largest real ones.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "base/DataFile.h"
#include "base/Log.h"
#include "data/BigGame.h"
#include "data/ChipSetRecord.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/ImageCache.h"
#include "graphics/ImageLoader.h"
#include "graphics/ImageQuantize.h"
#include "graphics/Panorama.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

constexpr int kCharSets = 20;

// Flat runs with detail, as drawn tiles and sprites have; index 0 left for the see-through parts.
DecodedImage PaletteBitmap(int w, int h, uint32_t seed) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int base = ((x / 16) * 7 + (y / 16) * 3) % 200;
      b.Pixels[static_cast<size_t>(y) * w + x] =
          uint8_t(base + ((seed >> 16) % 4 == 0 ? (seed >> 20) % 50 : 0));
    }
  for (int i = 0; i < 256; ++i) b.Palette[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(i * 7), 0};
  return b;
}

// A sky over detailed ground, in far more than 255 colours (BGR rows).
DecodedImage TruecolourPanorama() {
  DecodedImage b;
  b.Width = 1280;
  b.Height = 960;
  b.BitsPerPixel = 24;
  uint32_t noise = 99;
  for (int y = 0; y < b.Height; ++y)
    for (int x = 0; x < b.Width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int grain = y > 480 ? int(noise >> 27) : 0;
      b.Pixels.insert(b.Pixels.end(), {uint8_t(250 - y / 4), uint8_t(90 + (x + y) / 20 + grain),
                                       uint8_t(40 + y / 5 + grain)});
    }
  return b;
}

// A game folder of two maps: the second has the large pictures.
struct SmoothGame {
  SmoothGame() {
    Log::SetQuiet(true);
    folder = fs::temp_directory_path() / ("veskan-bench-smooth-" + std::to_string(getpid()));
    fs::remove_all(folder);
    for (const char* kind : {"ChipSet", "CharSet", "Panorama"}) fs::create_directories(folder / kind);
    WritePngFile((folder / "ChipSet" / "Small.png").string(), PaletteBitmap(480, 256, 1));
    WritePngFile((folder / "ChipSet" / "Large.png").string(), PaletteBitmap(480, 256, 2));
    for (int i = 0; i < kCharSets; ++i)
      WritePngFile((folder / "CharSet" / ("Chara" + std::to_string(i) + ".png")).string(),
                   PaletteBitmap(288, 256, 10 + i));
    WritePngFile((folder / "Panorama" / "Dusk.png").string(), TruecolourPanorama());

    auto db = std::make_unique<Database>();
    db->Tilesets.FindOrCreate(1).Graphic = "Small";
    db->Tilesets.FindOrCreate(2).Graphic = "Large";
    auto tree = std::make_unique<MapTree>();
    for (int32_t id : {0, 1, 2}) {
      tree->FindOrCreate(id).Name = "Map " + std::to_string(id);
      tree->TreeOrder.push_back(id);
    }
    for (int32_t id : {1, 2}) {
      MapRecord map;
      map.Resize(40, 30);
      map.ChipSetId = id;
      if (id == 2) {
        map.PanoramaEnabled = true;
        map.PanoramaName = "Dusk";
        for (int32_t e = 1; e <= kCharSets; ++e) {
          EventRecord& event = map.Events.FindOrCreate(e);
          event.X = e;
          event.Y = e % 30;
          event.Pages.LookupById(1).SpriteName = "Chara" + std::to_string(e - 1);
        }
      }
      map.SaveToFile((folder / MapFileName(id)).string());
    }
    locator = std::make_unique<ResourceLocator>(folder, fs::path());
    FieldData data;
    data.Locator = locator.get();
    world = std::make_unique<FieldWorld>(folder.string(), data, nullptr);
    world->UseData(std::move(db), std::move(tree));
    Enter(1);
  }
  ~SmoothGame() {
    world.reset();
    fs::remove_all(folder);
  }

  void Enter(int32_t mapId) {
    world->Characters->Party->MapId = mapId;
    world->Characters->Party->X = world->Characters->Party->Y = 5;
    world->Map->LoadCurrentMap(true);
  }

  // Back on the first map with no character set of the second kept, as after a long journey.
  void Leave() {
    Enter(1);
    world->Characters->CharSets()->Clear();
  }

  fs::path folder;
  std::unique_ptr<ResourceLocator> locator;
  std::unique_ptr<FieldWorld> world;
};

SmoothGame& Game() {
  static SmoothGame game;
  return game;
}

void WaitForWorkers(std::size_t images) {
  while (SharedImageCache().Count() < images) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

enum class Entry { Cold, Prefetched, AskedJustBefore, Kept };

void BM_MapEntry(benchmark::State& state, Entry how) {
  SmoothGame& game = Game();
  for (auto _ : state) {
    state.PauseTiming();
    game.Leave();
    if (how != Entry::Kept) SharedImageCache().Clear();
    if (how == Entry::Prefetched) {
      // As the teleport request does; the screen's erasing gives the workers their time.
      game.world->Map->PrefetchImages(2, game.world->Characters->CharSets());
      WaitForWorkers(2 + kCharSets);
    }
    if (how == Entry::Kept) {
      game.Enter(2);
      game.Leave();
    }
    state.ResumeTiming();
    if (how == Entry::AskedJustBefore) game.world->Map->PrefetchImages(2, game.world->Characters->CharSets());
    game.Enter(2);
    benchmark::DoNotOptimize(game.world->Map->Panorama().ImageWidth);
  }
}
BENCHMARK_CAPTURE(BM_MapEntry, DecodedOnEntry, Entry::Cold)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapEntry, DecodedAhead, Entry::Prefetched)->Unit(benchmark::kMillisecond);
// A teleport without an erased screen: the workers and the entry decode side by side.
BENCHMARK_CAPTURE(BM_MapEntry, AskedJustBefore, Entry::AskedJustBefore)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapEntry, KeptFromAnEarlierVisit, Entry::Kept)->Unit(benchmark::kMillisecond);

void BM_QuantizeGeneratedPanorama(benchmark::State& state) {
  const RgbaImage rgba = RgbaFromBitmap(TruecolourPanorama());
  for (auto _ : state) benchmark::DoNotOptimize(QuantizeToPalette(rgba).Pixels.data());
  state.SetItemsProcessed(int64_t(state.iterations()) * rgba.Width * rgba.Height);
}
BENCHMARK(BM_QuantizeGeneratedPanorama)->Unit(benchmark::kMillisecond);

// The same panorama file loaded again in the run: the reduced picture is kept.
void BM_LoadKeptTruecolourPanorama(benchmark::State& state) {
  const std::string path = (Game().folder / "Panorama" / "Dusk.png").string();
  DecodedImage bitmap;
  LoadImageFile(bitmap, path, false);
  for (auto _ : state) {
    LoadImageFile(bitmap, path, false);
    benchmark::DoNotOptimize(bitmap.Pixels.data());
  }
}
BENCHMARK(BM_LoadKeptTruecolourPanorama)->Unit(benchmark::kMicrosecond);

// A menu window as wide as the screen: background, frame, a row cursor, then onto the screen.
void BM_WindowWithCursor(benchmark::State& state) {
  SystemGraphic skin(nullptr, nullptr);
  Sheet window(320, 240);
  skin.ApplyPalette(window);
  ScreenBoard board(320, 240);
  int frame = 0;
  for (auto _ : state) {
    skin.DrawWindow(window, 0, 0, 320, 240);
    skin.DrawCursor(window, RectXYWH(4, 8 + 16 * (frame % 12), 312, 16), frame & 1);
    board.Draw(0, 0, window.GetBounds(), window);
    ++frame;
    benchmark::DoNotOptimize(board.ScanLine(0));
  }
}
BENCHMARK(BM_WindowWithCursor)->Unit(benchmark::kMicrosecond);

// For comparison: the whole screen copied once.
void BM_WholeScreenBlit(benchmark::State& state) {
  Sheet sheet(320, 240);
  ScreenBoard board(320, 240);
  for (auto _ : state) {
    board.Draw(0, 0, sheet.GetBounds(), sheet);
    benchmark::DoNotOptimize(board.ScanLine(0));
  }
}
BENCHMARK(BM_WholeScreenBlit)->Unit(benchmark::kMicrosecond);

void BM_ReadLargeDatabase(benchmark::State& state) {
  static const std::string bytes = [] {
    Database seed;
    return EnlargeDatabase(seed, 2300 * 1024);
  }();
  for (auto _ : state) {
    auto db = std::make_unique<Database>();
    db->Parse(bytes, "VESKAN.ldb");
    benchmark::DoNotOptimize(db->CommonEvents.Count());
    // The player reads the database once and keeps it: freeing it is no part of reading.
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLargeDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
namespace veskan {
namespace {

// The panorama's file decoded and reduced: what a map entry waits for when nothing was ahead.
void BM_DecodeTruecolourPanoramaFile(benchmark::State& state) {
  const std::string path = (Game().folder / "Panorama" / "Dusk.png").string();
  const std::vector<uint8_t> bytes = ReadImageFileBytes(path);
  DecodedImage bitmap;
  std::string note;
  for (auto _ : state) {
    DecodeImage(bitmap, bytes, path, false, note);
    benchmark::DoNotOptimize(bitmap.Pixels.data());
  }
}
BENCHMARK(BM_DecodeTruecolourPanoramaFile)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace veskan

namespace veskan {
namespace {

// The demo grown to 623 maps and a 2.3 MB database, as the start-up sees it.
struct LargeGame {
  LargeGame() {
    folder = fs::temp_directory_path() / ("veskan-bench-large-" + std::to_string(getpid()));
    fs::remove_all(folder);
    WriteBigGame(VESKAN_BENCH_DEMO, folder.string(), BigGameOptions{});
    tree.LoadFromFile((folder / "VESKAN.lmt").string());
    const std::string path = (folder / kDatabaseFileName).string();
    db.Parse(ReadDataFile(path, kDatabaseFileLimit, "database"), path);
  }
  ~LargeGame() { fs::remove_all(folder); }
  fs::path folder;
  MapTree tree;
  Database db;
};

veskan::LargeGame& TheLargeGame() {
  static veskan::LargeGame game;
  return game;
}

// What start-up reads besides the database: the map tree, and the text that tells the code page.
void BM_LargeGameCodePageChoice(benchmark::State& state) {
  veskan::LargeGame& game = TheLargeGame();
  for (auto _ : state) {
    CodePageChoice choice = ChooseCodePages("", game.db, &game.tree, game.folder, fs::path());
    benchmark::DoNotOptimize(choice.TextPage.data());
  }
}
BENCHMARK(BM_LargeGameCodePageChoice)->Unit(benchmark::kMillisecond);

void BM_LargeGameTextSample(benchmark::State& state) {
  veskan::LargeGame& game = TheLargeGame();
  for (auto _ : state)
    benchmark::DoNotOptimize(GatherGameText(game.db, &game.tree, game.folder).Texts.size());
}
BENCHMARK(BM_LargeGameTextSample)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veskan
