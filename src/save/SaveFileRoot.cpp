/*
 * Builds the game's state objects with no database behind them and ties them to their block
 * numbers, so that one switch serves both reading and writing. ReadFile puts the block objects
 * back to their defaults, checks the leading string and lets the chunk reader fill them through
 * BindChunk; WriteFile sends them out by the same table. The characters and vehicles are special
 * kinds that manage without a running game, and the constructor swaps them in before anything is
 * read.
 */
#include "save/SaveFileRoot.h"

#include "base/Errors.h"
#include "data/TextForm.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/CommonEvents.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"
#include "map/Vehicle.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelProcesses.h"

namespace veskan {
namespace {

// Characters that give their events an interpreter record to read into.
class StandaloneCharacters : public FieldCharacters {
 public:
  StandaloneCharacters(GameMap& map, veskan::Random& random, GameContext& game)
      : FieldCharacters(map, random), game_(game) {}
  GameContext* Game() const override { return &game_; }

 private:
  // Borrowed, so the context must outlive this object; in SaveFileRoot, Game is declared before
  // World and is therefore destroyed after it.
  GameContext& game_;
};

// A vehicle as stored: without the database there is no graphic to refresh its sprite from.
class StoredShip : public Vehicle {
 public:
  using Vehicle::Vehicle;
  void ReadFromStream(CatalogReader& in) override {
    // The type from before the read, to fall back on: with 1 held, a stored 7 ends as 1 again,
    // while a stored 2 is kept.
    const int32_t type = VehicleType;
    Character::ReadFromStream(in);
    // As the game's vehicle does: a stored type outside 1..3 names no vehicle, and the next
    // read's reset (a block given twice) would look up the graphic of none.
    if (VehicleType < kBoat || VehicleType > kAirship) VehicleType = type;
  }
};

}  // namespace

void ResetSavedCharacters(FieldCharacters& characters) {
  // A read cut off inside a vehicle may have left any type in it; each slot holds its own kind.
  for (int32_t type = Vehicle::kBoat; type <= Vehicle::kAirship; ++type)
    characters.Vehicles[static_cast<size_t>(type - 1)]->VehicleType = type;
  // Has to come after the types are put back, since a vehicle's reset goes by its type.
  characters.ResetAll();
}

SaveFileRoot::SaveFileRoot()
    : Processes(std::make_unique<ParallelProcesses>()),
      System(std::make_unique<SystemState>()),
      World(std::make_unique<FieldWorld>("", FieldData{}, nullptr)),
      Heroes(std::make_unique<veskan::Heroes>()),
      Party(std::make_unique<veskan::Party>()),
      Interpreter(std::make_unique<MainInterpreter>(Game)),
      CommonEvents(std::make_unique<veskan::CommonEvents>(Game)) {
  // The context gets a plain pointer; Processes stays the owner.
  Game.Processes = Processes.get();
  // Must come before the vehicle slots are filled: each StoredShip is built on the new set of
  // characters and would be lost with the old one.
  World->UseCharacters(std::make_unique<StandaloneCharacters>(*World->Map, World->Random(), Game));
  FieldCharacters& c = *World->Characters;
  for (int32_t type = Vehicle::kBoat; type <= Vehicle::kAirship; ++type)
    c.Vehicles[static_cast<size_t>(type - 1)] = std::make_unique<StoredShip>(c, type);
}

SaveFileRoot::~SaveFileRoot() = default;

void SaveFileRoot::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  FieldCharacters& c = *World->Characters;
  switch (id) {
    case 100:
      d.Record("header", Header);
      break;
    case 101:
      d.Record("system", *System);
      break;
    case 104:
      d.Record("party_character", *c.Party);
      break;
    case 105:
      d.Record("boat", *c.Vehicles[0]);
      break;
    case 106:
      d.Record("ship", *c.Vehicles[1]);
      break;
    case 107:
      d.Record("airship", *c.Vehicles[2]);
      break;
    case 108:
      d.List("heroes", *Heroes);
      break;
    case 109:
      d.Record("party", *Party);
      break;
    case 111:
      d.Record("map", *World->Map);
      break;
    case 113:
      d.Record("interpreter", *Interpreter);
      break;
    case 114:
      d.List("common_events", *CommonEvents);
      break;
  }
}

// Without this, a block that the next file lacks would keep the values of the file read before.
void SaveFileRoot::ResetBlocks() {
  ResetRecord(Header);
  System->Reset();
  World->Map->Reset();
  World->Map->Events.clear();
  ResetSavedCharacters(*World->Characters);
  Heroes->Reset();
  Party->Reset();
  Interpreter->Reset();
  CommonEvents->Reset();
}

void SaveFileRoot::ReadFile(std::string_view bytes, const std::string& fileName) {
  ResetBlocks();
  CatalogReader in(bytes, fileName);
  // Stays empty when the read throws, so a file too short for the string ends in the same error as
  // one with a wrong string.
  std::string header;
  try {
    header = in.ReadPackedString();
  } catch (const ReadError&) {
  }
  if (header != kSaveFileHeader)
    throw ReadError(fileName + ": not a save file (it does not begin with \"" + kSaveFileHeader + "\")");
  ReadChunks(in, true);
}

std::string SaveFileRoot::WriteFile() const {
  CatalogWriter out;
  out.WritePackedString(kSaveFileHeader);
  WriteChunks(out, false);
  return std::move(out.Bytes());
}

void RegisterSaveFileKind() {
  RegisterDataFileKind({
      "save",
      kSaveFileHeader,
      ".lsd",
      [] { return std::make_unique<SaveFileRoot>(); },
      [](CatalogBaseItem& root, std::string_view bytes, const std::string& fileName) {
        // The cast relies on the root having come from the factory registered just above.
        static_cast<SaveFileRoot&>(root).ReadFile(bytes, fileName);
      },
      [](const CatalogBaseItem& root) { return static_cast<const SaveFileRoot&>(root).WriteFile(); },
      {},
  });
}

}  // namespace veskan
