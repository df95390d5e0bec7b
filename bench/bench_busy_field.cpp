// The busiest field frame of a real game: 500 map events, most standing, some walking, many on
// screen, while commands that change a hero's skills run every frame and each asks for every
// event's page again. Update and draw together; target 0.25 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/Log.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"
#include "map/FieldCharacters.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"
#include "platform/Platform.h"

namespace veskan {
namespace {

constexpr int kMapSide = 100;
constexpr int kEvents = 500;
// Commands of parallel events that change skills or battle commands, each frame.
constexpr int kRefreshesPerFrame = 3;

DecodedImage SpriteSheet(int w, int h, uint32_t seed) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (auto& p : b.Pixels) {
    seed = seed * 1103515245u + 12345u;
    // Sprites are mostly see-through around their figure.
    p = (seed >> 28) < 6 ? 0 : static_cast<uint8_t>(seed >> 24);
  }
  for (int i = 0; i < 256; ++i) b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
  return b;
}

struct BusyField {
  BusyField() {
    Log::SetQuiet(true);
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
    db->Tilesets.FindOrCreate(1).Graphic = "bench";
    world->UseData(std::move(db), std::make_unique<MapTree>());
    MapRecord& unit = *world->MapUnit;
    unit.Resize(kMapSide, kMapSide);
    for (size_t i = 0; i < unit.LowerLayer.size(); ++i)
      unit.LowerLayer[i] = static_cast<uint16_t>(5000 + i % 96);
    uint32_t seed = 7;
    for (int32_t id = 1; id <= kEvents; ++id) {
      EventRecord& e = unit.Events.FindOrCreate(id);
      seed = seed * 1103515245u + 12345u;
      // Around the party, a third of them on screen.
      e.X = 50 + static_cast<int32_t>((seed >> 8) % 40) - 20;
      e.Y = 50 + static_cast<int32_t>((seed >> 18) % 30) - 15;
      EventPageRecord& first = e.Pages.LookupById(1);
      first.SpriteName = "People";
      first.SpriteIndex = id % 8;
      first.MoveType = id % 5 == 0 ? EventPageRecord::kMoveRandom : EventPageRecord::kMoveFixed;
      first.Layer = 1;
      // A later page waits for a switch or a variable, as quest steps do.
      EventPageRecord& second = e.Pages.FindOrCreate(2);
      second.SpriteName = "People";
      second.Layer = 1;
      second.Condition.Flags = id % 2 ? EventPageCondition::kSwitchA : EventPageCondition::kVariable;
      second.Condition.SwitchA = 1 + id % 40;
      second.Condition.VariableId = 1 + id % 30;
      second.Condition.VariableValue = 5;
    }
    world->ChipSet->LoadBitmap("bench", SpriteSheet(480, 256, 3));
    // The scene gives the world its characters, which the map's events then ask.
    field = std::make_unique<FieldScene>(context, std::move(world));
    FieldWorld& w = field->World();
    w.Characters->CharSets()->LoadBitmap(
        "People", SpriteSheet(CharSetGraphic::kSheetWidth, CharSetGraphic::kSheetHeight, 5));
    w.Characters->Party->MapId = 1;
    w.Characters->Party->X = w.Characters->Party->Y = 50;
    w.Map->EnterLoadedMap();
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

void BM_BusyFieldFrameWithPageRefreshes(benchmark::State& state) {
  BusyField bench;
  FieldCharacters& characters = *bench.field->World().Characters;
  for (auto _ : state) {
    ++bench.system->FrameCount;
    for (int i = 0; i < kRefreshesPerFrame; ++i) characters.RefreshPages();
    bench.field->Update();
    bench.field->Draw();
    benchmark::DoNotOptimize(bench.display->ScreenBoard.Pixel(160, 120));
  }
}
BENCHMARK(BM_BusyFieldFrameWithPageRefreshes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
