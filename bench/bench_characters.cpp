// Map characters: 50 events walking random routes on a 100 x 100 map, with the party, must
// update and draw in well under a frame (target 0.5 ms with the map's tiles).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/LD_ChipSet.h"
#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/LGD_Panorama.h"
#include "graphics/VireonBitmap.h"
#include "graphics/VireonBoard.h"
#include "map/LGD_Map.h"
#include "map/LGD_Party.h"
#include "shell/Log.h"
#include "shell/Random.h"

namespace veskan {
namespace {

class TWalker : public TLcfgCharacter {
 public:
  TWalker(TCharacterHost& host, int32_t id) : TLcfgCharacter(host) { Id = id; }
  void DecideMove() override { RunRoute(Route, RouteIndex, false); }
  TLcfMoveRoute Route;
  int32_t RouteIndex = 0;
};

TVireonBitmap Sheet(int w, int h) {
  TVireonBitmap b;
  b.Width = w;
  b.Height = h;
  b.BitsPerPixel = 8;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < b.Pixels.size(); ++i) b.Pixels[i] = static_cast<uint8_t>(i * 7 % 13);
  for (int i = 0; i < 256; ++i)
    b.Palette[static_cast<size_t>(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
  return b;
}

struct TBenchWorld {
  TLcfDatabaseFile Db;
  TLcfMapInfoList Tree;
  TLcfMap Unit;
  TLcfChipSetGraphic ChipSet;
  TLcfgPanorama Panorama;
  std::unique_ptr<TLcfgMap> Map;
  TRandom Random{2024};
  std::unique_ptr<TFieldCharacters> Field;
  TVireonBoard Board{320, 240};
  std::vector<TLcfgCharacter*> Drawn;

  TBenchWorld() {
    Log::SetQuiet(true);
    TLcfChipSetItem& ts = Db.Tilesets.FindOrCreate(1);
    ts.LowerFlags.fill(0x0F);
    ts.UpperFlags.fill(0x1F);
    ts.Terrain.fill(1);
    Db.Terrain.FindOrCreate(1);
    Unit.Id = 1;
    Unit.Resize(100, 100);
    for (size_t i = 0; i < Unit.LowerLayer.size(); ++i)
      Unit.LowerLayer[i] = static_cast<uint16_t>(5000 + i % 7);
    std::fill(Unit.UpperLayer.begin(), Unit.UpperLayer.end(), uint16_t{10000});
    Map = std::make_unique<TLcfgMap>(Unit, ChipSet, Panorama);
    Map->Attach(&Db, &Tree, nullptr, "");
    Map->PrepareUnit();
    ChipSet.LoadBitmap("Tiles", Sheet(TLcfChipSetGraphic::kSheetWidth, TLcfChipSetGraphic::kSheetHeight));
    Field = std::make_unique<TFieldCharacters>(*Map, Random);
    Field->Data = &Db;
    Field->MapTree = &Tree;
    Field->CharSets()->LoadBitmap("People",
                                  Sheet(TLcfCharSetGraphic::kSheetWidth, TLcfCharSetGraphic::kSheetHeight));
    Field->CharSets()->Transparent = true;
    Field->ResetAll();
    // Placed directly: the map is already in memory, not loaded from a file.
    Field->Party->MapId = 1;
    Field->Party->X = Field->Party->Y = 50;
    Map->SetViewX(50 * 256 - 2304);
    Map->SetViewY(50 * 256 - 1792);
    for (int32_t id = 1; id <= 50; ++id) {
      auto w = std::make_unique<TWalker>(*Field, id);
      w->MapId = 1;
      // Around the party, so that most of them are on screen and meet each other.
      w->X = 40 + id % 20;
      w->Y = 43 + id / 4;
      w->SpriteName = "People";
      w->SpriteIndex = id % 8;
      w->Frequency = 8;
      w->Speed = 4;
      TLcfMoveRouteItem random;
      random.Code = 8;
      w->Route.Commands.assign(4, random);
      w->Route.Repeat = true;
      Map->Events.push_back(std::move(w));
    }
  }

  void Update() {
    const int32_t n = Field->CharacterCount();
    for (int32_t i = 0; i < n; ++i) Field->CharacterAt(i)->UpdatedThisFrame = false;
    for (int32_t i = 0; i < n; ++i)
      if (TLcfgCharacter* c = Field->CharacterAt(i); !c->UpdatedThisFrame) c->Update();
  }

  void Draw() {
    Board.Clear();
    const int fx = Map->ViewX / 256, fy = Map->ViewY / 256;
    for (int i = -1; i <= 15; ++i)
      for (int j = -1; j <= 20; ++j) {
        const int32_t lower = Map->LowerTileAt(fx + j, fy + i);
        if (lower >= 0) ChipSet.DrawTile(Board, 16 * j, 16 * i, 0, lower);
      }
    Drawn.clear();
    for (int32_t i = 0, n = Field->CharacterCount(); i < n; ++i)
      if (TLcfgCharacter* c = Field->CharacterAt(i); c->IsVisibleOnScreen()) Drawn.push_back(c);
    std::sort(Drawn.begin(), Drawn.end(),
              [](const TLcfgCharacter* a, const TLcfgCharacter* b) { return a->ScreenY() < b->ScreenY(); });
    for (TLcfgCharacter* c : Drawn) c->Draw(Board);
  }
};

void BM_FiftyWalkersUpdate(benchmark::State& state) {
  TBenchWorld world;
  for (auto _ : state) world.Update();
}
BENCHMARK(BM_FiftyWalkersUpdate)->Unit(benchmark::kMicrosecond);

void BM_FiftyWalkersUpdateAndDrawWithTiles(benchmark::State& state) {
  TBenchWorld world;
  for (auto _ : state) {
    world.Update();
    world.Draw();
    benchmark::DoNotOptimize(world.Board.Pixel(160, 120));
  }
}
BENCHMARK(BM_FiftyWalkersUpdateAndDrawWithTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
