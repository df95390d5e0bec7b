// Map characters: 50 events walking random routes on a 100 x 100 map, with the party, must
// update and draw in well under a frame (target 0.5 ms with the map's tiles).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "base/Random.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/Panorama.h"
#include "graphics/ScreenBoard.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

namespace veskan {
namespace {

// Runs map characters without a scene: a world built in memory holds the map, the party and events
// that follow a repeating route, and its own Update and Draw do the work of a frame. Each
// benchmark builds a fresh world from the same random seed before timing starts. Positions then
// carry over from one pass to the next, so the walkers spread out as the run goes on.
class Walker : public Character {
 public:
  Walker(CharacterHost& host, int32_t id) : Character(host) { Id = id; }
  void DecideMove() override { RunRoute(Route, RouteIndex, false); }
  MoveRoute Route;
  int32_t RouteIndex = 0;
};

DecodedImage Sheet(int w, int h) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  b.BitsPerPixel = 8;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  // Indices stay within 0 to 12, and every thirteenth pixel is 0: i = 1 gives 7, i = 2 gives 1, i
  // = 13 gives 0.
  for (size_t i = 0; i < b.Pixels.size(); ++i) b.Pixels[i] = static_cast<uint8_t>(i * 7 % 13);
  for (int i = 0; i < 256; ++i)
    b.Palette[static_cast<size_t>(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
  return b;
}

// The map and the characters are given the addresses of Db and Tree, so these are declared first,
// and a world must stay where it was built.
struct BenchWorld {
  Database Db;
  MapTree Tree;
  MapRecord Unit;
  ChipSetGraphic ChipSet;
  veskan::Panorama Panorama;
  std::unique_ptr<GameMap> Map;
  veskan::Random Random{2024};
  std::unique_ptr<FieldCharacters> Field;
  ScreenBoard Board{320, 240};
  std::vector<Character*> Drawn;

  BenchWorld() {
    Log::SetQuiet(true);
    ChipSetRecord& ts = Db.Tilesets.FindOrCreate(1);
    ts.LowerFlags.fill(0x0F);
    ts.UpperFlags.fill(0x1F);
    ts.Terrain.fill(1);
    Db.Terrain.FindOrCreate(1);
    Unit.Id = 1;
    Unit.Resize(100, 100);
    for (size_t i = 0; i < Unit.LowerLayer.size(); ++i)
      Unit.LowerLayer[i] = static_cast<uint16_t>(5000 + i % 7);
    std::fill(Unit.UpperLayer.begin(), Unit.UpperLayer.end(), uint16_t{10000});
    Map = std::make_unique<GameMap>(Unit, ChipSet, Panorama);
    Map->Attach(&Db, &Tree, nullptr, "");
    Map->PrepareUnit();
    ChipSet.LoadBitmap("Tiles", Sheet(ChipSetGraphic::kSheetWidth, ChipSetGraphic::kSheetHeight));
    Field = std::make_unique<FieldCharacters>(*Map, Random);
    Field->Data = &Db;
    Field->MapTree = &Tree;
    Field->CharSets()->LoadBitmap("People", Sheet(CharSetGraphic::kSheetWidth, CharSetGraphic::kSheetHeight));
    Field->CharSets()->Transparent = true;
    Field->ResetAll();
    // Placed directly: the map is already in memory, not loaded from a file.
    Field->Party->MapId = 1;
    Field->Party->X = Field->Party->Y = 50;
    // Positions are in 1/256 of a tile. 2304 is 9 tiles and 1792 is 7, so the view starts at
    // column 41, row 43, and the party stands 9 tiles from the left and 7 from the top.
    Map->SetViewX(50 * 256 - 2304);
    Map->SetViewY(50 * 256 - 1792);
    for (int32_t id = 1; id <= 50; ++id) {
      auto w = std::make_unique<Walker>(*Field, id);
      w->MapId = 1;
      // Around the party, so that most of them are on screen and meet each other.
      w->X = 40 + id % 20;
      // Four neighbours share a row: columns run from 40 to 59 and rows from 43 to 55, so id 27
      // starts at (47, 49).
      w->Y = 43 + id / 4;
      w->SpriteName = "People";
      w->SpriteIndex = id % 8;
      w->Frequency = 8;
      w->Speed = 4;
      MoveCommand random;
      random.Code = 8;
      w->Route.Commands.assign(4, random);
      // Without Repeat the four commands would run out and the walkers would stop during the timed
      // loop.
      w->Route.Repeat = true;
      Map->Events.push_back(std::move(w));
    }
  }

  void Update() {
    const int32_t n = Field->CharacterCount();
    // All flags are cleared before anyone moves. If one character's Update also updates a later
    // one, the check below skips that one; clearing flags in the same loop would let it move
    // twice.
    for (int32_t i = 0; i < n; ++i) Field->CharacterAt(i)->UpdatedThisFrame = false;
    for (int32_t i = 0; i < n; ++i)
      if (Character* c = Field->CharacterAt(i); !c->UpdatedThisFrame) c->Update();
  }

  void Draw() {
    Board.Clear();
    const int fx = Map->ViewX / 256, fy = Map->ViewY / 256;
    // One tile more than the 20 x 15 on screen is drawn on each side, 17 rows of 22.
    for (int i = -1; i <= 15; ++i)
      for (int j = -1; j <= 20; ++j) {
        // A negative number means there is no tile to draw here.
        const int32_t lower = Map->LowerTileAt(fx + j, fy + i);
        if (lower >= 0) ChipSet.DrawTile(Board, 16 * j, 16 * i, 0, lower);
      }
    // Clearing keeps the capacity, so later frames need not allocate again.
    Drawn.clear();
    for (int32_t i = 0, n = Field->CharacterCount(); i < n; ++i)
      if (Character* c = Field->CharacterAt(i); c->IsVisibleOnScreen()) Drawn.push_back(c);
    // Characters lower on the screen are drawn last and cover those behind them; the order among
    // equal ScreenY is not fixed.
    std::sort(Drawn.begin(), Drawn.end(),
              [](const Character* a, const Character* b) { return a->ScreenY() < b->ScreenY(); });
    for (Character* c : Drawn) c->Draw(Board);
  }
};

void BM_FiftyWalkersUpdate(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) world.Update();
}
BENCHMARK(BM_FiftyWalkersUpdate)->Unit(benchmark::kMicrosecond);

void BM_FiftyWalkersUpdateAndDrawWithTiles(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) {
    world.Update();
    world.Draw();
    benchmark::DoNotOptimize(world.Board.Pixel(160, 120));
  }
}
BENCHMARK(BM_FiftyWalkersUpdateAndDrawWithTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
