#pragma once
// A small map in memory with a tileset whose tiles are named for what they do, the field's
// characters on it, and test events that follow a route of their own.
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Random.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/Panorama.h"
#include "input/MultiInput.h"
#include "map/Character.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

namespace veskan::test {

// Lower tiles (normal tiles 5000 + index - 18).
inline constexpr uint16_t kFloor = 5000;      // open every way, terrain 1
inline constexpr uint16_t kWall = 5001;       // no way, terrain 1
inline constexpr uint16_t kWater = 0;         // water block, terrain 2
inline constexpr uint16_t kGrass = 5002;      // open, terrain 3 (bush, encounters x2)
inline constexpr uint16_t kNoLanding = 5003;  // open, terrain 4: the airship may not land
// Upper tiles.
inline constexpr uint16_t kClear = 10000;            // star, open: the lower tile decides
inline constexpr uint16_t kBlock = 10001;            // solid
inline constexpr uint16_t kNoEnterFromLeft = 10002;  // open except crossed towards the left
inline constexpr uint16_t kCounter = 10003;          // solid counter
inline constexpr uint16_t kOnlyDown = 10004;         // crossed downwards only

// An event that walks its own route (as an event page's custom route does).
class TestEvent : public Character {
 public:
  explicit TestEvent(CharacterHost& host, int32_t id) : Character(host) { Id = id; }
  void DecideMove() override {
    RunRoute(ForcedRoute, ForcedRouteIndex, true);
    if (!ForcedRouteActive && PageRoute.Count() > 0) RunRoute(PageRoute, PageRouteIndex, false);
  }
  bool HasActivePage() const override { return Page; }
  int PageTrigger() const override { return Page ? Trigger : kNoPage; }
  void StartFromParty(bool byKey) override {
    ++Starts;
    LastByKey = byKey;
  }

  MoveRoute PageRoute;
  int32_t PageRouteIndex = 0;
  bool Page = true;
  int Trigger = 0;
  int Starts = 0;
  bool LastByKey = false;
};

// The field's hooks, recorded.
class TestField : public FieldCharacters {
 public:
  using FieldCharacters::FieldCharacters;
  void SetSwitch(int32_t id, bool on) override { Switches.push_back(on ? id : -id); }
  void RefreshPages() override {
    ++Refreshes;
    if (OnRefresh) OnRefresh();
  }
  void PlaySound(const MoveCommand& c) override { Sounds.push_back(c.SoundName); }
  bool StartBattle(const EncounterBattle& battle) override {
    Battles.push_back(battle);
    return false;
  }
  void LoadCurrentMap() override { ++MapLoads; }
  void PlayVehicleMusic(int32_t type) override { VehicleMusic.push_back(type); }
  void ResumeFieldMusic() override { ++MusicResumes; }

  std::vector<int32_t> Switches;
  int Refreshes = 0;
  std::function<void()> OnRefresh;
  std::vector<std::string> Sounds;
  std::vector<EncounterBattle> Battles;
  int MapLoads = 0;
  std::vector<int32_t> VehicleMusic;
  int MusicResumes = 0;
};

struct CharsWorld {
  Database Db;
  MapTree Tree;
  MapRecord Unit;
  ChipSetGraphic ChipSet;
  veskan::Panorama Panorama;
  std::unique_ptr<GameMap> Map;
  veskan::Random Random{12345};
  MultiInput Input;
  std::unique_ptr<TestField> Field;

  explicit CharsWorld(int width = 10, int height = 10, uint8_t loop = MapRecord::kLoopNone) {
    Log::SetQuiet(true);
    ChipSetRecord& ts = Db.Tilesets.FindOrCreate(1);
    ts.LowerFlags.fill(0x0F);
    ts.UpperFlags.fill(0x0F);
    ts.Terrain.fill(1);
    ts.LowerFlags[LowerTileIndex(kWall)] = 0;
    ts.Terrain[LowerTileIndex(kWater)] = 2;
    ts.Terrain[LowerTileIndex(kGrass)] = 3;
    ts.Terrain[LowerTileIndex(kNoLanding)] = 4;
    ts.UpperFlags[0] = 0x1F;
    ts.UpperFlags[1] = 0;
    ts.UpperFlags[2] = 0x0F & ~0x02;
    ts.UpperFlags[3] = 0x40;
    ts.UpperFlags[4] = 0x01;
    TerrainRecord& land = Db.Terrain.FindOrCreate(1);
    land.Name = "Land";
    land.Backdrop = "Plains";
    TerrainRecord& sea = Db.Terrain.FindOrCreate(2);
    sea.BoatPasses = sea.ShipPasses = true;
    sea.AirshipLands = false;
    TerrainRecord& grass = Db.Terrain.FindOrCreate(3);
    grass.BushDepth = 2;
    grass.EncounterRate = 200;
    Db.Terrain.FindOrCreate(4).AirshipLands = false;

    Unit.Id = 1;
    Unit.ChipSetId = 1;
    Unit.ScrollType = loop;
    Unit.Resize(width, height);
    std::fill(Unit.LowerLayer.begin(), Unit.LowerLayer.end(), kFloor);
    std::fill(Unit.UpperLayer.begin(), Unit.UpperLayer.end(), kClear);
    Tree.FindOrCreate(1).EncounterSteps = 0;

    Map = std::make_unique<GameMap>(Unit, ChipSet, Panorama);
    Field = std::make_unique<TestField>(*Map, Random);
    Field->Input = &Input;
    Field->Data = &Db;
    Field->MapTree = &Tree;
    Map->Attach(&Db, &Tree, nullptr, "");
    Prepare();
    Field->ResetAll();
    for (auto& v : Field->Vehicles) v->MapId = 0;
    Party().MoveTo(1, 0, 0);
  }

  // Layers are taken by the runtime map when prepared: call after changing tiles.
  void Prepare() { Map->PrepareUnit(); }
  void SetLower(int x, int y, uint16_t tile) {
    Unit.LowerLayer[static_cast<size_t>(y * Unit.Width + x)] = tile;
  }
  void SetUpper(int x, int y, uint16_t tile) {
    Unit.UpperLayer[static_cast<size_t>(y * Unit.Width + x)] = tile;
  }

  PartyCharacter& Party() { return *Field->Party; }
  veskan::Vehicle& Vehicle(int type) { return Field->Vehicle(type); }
  TestEvent& AddEvent(int x, int y, int layer = Character::kLayerSame) {
    auto e = std::make_unique<TestEvent>(*Field, static_cast<int32_t>(Map->Events.size()) + 1);
    e->MapId = 1;
    e->X = x;
    e->Y = y;
    e->DrawLayer = static_cast<uint8_t>(layer);
    e->SpriteName = "People";
    TestEvent& ref = *e;
    Map->Events.push_back(std::move(e));
    return ref;
  }

  // One frame of the field's character updates.
  void Frame() {
    for (int32_t i = 0, n = Field->CharacterCount(); i < n; ++i)
      Field->CharacterAt(i)->UpdatedThisFrame = false;
    for (int32_t i = 0; i < Field->CharacterCount(); ++i) {
      Character* c = Field->CharacterAt(i);
      if (!c->UpdatedThisFrame) c->Update();
    }
    Input.Pressed = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Holds a direction (2, 4, 6, 8) for the next frames.
  void Hold(int32_t direction) { Input.Direction = direction; }
  void Press(int input) { Input.Pressed |= 1u << input; }
};

inline MoveRoute Route(std::vector<int32_t> codes, bool repeat = false, bool skip = false) {
  MoveRoute r;
  for (int32_t c : codes) {
    MoveCommand item;
    item.Code = c;
    r.Commands.push_back(item);
  }
  r.Repeat = repeat;
  r.Skip = skip;
  return r;
}

}  // namespace veskan::test
