// One field frame, update and draw, on a large busy map: both layers full, auto tiles, water,
// animated tiles and a scrolling panorama, the view moving every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/Display.h"
#include "graphics/Panorama.h"
#include "input/MultiInput.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"
#include "platform/Platform.h"

namespace veskan {
namespace {

// Builds a whole field scene on a headless platform from generated records and bitmaps, then times
// its Update and Draw. The setup fills the database and map first, then places the party, enters
// the map and hands the world to the scene. The benchmark plays the part of the main loop: it
// advances the frame count itself and scrolls the map between Update and Draw.
constexpr int kMapSide = 100;

// Pixels with transparent runs, as real tiles have.
DecodedImage NoisyBitmap(int w, int h, uint32_t seed, bool holes) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (auto& p : b.Pixels) {
    seed = seed * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    p = static_cast<uint8_t>(seed >> 24);
    // Without holes index 0 becomes 1, so the image has no pixel of index 0.
    if (!holes && p == 0) p = 1;
  }
  for (int i = 0; i < 256; ++i) b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
  return b;
}

// The context holds plain pointers to the platform, input, display and system, so these are
// declared before it and the scene, outlive both, and must not move.
struct FieldBench {
  FieldBench() {
    platform = platform::CreateHeadlessPlatform();
    input = std::make_unique<MultiInput>();
    display = std::make_unique<Display>(platform, *input);
    system = std::make_unique<SystemState>();
    context.Platform = &platform;
    context.Display = display.get();
    context.Input = input.get();
    context.System = system.get();

    auto world = std::make_unique<FieldWorld>("/nonexistent/", FieldData{}, input.get());
    auto db = std::make_unique<Database>();
    ChipSetRecord& set = db->Tilesets.FindOrCreate(1);
    // The same name is given to LoadBitmap below, which supplies the image from memory instead of
    // a file.
    set.Graphic = "bench";
    // Sets the bit on 21 of the 144 tiles (0, 7, ... 140) and keeps their other flags.
    for (int i = 0; i < 144; i += 7) set.UpperFlags[static_cast<size_t>(i)] |= 0x10;
    // The world takes the database over here, so the tileset has to be filled in before this line.
    world->UseData(std::move(db), std::make_unique<MapTree>());
    MapRecord& unit = *world->MapUnit;
    unit.Width = unit.Height = kMapSide;
    unit.ScrollType = MapRecord::kLoopBoth;
    // Sized by hand to match Width and Height: 10,000 cells, one for each i below.
    unit.LowerLayer.resize(kMapSide * kMapSide);
    unit.UpperLayer.resize(kMapSide * kMapSide);
    for (int i = 0; i < kMapSide * kMapSide; ++i) {
      // A quarter each of water, auto tiles, animated and ordinary tiles, every shape used.
      switch (i % 4) {
        case 0:
          // Values run from 0 to 2999: i = 8 gives 1000 * 2 + 2 = 2002.
          unit.LowerLayer[i] = static_cast<uint16_t>(1000 * (i % 3) + (i / 4) % 1000);
          break;
        case 1:
          // i / 4 counts the cells of this kind, so successive ones step through 4000 to 4599 and
          // start over.
          unit.LowerLayer[i] = static_cast<uint16_t>(4000 + (i / 4) % 600);
          break;
        case 2:
          // Gives 3000, 3050 or 3100: i = 2 gives 3100, i = 6 gives 3000.
          unit.LowerLayer[i] = static_cast<uint16_t>(3000 + 50 * (i % 3));
          break;
        default:
          unit.LowerLayer[i] = static_cast<uint16_t>(5000 + i % 144);
          break;
      }
      // Ids run from 10001 to 10143, so 10000 never appears.
      unit.UpperLayer[i] = static_cast<uint16_t>(10001 + i % 143);
    }
    unit.PanoramaEnabled = true;
    unit.PanoramaScrollH = unit.PanoramaAutoH = true;
    unit.PanoramaSpeedH = -2;
    world->ChipSet->LoadBitmap("bench", NoisyBitmap(480, 256, 7, true));
    FieldWorld& w = *world;
    // The party gets its map and position before the map is entered.
    w.Characters->Party->MapId = 1;
    w.Characters->Party->X = w.Characters->Party->Y = 50;
    w.Map->EnterLoadedMap();
    w.Panorama->LoadBitmap(NoisyBitmap(640, 480, 11, false));
    field = std::make_unique<FieldScene>(context, std::move(world));
    field->Started = true;
    system->CurrentScene = scField;
  }

  platform::Platform platform;
  std::unique_ptr<MultiInput> input;
  std::unique_ptr<Display> display;
  std::unique_ptr<SystemState> system;
  GameContext context;
  std::unique_ptr<FieldScene> field;
};

void BM_FieldFrame(benchmark::State& state) {
  FieldBench bench;
  GameMap& map = *bench.field->World().Map;
  for (auto _ : state) {
    ++bench.system->FrameCount;
    bench.field->Update();
    // 256 units make a tile of 16 pixels, so 16 units move the view by one pixel. The map loops
    // both ways, so the scrolling never meets an edge.
    map.ScrollRight(16);
    bench.field->Draw();
    benchmark::DoNotOptimize(bench.display->ScreenBoard.Pixel(160, 120));
  }
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
