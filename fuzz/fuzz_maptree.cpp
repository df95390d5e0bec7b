// Map tree files: any bytes either load or raise an error; what loads writes back stably.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "data/MapTree.h"

using namespace veskan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MapTree tree;
  try {
    tree.ReadFile(bytes, "fuzz.lmt");
  } catch (const GameError&) {
    return 0;
  }
  // The walks over parents must end whatever the file says.
  for (const MapInfo& e : tree) {
    tree.MusicEntry(e.Id);
    tree.EncounterCandidates(e.Id, 0, 0);
  }
  const std::string once = tree.WriteFile();
  MapTree again;
  // What was read writes back into a file that reads again and writes the same bytes.
  try {
    again.ReadFile(once, "again.lmt");
  } catch (const GameError&) {
    std::abort();
  }
  if (again.WriteFile() != once) std::abort();
  return 0;
}

std::vector<std::string> VeskanFuzzSeeds() {
  std::vector<std::string> seeds;
  MapTree tree;
  seeds.push_back(tree.WriteFile());

  tree.FindOrCreate(0).Name = "Game";
  for (int32_t id = 1; id <= 6; ++id) {
    MapInfo& e = tree.FindOrCreate(id);
    e.Name = "Map" + std::to_string(id);
    e.ParentId = id / 2;
    e.MusicMode = static_cast<uint8_t>(id % 3);
    e.BackgroundMode = 2;
    e.BackgroundName = "Grass";
    e.SavePermission = static_cast<uint8_t>(id % 3);
    e.EncounterSteps = 10 * id;
    for (int32_t t = 1; t <= id % 3; ++t) e.Encounters.FindOrCreate(t).TroopId = t + id;
  }
  MapInfo& area = tree.FindOrCreate(7);
  area.ParentId = 2;
  area.EntryKind = MapInfo::kKindArea;
  area.AreaRect = {1, 2, 8, 9};
  area.Encounters.FindOrCreate(1).TroopId = 4;
  tree.TreeOrder = {0, 1, 2, 7, 4, 5, 3, 6};
  tree.ActiveNode = 3;
  tree.StartPosition.MapIds = {1, 2, 0, 3};
  tree.StartPosition.Xs = {4, 5, 0, -1};
  seeds.push_back(tree.WriteFile());

  // Parents in a cycle.
  tree.FindOrCreate(1).ParentId = 6;
  seeds.push_back(tree.WriteFile());
  return seeds;
}
