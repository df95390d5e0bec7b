// The demo's data sources: they build, survive the binary and text forms unchanged, and every
// name and place in them is one the game really has.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "DemoFixture.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/TextForm.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// data/NAME.txt and the bytes it builds into, as `veskan-tool build` makes them.
std::map<std::string, std::string> BuildSources() {
  // Keyed by file name without ".txt", so one source can hold only one entry and the map iterates
  // in name order.
  std::map<std::string, std::string> built;
  for (const auto& entry : fs::directory_iterator(test::DemoSources() / "data")) {
    if (entry.path().extension() != ".txt") continue;
    BuiltFile file = ParseText(test::ReadFileBytes(entry.path()), entry.path().string());
    // A kind may have no Prepare step. Where there is one, it works on the parsed tree itself and
    // has to run before Write, so that what it changes reaches the bytes.
    if (file.Kind->Prepare) file.Kind->Prepare(*file.Root);
    // stem() drops only the last extension: "VESKAN.ldb.txt" is stored as "VESKAN.ldb", the name
    // the game folder uses.
    built[entry.path().stem().string()] = file.Kind->Write(*file.Root);
  }
  return built;
}

// Built on the first call and then shared by every test in the process, so the sources are parsed
// once and callers get a read-only reference that stays valid.
const std::map<std::string, std::string>& Built() {
  static const std::map<std::string, std::string> built = BuildSources();
  return built;
}

TEST(DemoData, SourcesBuildAndComeBackUnchangedThroughBothForms) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : Built()) names.insert(name);
  // An exact match: a source added to or removed from the data folder fails here until this list
  // is changed too. A new map also needs the loop bound in DemoGame raised.
  EXPECT_EQ(names,
            (std::set<std::string>{"Map0001.lmu", "Map0002.lmu", "Map0003.lmu", "VESKAN.ldb", "VESKAN.lmt"}));
  for (const auto& [name, bytes] : Built()) {
    SCOPED_TRACE(name);
    // By extension: the map-tree and map files share their header.
    const std::string ext = fs::path(name).extension().string();
    const DataFileKind* kind = FindDataFileKind(ext == ".ldb"   ? "database"
                                                 : ext == ".lmt" ? "map-tree"
                                                                 : "map");
    // The pointer is dereferenced right below, so an unknown kind has to end the test here.
    ASSERT_NE(kind, nullptr);
    auto read = kind->Create();
    kind->Read(*read, bytes, name);
    EXPECT_EQ(kind->Write(*read), bytes);
    // The second trip starts from the record just read from binary: dump to text, parse, write.
    // Prepare is not called this time, so the dump itself has to carry whatever Prepare put in
    // during the first build.
    BuiltFile again = ParseText(DumpText(*kind, *read), name + ".txt");
    EXPECT_EQ(again.Kind->Write(*again.Root), bytes);
    // The game folder in the build tree holds exactly what the sources say.
    EXPECT_EQ(test::ReadFileBytes(test::BuiltDemo() / name), bytes)
        << "stale or missing in " << test::BuiltDemo();
  }
}

// The demo as the player reads it.
struct DemoGame {
  // Reads the freshly built bytes, not the game folder on disk. at() throws when a file was not
  // built, which fails the test that made the object.
  DemoGame() {
    db.Parse(Built().at("VESKAN.ldb"), "VESKAN.ldb");
    tree.ReadFile(Built().at("VESKAN.lmt"), "VESKAN.lmt");
    for (int id = 1; id <= 3; ++id) {
      std::string name = MapFileName(id);
      maps[id].ReadFile(Built().at(name), name);
    }
  }
  Database db;
  MapTree tree;
  std::map<int, MapRecord> maps;
};

// Calls `visit` with every command of every page of every map event.
template <class F>
void ForEachCommand(const DemoGame& game, F visit) {
  // Goes through the maps in id order. The visitor's result is ignored, so a return or a failed
  // ASSERT inside it leaves only that one command and the walk goes on.
  for (const auto& [id, map] : game.maps)
    for (const auto& event : map.Events)
      for (const auto& page : event.Pages)
        for (const EventCommand& line : page.Commands) visit(id, event, page, line);
}

// The checker a game author runs finds nothing to report in our own game: every switch,
// variable and record an event names exists.
TEST(DemoData, TheCheckerFindsNoProblemInTheDemo) {
  const fs::path dir = test::FreshFolder("demo-check");
  const std::string command = std::string(VESKAN_TOOL) + " check " + test::Quoted(test::BuiltDemo()) + " > " +
                              test::Quoted(dir / "out.txt") + " 2>&1";
  EXPECT_EQ(test::Run(command), 0) << command;
  const std::string out = test::ReadFileBytes(dir / "out.txt");
  // The leading space matters: without it, "10 failed" would match as well.
  EXPECT_NE(out.find(" 0 failed, 0 problems, 0 missing"), std::string::npos) << out;
  fs::remove_all(dir);
}

TEST(DemoData, EveryResourceTheGameNamesIsInTheGameFolder) {
  DemoGame game;
  struct Need {
    // The name has no extension; the lookup at the end of the test adds it according to the
    // folder.
    std::string folder, name;
  };
  std::vector<Need> needs;
  const SystemRecord& sys = game.db.System;
  needs.push_back({"Title", sys.TitlePicture});
  needs.push_back({"GameOver", sys.GameOverPicture});
  needs.push_back({"System", sys.WindowSkin});
  needs.push_back({"System2", sys.SystemGraphic2});
  for (const std::string& sheet : sys.VehicleSheet) needs.push_back({"CharSet", sheet});
  for (const MusicRecord& m : sys.Music) needs.push_back({"Music", m.Name});
  for (const SoundRecord& s : sys.Sounds) needs.push_back({"Sound", s.Name});
  for (const auto& hero : game.db.Heroes) {
    needs.push_back({"CharSet", hero.CharSet});
    needs.push_back({"FaceSet", hero.FaceSet});
  }
  for (const auto& monster : game.db.Monsters) needs.push_back({"Monster", monster.Graphic});
  for (const auto& animation : game.db.Animations) needs.push_back({"Battle", animation.Graphic});
  for (const auto& set : game.db.BattlerAnimations) {
    for (const auto& pose : set.Poses) needs.push_back({"BattleCharSet", pose.FileName});
    for (const auto& weapon : set.Weapons) needs.push_back({"BattleWeapon", weapon.FileName});
  }
  for (const auto& terrain : game.db.Terrain) needs.push_back({"Backdrop", terrain.Backdrop});
  for (const auto& tileset : game.db.Tilesets) needs.push_back({"ChipSet", tileset.Graphic});
  for (const auto& entry : game.tree) {
    // Names that may be left blank are tested before they are added. The ones added without a
    // test, such as the title picture or a hero's sheet, must be filled in, since an empty name
    // stops the test below.
    if (!entry.BackgroundName.empty()) needs.push_back({"Backdrop", entry.BackgroundName});
    if (entry.MusicMode == 2) needs.push_back({"Music", entry.Music.Name});
  }
  for (const auto& [id, map] : game.maps) {
    if (map.PanoramaEnabled) needs.push_back({"Panorama", map.PanoramaName});
    for (const auto& event : map.Events)
      for (const auto& page : event.Pages)
        if (!page.SpriteName.empty()) needs.push_back({"CharSet", page.SpriteName});
  }
  ForEachCommand(game, [&](int, const auto&, const auto&, const EventCommand& line) {
    if (line.Code == 10130 && !line.Text.empty()) needs.push_back({"FaceSet", line.Text});
    if (line.Code == 11550) needs.push_back({"Sound", line.Text});
  });
  // Folders not listed here hold .png files. For a listed folder one of its extensions is enough:
  // a tune present only as .mid passes.
  const std::map<std::string, std::vector<std::string>> extensions = {{"Music", {".mid", ".wav", ".mp3"}},
                                                                      {"Sound", {".wav"}}};
  for (const Need& need : needs) {
    // This entry stands for no file, so looking it up would report a false failure.
    if (need.name == "(OFF)") continue;
    ASSERT_FALSE(need.name.empty()) << "an unnamed " << need.folder << " resource";
    auto ext = extensions.count(need.folder) ? extensions.at(need.folder) : std::vector<std::string>{".png"};
    bool found = false;
    for (const std::string& e : ext) found |= fs::exists(test::BuiltDemo() / need.folder / (need.name + e));
    EXPECT_TRUE(found) << need.folder << "/" << need.name;
  }
}

TEST(DemoData, NewGameAndEveryTeleportLandOnAWalkableTile) {
  DemoGame game;
  const ChipSetRecord& tiles = game.db.Tilesets.LookupById(1);
  // One set bit among the low four is enough to pass. Upper flags 0x0F pass at once, 0x00 block
  // whatever lies below, and 0x10 hands the question to the lower tile. The flags come from
  // tileset 1 for every map. Places outside the map count as blocked, and the map id must exist
  // because at() throws.
  auto walkable = [&](int mapId, int x, int y) {
    const MapRecord& map = game.maps.at(mapId);
    if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) return false;
    int upper = map.UpperTile(x, y);
    int upperFlags = tiles.UpperFlagsOf(upper);
    // An upper tile decides passage unless it is marked as drawn above (it then leaves it to the lower tile).
    if (!(upperFlags & 0x10)) return (upperFlags & 0x0F) != 0;
    return (tiles.LowerFlagsOf(map.LowerTile(x, y)) & 0x0F) != 0;
  };
  // Index 0 is the party's own start; 1 to 3 are the vehicles checked at the end.
  const StartPosition& start = game.tree.StartPosition;
  ASSERT_EQ(game.maps.count(start.MapId(0)), 1u);
  EXPECT_TRUE(walkable(start.MapId(0), start.X(0), start.Y(0)));
  int teleports = 0;
  ForEachCommand(game, [&](int mapId, const auto& event, const auto&, const EventCommand& line) {
    if (line.Code != 10810) return;
    ++teleports;
    // Parameters 0, 1 and 2 are the map, x and y. The map is checked first because walkable()
    // would throw on an unknown id.
    ASSERT_EQ(game.maps.count(line.Param(0)), 1u) << "event " << event.Name << " on map " << mapId;
    EXPECT_TRUE(walkable(line.Param(0), line.Param(1), line.Param(2)))
        << "event " << event.Name << " on map " << mapId << " sends the party to " << line.Param(1) << ","
        << line.Param(2);
  });
  // Guards against an empty pass: if no command matched the code above, nothing would have been
  // checked. Further teleports may be added freely.
  EXPECT_GE(teleports, 6);
  // The boat and the ship start afloat, the airship where it may land.
  for (int v = 1; v <= 3; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    ASSERT_EQ(game.maps.count(start.MapId(v)), 1u);
    // The lower tile gives a terrain id, and that terrain's record says which vehicles may be
    // there.
    int tile = game.maps.at(start.MapId(v)).LowerTile(start.X(v), start.Y(v));
    const TerrainRecord& terrain = game.db.Terrain.LookupById(tiles.TerrainOf(tile));
    if (v < 3) {
      EXPECT_TRUE(v == 1 ? terrain.BoatPasses : terrain.ShipPasses) << terrain.Name;
      // Moored by the shore: the party boards from a tile beside it, and the airship cannot
      // come down on the water.
      const int x = start.X(v), y = start.Y(v), m = start.MapId(v);
      // One walkable neighbour is enough. At the map's edge a neighbour may lie outside, for
      // example x - 1 = -1, and walkable() answers false for it.
      EXPECT_TRUE(walkable(m, x - 1, y) || walkable(m, x + 1, y) || walkable(m, x, y - 1) || walkable(m, x, y + 1));
      EXPECT_FALSE(terrain.AirshipLands) << terrain.Name;
    } else {
      EXPECT_TRUE(terrain.AirshipLands) << terrain.Name;
    }
  }
}

TEST(DemoData, ThePartyStartsEquippedAndTheShopSellsWhatExists) {
  DemoGame game;
  for (const auto& hero : game.db.Heroes)
    for (int slot = 0; slot < 5; ++slot) {
      int id = hero.InitialEquipmentAt(slot);
      // Id 0 marks an empty slot, which has no item record to look up.
      if (id == 0) continue;
      const ItemRecord* item = game.db.Items.FindById(id);
      ASSERT_NE(item, nullptr) << hero.Name << " slot " << slot;
      // Slots 0 to 4 use the same numbering as EquipmentSlot(), so an item that exists but sits in
      // the wrong slot fails too.
      EXPECT_EQ(item->EquipmentSlot(), slot) << hero.Name << " wears " << item->Name;
    }
  int shops = 0;
  ForEachCommand(game, [&](int, const auto&, const auto&, const EventCommand& line) {
    if (line.Code != 10720) return;
    ++shops;
    // Item ids begin at parameter 4, so a shop needs at least five parameters to sell anything.
    // With six, the loop checks parameters 4 and 5.
    ASSERT_GT(line.ParamCount(), 4);
    for (int i = 4; i < line.ParamCount(); ++i) EXPECT_NE(game.db.Items.FindById(line.Param(i)), nullptr);
  });
  // The count also proves that the visitor found a shop to check; a second shop in the demo means
  // changing this number.
  EXPECT_EQ(shops, 1);
}

}  // namespace
}  // namespace veskan
