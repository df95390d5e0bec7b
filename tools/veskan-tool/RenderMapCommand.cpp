// veskan-tool render-map GAME_DIR MAP_ID -o OUT.png: one map at full size, both layers over its
// panorama, with the events as a new game first shows them, animation frame 0.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "battle/HeadlessBattle.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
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
        "usage: veskan-tool render-map GAME_DIR MAP_ID -o OUT.png [--package DIR] [--encoding NAME] [--seed "
        "N]");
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
    // The code pages are chosen as the player chooses them: a translated game's file names may
    // be in another page than its text, and the map tree's names count too.
    MapTree tree;
    if (std::optional<std::string> treePath = plain.FindGameFile(kMapTreeFileName))
      tree.LoadFromFile(*treePath);
    const std::filesystem::path packageFolder = ResolvePackageFolder(package, folder);
    const CodePageChoice pages = ChooseCodePages(encoding, database, &tree, folder, packageFolder);
    ResourceLocator locator(folder, packageFolder, pages.TextPage, pages.NamePage);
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
    // The events show the pages a new game would: every switch off, every variable 0, the
    // initial party with nothing in its bag. The party itself is on no map and is not drawn.
    HeadlessBattle newGame(database);
    newGame.Heroes.Reset();
    newGame.Party.Reset();
    characters.System = &newGame.System;
    characters.Members = &newGame.Party;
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

constexpr const char* kRenderMapHelp =
    R"(Draws map MAP_ID of a game whole, at full size: the panorama, both tile
layers and the events as a new game would first see them (every switch
off, every variable 0, the initial party), at animation frame 0. Resource
names are read in the code pages the player chooses.

options:
  -o OUT.png       the picture to write (required)
  --package DIR    the resource package folder (default: as the player finds it)
  --encoding NAME  the game's code page instead of the chosen one
  --seed N         the seed for a map the generator lays out (default 0)

example:
  veskan-tool render-map ~/games/Lantern 1 -o map1.png
)";

const ToolCommand kRenderMap{
    "render-map",
    "GAME_DIR MAP_ID -o OUT.png [--package DIR] [--encoding NAME] [--seed N]   draw a whole map",
    RunRenderMap, kRenderMapHelp};

}  // namespace
}  // namespace veskan::tool
