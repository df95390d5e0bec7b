// Map unit files: any bytes either load or raise an error; what loads writes back stably.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "data/MapRecord.h"

using namespace veskan;

// Reads the input as a map, checks the layer sizes, then writes, rereads and writes it again. The
// first output may differ from the input; only the two outputs are compared. A GameError on the
// input ends the run normally, but one on the program's own output aborts. The seeds are a default
// map and a small one with three events.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MapRecord map;
  try {
    map.ReadFile(bytes, "fuzz.lmu");
  } catch (const GameError&) {
    return 0;
  }
  // Layers always match the size once read.
  const size_t cells = static_cast<size_t>(map.Width) * static_cast<size_t>(map.Height);
  if (map.LowerLayer.size() != cells || map.UpperLayer.size() != cells) std::abort();
  // Asks for a cell left of the map and one row below it; the result is dropped, as only getting
  // through the lookup matters.
  map.LowerTile(-1, map.Height);
  const std::string once = map.WriteFile();
  MapRecord again;
  // What was read writes back into a file that reads again and writes the same bytes.
  try {
    again.ReadFile(once, "again.lmu");
  } catch (const GameError&) {
    std::abort();
  }
  if (again.WriteFile() != once) std::abort();
  return 0;
}

std::vector<std::string> VeskanFuzzSeeds() {
  std::vector<std::string> seeds;
  MapRecord map;
  seeds.push_back(map.WriteFile());

  map.Resize(6, 4);
  map.ScrollType = MapRecord::kLoopBoth;
  map.PanoramaEnabled = true;
  map.PanoramaName = "Sky";
  map.GeneratorEnabled = true;
  map.GeneratorTilesFrom19[3] = 5000;
  // The 24 cells get 1000 to 1023, all different, so a shifted or swapped cell would change the
  // bytes.
  for (size_t i = 0; i < map.LowerLayer.size(); ++i) map.LowerLayer[i] = static_cast<uint16_t>(1000 + i);
  for (int32_t id = 1; id <= 3; ++id) {
    EventRecord& e = map.Events.FindOrCreate(id);
    e.Name = "EV000" + std::to_string(id);
    e.X = id;
    e.Y = id % 4;
    // The page takes the event's id, so events 2 and 3 have a single page that is not numbered 1.
    EventPageRecord& p = e.Pages.FindOrCreate(id);
    p.SpriteName = "People";
    p.Condition.Flags = EventPageCondition::kSwitchA;
    p.Condition.SwitchA = id;
    p.MoveType = EventPageRecord::kMoveCustom;
    std::string route;
    // Built byte by byte because the route contains a zero, which would cut short a string made
    // from a plain C literal.
    for (int b : {32, 3, 34, 4, int{'B'}, int{'o'}, int{'a'}, int{'t'}, 1, 35, 0, 100, 100, 50, 2}) route.push_back(static_cast<char>(b));
    p.MoveRoute.SetCommands(route);
    p.Commands.Clear();
    p.Commands.Append({10110, 0, "\x83\x65\x83\x58\x83\x67", {}});
    p.Commands.Append({12010, 0, "", {0, id, 1, 0, 0, -1}});
    p.Commands.Append({10810, 1, "", {2, 3, 4}});
    p.Commands.Append({0, 0, "", {}});
  }
  map.MapSaveCount = 3;
  seeds.push_back(map.WriteFile());
  return seeds;
}
