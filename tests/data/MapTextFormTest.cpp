// Map trees and maps through the text form: build(dump(file)) gives the file back byte for byte,
// also for files laid out the way another writer might lay them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandBytes.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/TextForm.h"

namespace veskan {
namespace {

using Bytes = test::HandBytes;

// The map cases and the tree case below start with this same header, so the kind is handed to the
// helper by name and not worked out from the bytes.
const std::string kHeader = Bytes().str("QHXNGFMGHF").s;

// Reads the bytes as the named kind, dumps them, parses the dump and writes the result. A failed
// ASSERT returns from this helper alone, so the caller goes on to its next case.
void ExpectTextRoundTrip(const std::string& kindName, const std::string& file) {
  const DataFileKind* kind = FindDataFileKind(kindName);
  ASSERT_NE(kind, nullptr) << kindName;
  auto root = kind->Create();
  kind->Read(*root, file, "in");
  const std::string text = DumpText(*kind, *root);
  // The second root is built from the text alone, so chunk order, overlong numbers and trailing
  // bytes have to be carried in that text.
  BuiltFile built = ParseText(text, "in.txt");
  ASSERT_NE(built.Kind, nullptr);
  EXPECT_EQ(built.Kind->Name, kindName);
  EXPECT_EQ(built.Kind->Write(*built.Root), file) << text;
}

TEST(MapTextForm, GeneratedTreeAndMapRoundTrip) {
  MapTree tree;
  tree.FindOrCreate(0).Name = "Game";
  MapInfo& town = tree.FindOrCreate(1);
  town.Name = "\x92\xac";  // a double-byte name
  town.MusicMode = MapInfo::kMusicPlay;
  town.Music.Name = "Town";
  town.Encounters.FindOrCreate(1).TroopId = 3;
  town.AreaRect = {1, 2, 3, 4};
  tree.TreeOrder = {0, 1};
  tree.StartPosition.MapIds[0] = 1;
  ExpectTextRoundTrip("map-tree", tree.WriteFile());

  MapRecord map;
  map.Resize(5, 3);
  map.LowerLayer[7] = 4001;
  map.PanoramaName = "Sky";
  EventPageRecord& page = map.Events.FindOrCreate(2).Pages.LookupById(1);
  page.SpriteName = "Chara";
  // Raw route bytes: command 32 with the number 4, then command 35 with a string and three
  // numbers. Nothing marks where one command ends, so splitting them takes knowing the parameters
  // of each code.
  page.MoveRoute.SetCommands(Bytes().num(32).num(4).num(35).str("Bell").num(100).num(100).num(50).s);
  page.Commands.Clear();
  page.Commands.Append({10110, 0, "\x82\xa0 and \"quotes\"\n", {}});
  page.Commands.Append({12010, 0, "", {0, 3, -1}});
  page.Commands.Append({0, 0, "", {}});
  ExpectTextRoundTrip("map", map.WriteFile());
}

TEST(MapTextForm, FilesOfAnotherWriterRoundTrip) {
  struct Case {
    const char* what;
    std::string kind;
    std::string file;
  };
  // The page case puts these two commands in chunk 52 while its chunk 51 claims 99, and both the
  // claim and the data must come back.
  const Bytes cmds = Bytes().cmd(10110, 0, "hi", {}).cmd(0, 0, "", {});
  std::vector<Case> cases = {
      {"chunks out of order, defaults written, an unknown id", "map",
       kHeader + Bytes().integer(3, 2).integer(2, 2).integer(1, 1).integer(99, 5).chunk(200, Bytes().raw({1, 2, 3}))
                     .chunk(71, Bytes().raw({1, 0, 2, 0, 3, 0, 4, 0})).end().s},
      {"layer of the wrong length", "map",
       kHeader + Bytes().integer(2, 2).integer(3, 1).chunk(72, Bytes().raw({9, 9, 9})).end().s},
      {"page whose size chunk disagrees with its data", "map",
       kHeader + Bytes().integer(2, 1).integer(3, 1)
                     .chunk(81, Bytes().num(1).num(1).chunk(5, Bytes().num(1).num(1).integer(51, 99).chunk(52, cmds).end()).end())
                     .end().s},
      {"overlong integer", "map", kHeader + Bytes().chunk(1, Bytes().raw({0x80, 0x05})).end().s},
      {"trailing bytes after the map", "map", kHeader + Bytes().end().raw({7, 7}).s},
      {"tree with an empty encounter item and trailing bytes", "map-tree",
       kHeader + Bytes().num(1).num(1).chunk(41, Bytes().num(1).num(1).end()).end().num(1).num(1).num(0).end().raw({1}).s},
  };
  for (const Case& c : cases) {
    // The checks sit in the helper, at the same lines for every case; the trace tells which case
    // failed.
    SCOPED_TRACE(c.what);
    ExpectTextRoundTrip(c.kind, c.file);
  }
}

}  // namespace
}  // namespace veskan
