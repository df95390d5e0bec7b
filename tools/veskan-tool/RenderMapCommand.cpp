// veskan-tool render-map GAME_DIR MAP_ID -o OUT.png: one map at full size, both layers over its
// panorama, with the events as their pages first show them, animation frame 0.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/ResourceLocator.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/ChipSetGraphic.h"
#include "graphics/Panorama.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenBoard.h"
#include "map/GameMap.h"
#include "map/MapRender.h"
#include "map/PartyCharacter.h"

namespace veskan::tool {
namespace {

int RunRenderMap(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  const std::string out = TakeOption(args, "-o");
  const std::string package = TakeOption(args, "--package");
  const std::string encoding = TakeOption(args, "--encoding");
  const std::string seedText = TakeOption(args, "--seed");
  RejectUnknownOptions(args);
  if (args.size() != 2 || out.empty())
    throw UsageError(
        "usage: veskan-tool render-map GAME_DIR MAP_ID -o OUT.png [--package DIR] [--encoding NAME] [--seed N]");
  uint32_t seed = 0;
  if (!seedText.empty()) {
    try {
      seed = static_cast<uint32_t>(std::stoul(seedText));
    } catch (const std::exception&) {
      throw UsageError("render-map: --seed must be a number, got \"" + seedText + "\"");
    }
  }
  const std::string folder = IncludeTrailingPathDelimiter(args[0]);
  int32_t mapId = 0;
  try {
    mapId = std::stoi(args[1]);
  } catch (const std::exception&) {
    throw UsageError("render-map: MAP_ID must be a number, got \"" + args[1] + "\"");
  }
  try {
    ResourceLocator plain(folder, {});
    const std::string databasePath =
        plain.FindGameFile(kDatabaseFileName).value_or(folder + kDatabaseFileName);
    Database database;
    database.Parse(ReadWholeFile(databasePath), databasePath);
    ResourceLocator locator(folder, ResolvePackageFolder(package, folder),
                             ResolveCodePage(encoding, CollectTextStrings(database)));
    MapRecord unit;
    ChipSetGraphic chipSet;
    chipSet.SetLocator(&locator);
    Panorama panorama;
    panorama.SetLocator(&locator);
    GameMap map(unit, chipSet, panorama);
    // A map marked for the generator is laid out from this seed.
    Random random(seed);
    FieldCharacters characters(map, random);
    characters.Data = &database;
    characters.CharSets()->SetLocator(&locator);
    characters.CharSets()->Transparent = true;
    // The party is on no map, so only the map's own events are drawn.
    map.Attach(&database, nullptr, &characters, folder, &locator);
    const std::string path = map.MapFilePath(mapId);
    unit.LoadFromFile(path.empty() ? folder + MapFileName(mapId) : path);
    unit.SetId(mapId);
    map.EnterLoadedMap();
    ScreenBoard board;
    RenderWholeMap(map, board, 0);
    RenderMapEvents(map, board);
    WriteBoardPngFile(out, board);
    std::printf("map %d: %d x %d tiles -> %s\n", mapId, map.Width(), map.Height(), out.c_str());
    return 0;
  } catch (const UsageError&) {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veskan-tool render-map: %s\n", e.what());
    return 1;
  }
}

const ToolCommand kRenderMap{
    "render-map", "GAME_DIR MAP_ID -o OUT.png [--package DIR] [--encoding NAME] [--seed N]   draw a whole map",
    RunRenderMap};

}  // namespace
}  // namespace veskan::tool
