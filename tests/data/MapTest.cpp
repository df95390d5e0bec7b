// The map tree file and map unit files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "HandBytes.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace {

using Bytes = test::HandBytes;

// Checks the map tree and the map unit mostly against bytes put together by hand, so that a
// mistake shared by reader and writer cannot hide. TreeFile and MapFile put this common header, a
// length byte and ten letters, before their records; the tests read the result, look at the fields
// and often compare WriteFile with the input byte for byte. Damaged and cut files must end in an
// exception. The rest covers rules on top of the data, such as inherited settings, encounters,
// resizing and looping.
const std::string kHeader = Bytes().str("QHXNGFMGHF").s;

// Only GameError and what derives from it is turned into text; another exception goes through and
// fails the test that called this.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const GameError& e) {
    return e.what();
  }
  return "no error";
}

// ---- Map tree ------------------------------------------------------------------------------
// Root 1; maps 2 and 3 under it; area 4 of map 2.
Bytes TreeEntries() {
  Bytes b;
  // The number of entries comes first. Each entry is then its id, its chunks and a zero that ends
  // it; a chunk left out means the default value.
  b.num(4);
  b.num(1).chunk(1, Bytes().raw({'G'})).byte(11, 2).chunk(12, Bytes().chunk(1, Bytes().raw({'T'})).end())
      .byte(33, 1).end();
  // Entry 2 lies under 1. Its second encounter has an id but no troop chunk, to show the default,
  // and it has no music mode of its own, so music must come from entry 1.
  b.num(2).chunk(1, Bytes().raw({'A'})).integer(2, 1).byte(31, 2)
      .chunk(41, Bytes().num(2).num(1).integer(1, 7).end().num(2).end()).integer(44, 40).end();
  b.num(3).integer(2, 1).byte(21, 2).chunk(22, Bytes().raw({'B', 'g'})).byte(33, 2).end();
  // Entry 4 is an area of map 2. Chunk 51 holds its rectangle as four 32-bit little-endian
  // numbers: left 2, top 3, right 5, bottom 6.
  b.num(4).integer(2, 2).byte(4, 2).chunk(41, Bytes().num(1).num(1).integer(1, 9).end())
      .chunk(51, Bytes().raw({2, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0})).end();
  return b;
}

// The default order names every entry, children straight after their parent. Other orders let a
// test name an entry that does not exist.
std::string TreeFile(std::vector<uint32_t> order = {1, 2, 4, 3}) {
  Bytes b;
  b.s = kHeader;
  b.add(TreeEntries()).num(static_cast<uint32_t>(order.size()));
  for (uint32_t id : order) b.num(id);
  // First the active entry, 2, then the start record: map 2 at 8, 6 for position 0, and only a
  // map, 3, for position 1.
  b.num(2).integer(1, 2).integer(2, 8).integer(3, 6).integer(11, 3).end();
  return b.s;
}

TEST(MapTree, ReadsEveryPartAndWritesTheFileBackByteForByte) {
  MapTree tree;
  tree.ReadFile(TreeFile(), "VESKAN.lmt");
  ASSERT_EQ(tree.Count(), 4u);
  EXPECT_EQ(tree.TreeOrder, (std::vector<int32_t>{1, 2, 4, 3}));
  EXPECT_EQ(tree.ActiveNode, 2);
  EXPECT_EQ(tree.StartPosition.MapId(0), 2);
  EXPECT_EQ(tree.StartPosition.X(0), 8);
  EXPECT_EQ(tree.StartPosition.Y(0), 6);
  EXPECT_EQ(tree.StartPosition.MapId(1), 3);
  // Indexes below and beyond the stored positions give map 0 instead of reading outside the array.
  for (int64_t bad : {-1, 4, 100}) EXPECT_EQ(tree.StartPosition.MapId(bad), 0);
  const MapInfo& a = tree.LookupById(2);
  EXPECT_EQ(a.Name, "A");
  EXPECT_EQ(a.EncounterSteps, 40);
  ASSERT_EQ(a.Encounters.Count(), 2u);
  EXPECT_EQ(a.Encounters.ItemAt(0)->TroopId, 7);
  EXPECT_EQ(a.Encounters.ItemAt(1)->TroopId, 1) << "an encounter without its chunk names troop 1";
  EXPECT_EQ(tree.LookupById(3).EncounterSteps, 25);
  EXPECT_TRUE(tree.LookupById(4).IsArea());
  EXPECT_EQ(tree.WriteFile(), TreeFile());
}

TEST(MapTree, BadFilesAreReadErrors) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // empty: any read error
  };
  std::string wrongHeader = TreeFile();
  // Byte 0 is the length, so this turns the third letter, X, into a small x: the header is
  // compared with regard to case.
  wrongHeader[3] = 'x';
  // The huge counts stand in files with no data behind them, so the reader has to fail on the
  // missing bytes. In the last case an order count of 0 and an active entry of 0 are present, but
  // the start record is not.
  std::vector<Case> cases = {
      {"wrong header", wrongHeader, kBadHeader},
      {"empty file", "", ""},
      {"tree order names no entry", TreeFile({1, 2, 9}), kMissingMap},
      {"huge tree order count", kHeader + TreeEntries().s + Bytes().num(0xFFFFFFF).s, ""},
      {"huge entry count", kHeader + Bytes().num(0x7FFFFFFF).s, ""},
      {"cut before the start positions", kHeader + TreeEntries().s + Bytes().num(0).num(0).s, ""},
  };
  for (const Case& c : cases) {
    MapTree tree;
    std::string got = ErrorOf([&] { tree.ReadFile(c.bytes, "VESKAN.lmt"); });
    if (c.message.empty()) {
      EXPECT_NE(got, "no error") << c.what;
    } else {
      EXPECT_NE(got.find(c.message), std::string::npos) << c.what << ": " << got;
    }
    // This also holds when all four entries were read well and only the order after them was
    // wrong.
    EXPECT_EQ(tree.Count(), 0u) << "a failed read leaves no half-read tree";
  }
}

TEST(MapTree, EveryPrefixOfAFileReadsOrFails) {
  const std::string file = TreeFile();
  // The whole file is left out of the loop. Even the longest prefix must fail, since it lacks only
  // the zero that ends the start record.
  for (size_t n = 0; n < file.size(); ++n) {
    MapTree tree;
    EXPECT_THROW(tree.ReadFile(file.substr(0, n), "cut"), GameError) << n;
    EXPECT_EQ(tree.Count(), 0u);
  }
}

TEST(MapTree, SettingsAreInheritedFromTheFirstParentThatDecides) {
  MapTree tree;
  tree.ReadFile(TreeFile(), "VESKAN.lmt");
  EXPECT_EQ(tree.MusicEntry(2), &tree.LookupById(1)) << "mode 0 under a parent with mode 2";
  EXPECT_EQ(tree.MusicEntry(2)->Music.Name, "T");
  EXPECT_EQ(tree.MusicEntry(2)->Music.Volume, 100);
  EXPECT_EQ(tree.LookupById(3).Music.Name, "(OFF)");
  // The search passes through two undecided entries, from area 4 to map 2 and on to entry 1.
  EXPECT_EQ(tree.MusicEntry(4), &tree.LookupById(1));
  EXPECT_EQ(tree.MusicEntry(99), nullptr);
  EXPECT_EQ(tree.Permission(4, &MapInfo::TeleportPermission), false);
  EXPECT_EQ(tree.Permission(2, &MapInfo::SavePermission), true);
  // Entry 3 forbids saving itself, which wins over the permission its parent 1 gives.
  EXPECT_EQ(tree.Permission(3, &MapInfo::SavePermission), false);
  EXPECT_EQ(tree.Permission(3, &MapInfo::EscapePermission), std::nullopt) << "nobody decides";
  EXPECT_EQ(tree.BattleBackground(3), std::optional<std::string>("Bg"));
  EXPECT_EQ(tree.BattleBackground(2), std::nullopt);
}

TEST(MapTree, ParentCycleEndsTheSearch) {
  MapTree tree;
  // Entries 1, 3 and 2 form a ring of parents and entry 4 is its own parent; a search that only
  // stopped at a missing parent would not end.
  for (auto [id, parent] : {std::pair{1, 3}, {2, 1}, {3, 2}, {4, 4}}) tree.FindOrCreate(id).ParentId = parent;
  EXPECT_EQ(tree.MusicEntry(1), nullptr);
  EXPECT_EQ(tree.Permission(4, &MapInfo::SavePermission), std::nullopt);
  // With a decision inside the ring the search still finds it: from 3 it goes to its parent 2 and
  // stops there.
  tree.FindOrCreate(2).SavePermission = MapInfo::kAllowed;
  EXPECT_EQ(tree.Permission(3, &MapInfo::SavePermission), true);
}

TEST(MapTree, EncounterCandidatesComeFromTheMapAndTheAreasHoldingTheTile) {
  MapTree tree;
  tree.ReadFile(TreeFile(), "VESKAN.lmt");
  struct Case {
    int32_t map, x, y;
    std::vector<int32_t> troops;
  };
  // The area covers x from 2 to 4 and y from 3 to 5: the left and top edges belong to it, right 5
  // and bottom 6 do not. So 4,5 adds troop 9, while 5,5 and 2,6 leave only the map's own troops 7
  // and 1. An unknown map gives an empty list.
  for (const Case& c : {Case{2, 2, 3, {7, 1, 9}}, Case{2, 4, 5, {7, 1, 9}}, Case{2, 5, 5, {7, 1}},
                        Case{2, 2, 6, {7, 1}}, Case{3, 3, 4, {}}, Case{99, 0, 0, {}}}) {
    EXPECT_EQ(tree.EncounterCandidates(c.map, c.x, c.y), c.troops) << c.map << " " << c.x << "," << c.y;
  }
  EXPECT_EQ(tree.EncounterCandidates(2, 3, 4, [](int32_t troop) { return troop != 1; }),
            (std::vector<int32_t>{7, 9}));
  // A fixed seed makes the draws the same in every run. They show that the choice stays among the
  // candidates, not how evenly it falls.
  Random random(1);
  EXPECT_EQ(MapTree::ChooseEncounter({}, random), 0) << "no candidate, no battle";
  for (int i = 0; i < 20; ++i) {
    int32_t t = MapTree::ChooseEncounter({7, 1, 9}, random);
    EXPECT_TRUE(t == 7 || t == 1 || t == 9);
  }
  // An area has no map to go to, so the map it lies on is given; a map gives its own id.
  EXPECT_EQ(tree.TeleportMapId(4), 2);
  EXPECT_EQ(tree.TeleportMapId(3), 3);
}

// ---- Map unit ------------------------------------------------------------------------------
TEST(MapUnit, FileNamesCarryTheIdInFourDigitsAtLeast) {
  // Four digits are a minimum: 12 is padded to 0012, while 12345 keeps all five.
  for (auto [id, name] : {std::pair{1, "Map0001.lmu"}, {12, "Map0012.lmu"}, {12345, "Map12345.lmu"}, {0, "Map0000.lmu"}})
    EXPECT_EQ(MapFileName(id), name);
}

// The record must bring its own closing zero, so a caller ends it with end().
std::string MapFile(const Bytes& record) { return kHeader + record.s; }

TEST(MapUnit, AbsentSizeIs20By15WithFilledLayers) {
  MapRecord map;
  map.ReadFile(MapFile(Bytes().end()), "Map0001.lmu");
  EXPECT_EQ(map.Width, 20);
  EXPECT_EQ(map.Height, 15);
  ASSERT_EQ(map.LowerLayer.size(), 300u);
  EXPECT_EQ(map.LowerTile(19, 14), 0);
  EXPECT_EQ(map.UpperTile(0, 0), 10000);
  EXPECT_EQ(map.GeneratorSetting50, 2);
  EXPECT_EQ(map.WriteFile(), MapFile(Bytes().end())) << "absent chunks stay absent";
}

TEST(MapUnit, LayerChunkOfTheWrongLengthLeavesTheLayerFilled) {
  // A map of 3 by 2 needs 6 cells, 12 bytes. These payloads have 10 and 14 bytes, or 11 and 15
  // with the odd byte added, so both too short and too long are covered.
  for (size_t cellsGiven : {5u, 7u}) {
    Bytes lower;
    lower.cells(std::vector<uint16_t>(cellsGiven, 123));
    Bytes odd = lower;
    odd.raw({1});
    for (const Bytes& payload : {lower, odd}) {
      const std::string file = MapFile(Bytes().integer(2, 3).integer(3, 2).chunk(71, payload)
                                            .chunk(72, Bytes().cells({1, 2, 3, 4, 5, 6})).end());
      MapRecord map;
      map.ReadFile(file, "m");
      EXPECT_EQ(map.LowerLayer, std::vector<uint16_t>(6, 0)) << cellsGiven;
      EXPECT_EQ(map.UpperLayer, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
      EXPECT_EQ(map.WriteFile(), file) << "the file's bytes come back while the layer is unchanged";
      // Once a cell differs, the layer itself must be written in place of the payload kept from
      // the file; otherwise the edit would be lost.
      map.LowerLayer[0] = 9;
      MapRecord again;
      again.ReadFile(map.WriteFile(), "m");
      EXPECT_EQ(again.LowerLayer[0], 9);
    }
  }
}

TEST(MapUnit, LayersAreSizedToTheFinalSizeKeepingCellsThatFit) {
  // Chunks out of order: the layer comes while the map is 2 x 2, then the width becomes 3.
  const std::string file = MapFile(Bytes().integer(2, 2).integer(3, 2).chunk(71, Bytes().cells({1, 2, 3, 4}))
                                        .integer(2, 3).end());
  MapRecord map;
  map.ReadFile(file, "m");
  EXPECT_EQ(map.Width, 3);
  // Cells keep their column and row, not their place in the array: the rows 1 2 and 3 4 each gain
  // an empty third cell.
  EXPECT_EQ(map.LowerLayer, (std::vector<uint16_t>{1, 2, 0, 3, 4, 0}));
  EXPECT_EQ(map.UpperLayer, std::vector<uint16_t>(6, 10000));
  EXPECT_EQ(map.WriteFile(), file);

  map.Resize(2, 3);
  // The third column is dropped and a third row added, so 1 2 0 and 3 4 0 become 1 2, 3 4 and 0 0.
  EXPECT_EQ(map.LowerLayer, (std::vector<uint16_t>{1, 2, 3, 4, 0, 0}));
  EXPECT_THROW(map.Resize(0, 3), GameError);

  // A size set field by field, without its layers, still resizes and writes whole layers.
  map.Width = -3;
  map.Resize(2, 2);
  EXPECT_EQ(map.UpperLayer, std::vector<uint16_t>(4, 10000));
  // The width is now 3 and the height 2, but the layers still have 4 cells. Writing must bring
  // them to 6, or the file would hold layers of the wrong length.
  map.Width = 3;
  MapRecord again;
  again.ReadFile(map.WriteFile(), "m");
  EXPECT_EQ(again.LowerLayer.size(), 6u);
}

TEST(MapUnit, UnusableSizesAreReadErrors) {
  struct Case {
    uint32_t w, h;
  };
  // 65536 x 32768 x 2 wraps to 0 in 32 bits.
  for (Case c : {Case{0, 15}, Case{20, 0}, Case{0xFFFFFFFFu, 15}, Case{20, 0x80000000u}, Case{65536, 32768},
                 Case{4096, 4096}, Case{0x7FFFFFFF, 0x7FFFFFFF}}) {
    MapRecord map;
    EXPECT_THROW(map.ReadFile(MapFile(Bytes().integer(2, c.w).integer(3, c.h).end()), "m"), ReadError)
        << c.w << " x " << c.h;
  }
  MapRecord map;
  EXPECT_NO_THROW(map.ReadFile(MapFile(Bytes().integer(2, 500).integer(3, 500).end()), "m"));
  EXPECT_EQ(map.LowerLayer.size(), 250000u);
}

TEST(MapUnit, MissingTilesetFallsBackToTilesetOne) {
  EventCatalog tilesets;  // any catalog: only its ids matter
  tilesets.ResetToCount(3);
  MapRecord map;
  // Each pair is the stored id and the one to be used: 2 and 3 exist and stay, while 99, 0 and -4
  // become 1.
  for (auto [id, used] : {std::pair{2, 2}, {3, 3}, {99, 1}, {0, 1}, {-4, 1}}) {
    map.ChipSetId = id;
    EXPECT_EQ(map.TilesetIdIn(tilesets), used) << id;
  }
}

TEST(MapUnit, LoopingWrapsTileCoordinates) {
  MapRecord map;
  map.ReadFile(MapFile(Bytes().integer(2, 3).integer(3, 2).byte(11, MapRecord::kLoopHorizontal)
                           .chunk(71, Bytes().cells({1, 2, 3, 4, 5, 6})).end()),
               "m");
  // With a width of 3, x -1 wraps to column 2 of the first row, which holds 3, and x 4 wraps to
  // column 1 of the second, which holds 5.
  EXPECT_EQ(map.LowerTile(-1, 0), 3);
  EXPECT_EQ(map.LowerTile(4, 1), 5);
  EXPECT_EQ(map.LowerTile(0, -1), 0) << "the vertical axis does not loop";
  map.ScrollType = MapRecord::kLoopBoth;
  // Column -4 is more than one width outside and must still land on 2, and row -1 on 1, giving 6.
  // The remainder operator alone would leave both negative.
  EXPECT_EQ(map.LowerTile(-4, -1), 6);
  map.ScrollType = MapRecord::kLoopNone;
  EXPECT_EQ(map.LowerTile(-1, 0), 0);
  // Outside a map that does not loop, each layer gives its own empty value: 0 below and 10000
  // above.
  EXPECT_EQ(map.UpperTile(3, 0), 10000);
}

TEST(MapUnit, GeneratedMapRoundTripsAndEveryPrefixReadsOrFails) {
  MapRecord map;
  map.ChipSetId = 3;
  map.Resize(7, 5);
  map.ScrollType = MapRecord::kLoopBoth;
  map.PanoramaEnabled = true;
  map.PanoramaName = "Sky";
  map.PanoramaSpeedH = -2;
  map.GeneratorEnabled = true;
  map.GeneratorSettings43[2] = 9;
  map.GeneratorFlags[4] = false;
  // The array starts at number 37, so index 17 is read back below as GeneratorTiles(54).
  map.GeneratorTilesFrom37[17] = 0xFFFF;
  // The values go up to 34 * 37 = 1258, more than one byte holds, so the high byte of a cell is
  // tested too.
  for (size_t i = 0; i < map.LowerLayer.size(); ++i) map.LowerLayer[i] = static_cast<uint16_t>(i * 37);
  map.UpperLayer[3] = 10005;
  EventRecord& e = map.Events.FindOrCreate(4);
  e.Name = "Door";
  e.Pages.FindOrCreate(1).SpriteName = "Chara1";
  e.Pages.FindOrCreate(2).SpriteName = "Chara1";
  map.Events.FindOrCreate(6).Pages.FindOrCreate(1).SpriteName = "Chara2";
  map.MapSaveCount = 12;

  const std::string file = map.WriteFile();
  MapRecord back;
  back.ReadFile(file, "m");
  EXPECT_EQ(back.LowerLayer, map.LowerLayer);
  EXPECT_EQ(back.GeneratorTiles(54), 0xFFFF);
  EXPECT_EQ(back.GeneratorTiles(18), 0);
  EXPECT_FALSE(back.GeneratorFlags[4]);
  // Chara1 is used on two pages of one event but listed once.
  EXPECT_EQ(back.CharacterSetNames(), (std::vector<std::string>{"Chara1", "Chara2"}));
  EXPECT_EQ(back.WriteFile(), file);

  for (size_t n = 0; n < file.size(); ++n) {
    MapRecord cut;
    EXPECT_THROW(cut.ReadFile(file.substr(0, n), "cut"), ReadError) << n;
  }
}

TEST(MapUnit, LoadByIdReadsTheNamedFileAndSavingCountsTheSave) {
  const auto dir = std::filesystem::temp_directory_path() / ("veskan_map_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  MapRecord map;
  map.Resize(4, 4);
  map.SaveToFile((dir / "Map0012.lmu").string());
  // The count goes up before the bytes are written, as the file read back below also holds 1.
  EXPECT_EQ(map.MapSaveCount, 1);
  MapRecord back;
  // The folder is passed with its closing slash. The map saved was given no id, so the 12 checked
  // next comes from this call.
  back.LoadById(dir.string() + "/", 12);
  EXPECT_EQ(back.Id, 12);
  EXPECT_EQ(back.Width, 4);
  EXPECT_EQ(back.MapSaveCount, 1);
  EXPECT_THROW(back.LoadById(dir.string() + "/", 13), GameError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace veskan
