// One field frame, update and draw, on a large busy map: both layers full, auto tiles, water,
// animated tiles and a scrolling panorama, the view moving every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "audio/LGD_System.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/LGD_Panorama.h"
#include "graphics/VireonBitmap.h"
#include "graphics/VireonDraw.h"
#include "input/MultiInput.h"
#include "map/LGD_Party.h"
#include "map/FieldWorld.h"
#include "map/LGD_Map.h"
#include "map/LS_Field.h"
#include "platform/Platform.h"
#include "shell/GameContext.h"
#include "shell/ResourceLocator.h"

namespace veskan {
namespace {

constexpr int kMapSide = 100;

// Pixels with transparent runs, as real tiles have.
TVireonBitmap NoisyBitmap(int w, int h, uint32_t seed, bool holes) {
  TVireonBitmap b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (auto& p : b.Pixels) {
    seed = seed * 1103515245u + 12345u;
    p = static_cast<uint8_t>(seed >> 24);
    if (!holes && p == 0) p = 1;
  }
  for (int i = 0; i < 256; ++i) b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
  return b;
}

struct TFieldBench {
  TFieldBench() {
    platform = platform::CreateHeadlessPlatform();
    input = std::make_unique<TMultiInput>();
    display = std::make_unique<TVireonDraw>(platform, *input);
    system = std::make_unique<TLcfgSystem>();
    context.Platform = &platform;
    context.Display = display.get();
    context.Input = input.get();
    context.System = system.get();

    auto world = std::make_unique<TFieldWorld>("/nonexistent/", TFieldData{}, input.get());
    auto db = std::make_unique<TLcfDatabaseFile>();
    TLcfChipSetItem& set = db->Tilesets.FindOrCreate(1);
    set.Graphic = "bench";
    for (int i = 0; i < 144; i += 7) set.UpperFlags[static_cast<size_t>(i)] |= 0x10;
    world->UseData(std::move(db), std::make_unique<TLcfMapInfoList>());
    TLcfMap& unit = *world->MapUnit;
    unit.Width = unit.Height = kMapSide;
    unit.ScrollType = TLcfMap::kLoopBoth;
    unit.LowerLayer.resize(kMapSide * kMapSide);
    unit.UpperLayer.resize(kMapSide * kMapSide);
    for (int i = 0; i < kMapSide * kMapSide; ++i) {
      // A quarter each of water, auto tiles, animated and ordinary tiles, every shape used.
      switch (i % 4) {
        case 0:
          unit.LowerLayer[i] = static_cast<uint16_t>(1000 * (i % 3) + (i / 4) % 1000);
          break;
        case 1:
          unit.LowerLayer[i] = static_cast<uint16_t>(4000 + (i / 4) % 600);
          break;
        case 2:
          unit.LowerLayer[i] = static_cast<uint16_t>(3000 + 50 * (i % 3));
          break;
        default:
          unit.LowerLayer[i] = static_cast<uint16_t>(5000 + i % 144);
          break;
      }
      unit.UpperLayer[i] = static_cast<uint16_t>(10001 + i % 143);
    }
    unit.PanoramaEnabled = true;
    unit.PanoramaScrollH = unit.PanoramaAutoH = true;
    unit.PanoramaSpeedH = -2;
    world->ChipSet->LoadBitmap("bench", NoisyBitmap(480, 256, 7, true));
    TFieldWorld& w = *world;
    w.Characters->Party->MapId = 1;
    w.Characters->Party->X = w.Characters->Party->Y = 50;
    w.Map->EnterLoadedMap();
    w.Panorama->LoadBitmap(NoisyBitmap(640, 480, 11, false));
    field = std::make_unique<TLcfFieldScene>(context, std::move(world));
    field->Started = true;
    system->CurrentScene = scField;
  }

  platform::Platform platform;
  std::unique_ptr<TMultiInput> input;
  std::unique_ptr<TVireonDraw> display;
  std::unique_ptr<TLcfgSystem> system;
  GameContext context;
  std::unique_ptr<TLcfFieldScene> field;
};

void BM_FieldFrame(benchmark::State& state) {
  TFieldBench bench;
  TLcfgMap& map = *bench.field->World().Map;
  for (auto _ : state) {
    ++bench.system->FrameCount;
    bench.field->Update();
    map.ScrollRight(16);
    bench.field->Draw();
    benchmark::DoNotOptimize(bench.display->ScreenBoard.Pixel(160, 120));
  }
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
