// Saved map characters: any bytes for the party and a vehicle either fail to read or give
// characters that walk, follow their routes, jump and draw for two seconds without fault.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "base/Random.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/Panorama.h"
#include "graphics/ScreenBoard.h"
#include "input/MultiInput.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

using namespace veskan;

namespace {

// The map is in memory: arriving anywhere loads nothing.
class FuzzField : public FieldCharacters {
 public:
  using FieldCharacters::FieldCharacters;
  void LoadCurrentMap() override {}
};

// A complete small world without files. Members are destroyed in reverse order of declaration, so
// Field goes before the Map, Random and Input it was given, and Map before the unit and graphics
// it was built from.
struct FuzzWorld {
  Database Db;
  MapTree Tree;
  MapRecord Unit;
  ChipSetGraphic ChipSet;
  veskan::Panorama Panorama;
  std::unique_ptr<GameMap> Map;
  veskan::Random Random{7};
  MultiInput Input;
  std::unique_ptr<FuzzField> Field;

  // The value goes straight into the map's scroll type. The fuzz entry passes size % 4, so the
  // input's length selects 0 to 3; the seeds are made with 0.
  explicit FuzzWorld(uint8_t loop) {
    ChipSetRecord& ts = Db.Tilesets.FindOrCreate(1);
    ts.LowerFlags.fill(0x0F);
    ts.UpperFlags.fill(0x1F);
    ts.UpperFlags[1] = 0;
    ts.Terrain.fill(1);
    // Entry 0 gets terrain 2, the one whose BoatPasses is set below; all other entries keep
    // terrain 1.
    ts.Terrain[0] = 2;
    Db.Terrain.FindOrCreate(1);
    Db.Terrain.FindOrCreate(2).BoatPasses = true;
    Tree.FindOrCreate(1).EncounterSteps = 3;
    // The encounter refers to troop 1, which the next line creates so that the id has a record.
    Tree.FindOrCreate(1).Encounters.FindOrCreate(1).TroopId = 1;
    Db.Troops.FindOrCreate(1);
    Unit.Id = 1;
    Unit.ScrollType = loop;
    Unit.Resize(9, 7);
    // Of the 63 cells, every fifth from the first is 0 (13 cells) and the others 5000. The upper
    // layer uses a step of seven instead, so the two patterns overlap in different ways across the
    // map.
    for (size_t i = 0; i < Unit.LowerLayer.size(); ++i)
      Unit.LowerLayer[i] = static_cast<uint16_t>(i % 5 ? 5000 : 0);
    for (size_t i = 0; i < Unit.UpperLayer.size(); ++i)
      Unit.UpperLayer[i] = static_cast<uint16_t>(i % 7 ? 10000 : 10001);
    Map = std::make_unique<GameMap>(Unit, ChipSet, Panorama);
    Map->Attach(&Db, &Tree, nullptr, "");
    Map->PrepareUnit();
    Field = std::make_unique<FuzzField>(*Map, Random);
    Field->Input = &Input;
    Field->Data = &Db;
    Field->MapTree = &Tree;
  }
};

// Writes the party alone. The fuzz entry reads a party first and a vehicle from what is left, so
// vehicle bytes can simply be appended to this result.
std::string PartyBytes(const PartyCharacter& party) {
  CatalogWriter out;
  party.WriteToStream(out);
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::SetQuiet(true);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FuzzWorld w(size % 4);
  PartyCharacter& party = *w.Field->Party;
  try {
    CatalogReader in(bytes, "fuzz.lsd");
    party.ReadFromStream(in);
    // Bytes left after the party are read as a vehicle, whose number 1 to 3 comes from the input's
    // length: 100 bytes give 1 + 100 % 3 = 2.
    if (!in.AtEnd()) w.Field->Vehicle(1 + static_cast<int32_t>(size % 3)).ReadFromStream(in);
  } catch (const GameError&) {
    // The world is local to this call, so a half-read character is dropped here and never updated
    // or drawn.
    return 0;
  }
  ScreenBoard board(320, 240);
  static constexpr int32_t kDirections[5] = {0, 2, 4, 6, 8};
  for (int frame = 0; frame < 120; ++frame) {
    // Each direction is held for nine frames, and the input's length shifts the starting point:
    // with size 7, frames 0 to 8 use index 2 (direction 4) and frames 9 to 17 index 3 (direction
    // 6).
    w.Input.Direction = kDirections[(frame / 9 + size) % 5];
    // Pressed for one frame in 13, out of step with the nine-frame directions, so the press falls
    // at different moments of a held direction.
    w.Input.Pressed = frame % 13 == 0 ? 1u << liDecision : 0;
    // All flags must be cleared before the first Update, because the loop below skips a character
    // whose flag is already set.
    for (int32_t i = 0, n = w.Field->CharacterCount(); i < n; ++i)
      if (Character* c = w.Field->CharacterAt(i)) c->UpdatedThisFrame = false;
    // The count is asked for again on each pass, so the loop stays within bounds if an Update
    // changes it. CharacterAt may give null.
    for (int32_t i = 0; i < w.Field->CharacterCount(); ++i)
      if (Character* c = w.Field->CharacterAt(i); c && !c->UpdatedThisFrame) c->Update();
    for (int32_t i = 0; i < w.Field->CharacterCount(); ++i)
      if (Character* c = w.Field->CharacterAt(i); c && c->IsVisibleOnScreen()) c->Draw(board);
    // The result is dropped; the call is made only to run its calculation on whatever pan values
    // were loaded.
    party.PanFramesLeft();
  }
  return 0;
}

std::vector<std::string> VeskanFuzzSeeds() {
  std::vector<std::string> seeds;
  FuzzWorld w(0);
  PartyCharacter& party = *w.Field->Party;
  party.MapId = 1;
  party.X = 4;
  party.Y = 3;
  seeds.push_back(PartyBytes(party));

  // A forced route with every command, jumps included, repeating.
  std::vector<MoveCommand> route;
  // Covers codes 0 to 42 once each; only 34 and 35 carry a name, the rest an empty one.
  for (int32_t code = 0; code <= 42; ++code) {
    MoveCommand item;
    item.Code = code;
    item.SwitchId = code;
    item.SpriteName = code == 34 ? "Hero" : "";
    item.SoundName = code == 35 ? "Step" : "";
    route.push_back(item);
  }
  // Two groups, each opened by 24 and closed by 25, follow the 43 single commands, making a route
  // of 56.
  const std::vector<int32_t> jump = {24, 1, 1, 5, 25, 24, 3, 3, 3, 3, 3, 3, 25};
  for (int32_t code : jump) {
    MoveCommand item;
    item.Code = code;
    route.push_back(item);
  }
  MoveRoute moves;
  moves.SetCommands(EncodeMoveRoute(route));
  moves.Repeat = true;
  party.StartForcedRoute(moves, 8);
  party.Speed = 6;
  seeds.push_back(PartyBytes(party));

  // Aboard the airship in mid-flight, panned and about to meet a battle.
  party.EndForcedRoute();
  party.Vehicle = Vehicle::kAirship;
  party.Aboard = party.Flying = true;
  party.PanTargetX = -100000;
  party.PanSpeed = 3;
  party.EncounterProgress = 100000;
  std::string flying = PartyBytes(party);
  Vehicle& airship = w.Field->Vehicle(Vehicle::kAirship);
  airship.MapId = 1;
  airship.Flying = true;
  airship.DescentCount = 64;
  CatalogWriter out;
  airship.WriteToStream(out);
  // The party must come first, as the reader expects. Which vehicle then takes the airship's bytes
  // depends on the total length modulo 3.
  seeds.push_back(flying + out.Bytes());
  // Found by fuzzing: a saved facing outside the four directions reached the boarding tables.
  static const char kBadFacing[] =
      "\x1b\x03\x15\x01\x02\x01\x0b\x01\x01\x0c\x01\x04\x0d\x01\x03\x15\x01\x02\x16\x01\x04\x0d\x01\x03"
      "\x15\x01\x15\x01\x02\x16\x01\x02\x20\x01\x08\x21\x01\x01\x23\x00\xff\x25\x01\x06\x29\x4e\x0b\x01"
      "\x48\x0c\x48\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x94"
      "\x15\x16\x29\x4e\x0b\x01\x48\x0c\x48\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x17\x18"
      "\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20\x20\x21\x21\x22\x04\x00\x48\x00\x23\x04\x53\x74\x65\x70\x00\x00"
      "\x00\x24\x25\x26\x27\x29\x29\x2a\x18\x01\x01\x05\x19\x18\x03\x03\x03\x03\x03\x03\x19\x00\x2a\x18"
      "\x18\x00\x29\x03\x01\x00\x01\x0b\x01\x01\x0c\x01\x04\x00\x00\x00\x00\x00\x00\x00\x01\x0d\x01\x03"
      "\x15\x01\x02\x16\x01\x00\x00";
  // The explicit length keeps the zero bytes inside the array, and the minus one drops the
  // literal's own terminator.
  seeds.emplace_back(kBadFacing, sizeof kBadFacing - 1);
  return seeds;
}
