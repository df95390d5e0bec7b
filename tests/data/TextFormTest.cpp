/*
 * Takes data files through their text form and back and expects the same bytes. Read fills a root
 * record, DumpText prints it, ParseText builds a new root from the print, and Write turns that
 * into bytes again. Odd layouts are tried on a small file kind made up here, real ones on
 * databases, maps and map trees. Further tests feed in text written by hand, to check what the
 * parser accepts and which message and line it reports, and look at how strings and commands are
 * printed. The made-up kind lives in a registry shared by the process, so it must be registered
 * before text naming it is parsed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/Errors.h"
#include "data/Database.h"
#include "data/DbBytes.h"
#include "data/DbSample.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/TextForm.h"

namespace veskan {
namespace {

// A root with a field of every kind, registered as its own file kind.
class AllKinds : public CatalogBaseItem {
 public:
  int32_t Number = 0;
  // One byte wide, to tell two rules apart: 300 in hand-written text is refused, but a file that
  // holds 300 here must come back unchanged.
  uint8_t Small = 0;
  bool Flag = false;
  double Rate = 0;
  std::string Text;
  // Takes six bytes in a file; a chunk of another length must be kept as it came.
  std::array<int16_t, 3> Triple{};
  std::vector<uint16_t> Words;
  // Bytes of an event command list, bound as such in BindChunk. Data cut off in the middle of a
  // command must survive as well.
  std::vector<uint8_t> Script;
  SoundRecord Sound;
  Catalog<SwitchRecord> Names{kMissingSwitch};

  // Keep these values equal to the defaults that BindChunk passes, since a field at its default
  // may be left out of a file.
  void Reset() override {
    Number = 0;
    Small = 0;
    Flag = false;
    Rate = 0;
    Text.clear();
    Triple = {};
    Words.clear();
    Script.clear();
    ResetRecord(Sound);
    Names.Clear();
  }
  // Ties chunk id, name in the text and member together in one place. An id without a case binds
  // nothing and is handled as an unknown chunk, such as 77 below. The tests write these ids and
  // names out by hand, so changing one here means changing it there.
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 1:
        d.Integer("number", Number, 0);
        break;
      case 2:
        d.Integer("small", Small, 0);
        break;
      case 3:
        d.Boolean("flag", Flag, false);
        break;
      case 4:
        d.Real("rate", Rate, 0);
        break;
      case 5:
        d.String("text", Text, true);
        break;
      case 6:
        d.Block("triple", Triple);
        break;
      case 7:
        d.Buffer("words", Words);
        break;
      case 8:
        d.Buffer("script", Script, BufferForm::EventCommands);
        break;
      case 9:
        d.Record("sound", Sound);
        break;
      case 10:
        d.List("names", Names);
        break;
    }
  }
};

// The initialiser of the static runs once, so the first call registers the kind and later ones
// just look it up. Tests may run alone or in another order, so each user of the kind calls this
// itself.
const DataFileKind& AllKindsKind() {
  static const bool registered = [] {
    RegisterDataFileKind({
        "all-kinds",
        "ALLKINDS",
        ".all",
        [] { return std::make_unique<AllKinds>(); },
        [](CatalogBaseItem& root, std::string_view bytes, const std::string& name) {
          CatalogReader in(bytes, name);
          // A wrong mark throws before any field of the record is touched.
          if (in.ReadPackedString() != "ALLKINDS") throw ReadError(kBadHeader);
          root.ReadFromStream(in);
        },
        [](const CatalogBaseItem& root) {
          CatalogWriter w;
          w.WritePackedString("ALLKINDS");
          root.WriteToStream(w);
          return w.Bytes();
        },
        {},
    });
    return true;
  }();
  (void)registered;
  return *FindDataFileKind("all-kinds");
}

// The writing kind is the one ParseText found from the text, so this also shows that a dump names
// its own kind.
std::string RoundTrip(const std::string& file) {
  const DataFileKind& kind = AllKindsKind();
  auto root = kind.Create();
  kind.Read(*root, file, "file.all");
  BuiltFile built = ParseText(DumpText(kind, *root), "file.txt");
  return built.Kind->Write(*built.Root);
}

// Adds the mark alone; the record passed in has to bring its own end marker.
std::string AllKindsFile(const Bytes& record) { return Bytes().str("ALLKINDS").raw(record.str()).str(); }

TEST(TextForm, OddFilesComeBackByteForByte) {
  // Plain decimal printing could lose the payload of the NaN, the sign of the zero or the last
  // bits of the third. Comparing file bytes also gets round NaN being unequal to itself.
  double nan = std::nan("7"), negZero = -0.0, third = 1.0 / 3;
  auto real = [](double v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
  struct Case {
    const char* what;
    Bytes record;
  };
  // Integers are packed seven bits to a byte, high part first, with the top bit set on all but the
  // last byte. So 0x80 0x80 0x05 is 5 spelt in three bytes, and 0x82 0x2C is 2 * 128 + 44 = 300,
  // too wide for the one-byte field. The value alone would not bring such spellings back.
  const Case cases[] = {
      {"empty record", Bytes().end()},
      {"defaults written anyway, out of order",
       Bytes().integer(3, 0).integer(1, 0).chunk(6, {0, 0, 0, 0, 0, 0}).end()},
      {"unknown chunks", Bytes().chunk(77, std::string(300, 'x')).chunk(500, {}).end()},
      {"wrong-length block and boolean", Bytes().chunk(6, {1, 2}).chunk(3, {1, 0}).end()},
      {"boolean byte 2", Bytes().chunk(3, {2}).end()},
      {"overlong integer", Bytes().chunk(1, {0x80, 0x80, 0x05}).end()},
      {"integer with bits above 32", Bytes().chunk(1, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).end()},
      {"overlong list count and item id",
       Bytes().chunk(10, Bytes().raw({0x80, 0x01}).raw({0x80, 0x80, 0x02}).end()).end()},
      {"overlong chunk id inside a record",
       Bytes().chunk(9, Bytes().raw({0x80, 0x03, 0x01, 0x07}).end()).end()},
      {"integer with trailing bytes", Bytes().chunk(1, {0x05, 0x07}).end()},
      {"narrow field given a wide value", Bytes().chunk(2, {0x82, 0x2C}).end()},
      {"duplicate chunk", Bytes().integer(1, 4).integer(1, 9).end()},
      {"reals", Bytes().chunk(4, real(nan)).end()},
      {"negative zero", Bytes().chunk(4, real(negZero)).end()},
      {"third", Bytes().chunk(4, real(third)).end()},
      {"odd-length word buffer", Bytes().chunk(7, {1, 2, 3}).end()},
      {"cut command list", Bytes().chunk(8, {0x0A, 0x00, 0x05, 'a'}).end()},
      {"command list", Bytes()
                           .chunk(
                               8,
                               Bytes()
                                   .packed(10110)
                                   .packed(1)
                                   .str("Hi")
                                   .packed(2)
                                   .packed(3)
                                   .packed(0xFFFFFFFF)
                                   .raw({0, 0, 0, 0}))
                           .end()},
      {"nested record with trailing bytes",
       Bytes().chunk(9, Bytes().chunk(1, std::string("Bell")).end().raw({9, 9})).end()},
      {"list out of order",
       Bytes().chunk(10, Bytes().count(2).id(3).end().id(1).chunk(1, std::string("A")).end()).end()},
      {"undecodable text", Bytes().chunk(5, std::string("ok\x83\x80\xFF\x83", 6)).end()},
      {"double-byte text with a 5C trail byte", Bytes().chunk(5, std::string("\x95\x5C\x8E\xA6\\n")).end()},
      {"control characters", Bytes().chunk(5, std::string("a\x01\x7F\"\\\t\r\n", 9)).end()},
  };
  for (const Case& c : cases) {
    std::string file = AllKindsFile(c.record);
    EXPECT_EQ(RoundTrip(file), file) << c.what;
  }
}

TEST(TextForm, DatabaseChunkZeroAtTheOuterLevelComesBack) {
  // The outer level has no end marker, so id 0 is an ordinary unknown chunk there.
  std::string file = Bytes().str("QHXNGFMGHFU").chunk(0, {1, 2}).chunk(22, Bytes().end()).str();
  Database db;
  db.Parse(file, "VESKAN.ldb");
  BuiltFile built = ParseText(DumpText(*FindDataFileKind("database"), db), "db.txt");
  EXPECT_EQ(built.Kind->Write(*built.Root), file);
}

TEST(TextForm, ShowsTextDecodedAndKeepsTheRestAsEscapes) {
  // Made without naming a code page, the codec reads Shift-JIS, as the katakana case shows.
  TextCodec sjis;
  struct Case {
    std::string raw, text;
  };
  // In "ab\x83" the text ends after a lead byte and 0xFF begins no character, so both bytes turn
  // into escapes while everything around them is shown decoded.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"\x83\x65\x83\x58\x83\x67", "\"テスト\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"ab\x83", "\"ab\\x83\""},
      {std::string("\x83\x65\xFF", 3), "\"テ\\xFF\""},
      {std::string("\x01\n", 2), "\"\\x01\\n\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteGameText(c.raw, sjis), c.text);
}

// The text is parsed twice: first with an unknown field, which must be reported, then with that
// line cut out, when it must give the same bytes as a database filled in memory.
TEST(TextForm, HandWrittenTextFollowsTheWritingRules) {
  std::string text =
      "veskan-text 1\n"
      "kind database\n"
      "# a hand-written database\n"
      "heroes = {\n"
      "  item 1 {\n"
      "    max_level = 50\n"
      "    name = \"勇者\"\n"
      "    level_up_note_absent = 0\n"
      "  }\n"
      "}\n";
  // An unknown field is named with its line.
  try {
    ParseText(text, "game.txt");
    FAIL();
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("game.txt:8: unknown field \"level_up_note_absent\""),
              std::string::npos)
        << e.what();
  }
  text.erase(text.find("    level_up_note_absent = 0\n"), std::strlen("    level_up_note_absent = 0\n"));
  BuiltFile built = ParseText(text, "game.txt");
  auto& db = static_cast<Database&>(*built.Root);
  // The name is typed in UTF-8 but stored as Shift-JIS, two bytes for each of its two characters.
  EXPECT_EQ(db.Heroes.LookupById(1).Name, "\x97\x45\x8E\xD2");
  // This text notes nothing about the layout of a file, so the item carries no trace and is
  // written by the ordinary rules, like the one made in memory below.
  EXPECT_FALSE(db.Heroes.LookupById(1).Traced());

  Database same;
  same.Heroes.ResetToCount(1);
  same.Heroes.FindOrCreate(1).MaxLevel = 50;
  same.Heroes.FindOrCreate(1).Name = "\x97\x45\x8E\xD2";
  // Compared inside EXPECT_TRUE, a mismatch does not print two whole binary databases.
  EXPECT_TRUE(built.Kind->Write(*built.Root) == same.Serialize());
}

TEST(TextForm, RejectsBadTextWithItsLine) {
  const std::string head = "veskan-text 1\nkind all-kinds\n";
  // ParseText finds the kind by name, so it has to be registered even when this test runs alone.
  AllKindsKind();
  struct Case {
    std::string body, message;
  };
  const Case cases[] = {
      {"small = 300\n", ":3: value 300 does not fit the field"},
      {"triple = [1 2]\n", ":3: expected 3 values, got 2"},
      {"triple = [1 2 40000]\n", ":3: value 40000 does not fit 2 bytes"},
      {"@40 = <01>\n", ":3: @ chunks keep bytes of a file"},
      {"flag = yes\n", ":3: expected true or false"},
      {"number = 1\nnumber = 2\n", ":4: field \"number\" given twice"},
      {"names = {\n item 1 {}\n item 1 {}\n}\n", ":5: item 1 given twice"},
      {"sound = {\n name = \"x\"\n", "missing '}'"},
      {"text = \"\\q\"\n", "unknown escape"},
      {"text = \"\xE2\x82\xAC\"\n", "lacks"},  // the euro sign has no cp932 encoding
  };
  for (const Case& c : cases) {
    try {
      ParseText(head + c.body, "t.txt");
      // Records the failure and lets the remaining cases run, where FAIL would leave the test.
      ADD_FAILURE() << "accepted: " << c.body;
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ParseText("veskan-text 1\nkind nothing\n", "t.txt"), ReadError);
  EXPECT_THROW(ParseText("hello\n", "t.txt"), ReadError);
}

TEST(TextForm, CommandListsReadAsLines) {
  Database db;
  auto& common = db.CommonEvents.FindOrCreate(1);
  // A command is its code, indent, text, parameter count and parameters: 10110, 0, "Hello", 1, 7
  // prints as 10110 @0 "Hello" 7. The four zero bytes are the closing command, with code, indent,
  // text length and count all 0.
  std::string bytes = Bytes()
                          .packed(10110)
                          .packed(0)
                          .str("Hello")
                          .packed(1)
                          .packed(7)
                          .packed(10120)
                          .packed(1)
                          .str("")
                          .packed(0)
                          .raw({0, 0, 0, 0})
                          .str();
  common.CommandData.assign(bytes.begin(), bytes.end());
  // The size is a field of its own, and as the bytes are assigned directly it has to be set to
  // match them.
  common.CommandSize = static_cast<int32_t>(bytes.size());
  std::string file = db.Serialize();
  Database read;
  read.Parse(file, "VESKAN.ldb");
  std::string text = DumpText(*FindDataFileKind("database"), read);
  // A command of indent 1 is printed two spaces further in than one of indent 0, and the number
  // after @ repeats the indent.
  EXPECT_NE(text.find("command_data = events {\n      10110 @0 \"Hello\" 7\n        10120 @1 \"\"\n      0 "
                      "@0 \"\"\n    }"),
            std::string::npos)
      << text;
  BuiltFile built = ParseText(text, "db.txt");
  EXPECT_EQ(built.Kind->Write(*built.Root), file);

  std::string lines;
  // The command announces three parameters and the data ends after one, so it cannot be split into
  // whole commands and the call returns false.
  EXPECT_FALSE(EventCommandsToText(Bytes().packed(10110).packed(0).str("cut").packed(3).packed(1).str(),
                                   TextCodec(), "", lines));
  EXPECT_TRUE(MoveCommandsToText(Bytes().packed(34).str("Hero").packed(2).packed(32).packed(5).str(),
                                 TextCodec(), "", lines));
  // Both calls were given the same string, so this equality also shows that nothing of the cut
  // list is left in it.
  EXPECT_EQ(lines, "34 \"Hero\" 2\n32 5\n");
}

TEST(TextForm, MapTreesAndMapsComeBackByteForByte) {
  MapTree tree;
  tree.FindOrCreate(1).Name = "World";
  auto& town = tree.FindOrCreate(2);
  town.Name = "Town";
  town.ParentId = 1;
  tree.TreeOrder = {1, 2};
  tree.ActiveNode = 2;
  tree.StartPosition.MapIds[0] = 2;
  std::string treeFile = tree.WriteFile();

  MapRecord map;
  map.Resize(3, 2);
  map.LowerLayer[4] = 5001;
  map.PanoramaName = "Sky";
  map.Events.FindOrCreate(1).Name = "Door";
  std::string mapFile = map.WriteFile();

  for (auto [name, file] : {std::pair{"VESKAN.lmt", treeFile}, {"Map0002.lmu", mapFile}}) {
    // Maps and map trees can begin with the same header, so several kinds may match; the file name
    // puts the right one first.
    auto kinds = DataFileKindsForHeader(file, name);
    // Must stop here if the list is empty, since front() of an empty list is undefined.
    ASSERT_FALSE(kinds.empty());
    const DataFileKind& kind = *kinds.front();
    auto root = kind.Create();
    kind.Read(*root, file, name);
    BuiltFile built = ParseText(DumpText(kind, *root), name);
    EXPECT_EQ(built.Kind->Write(*built.Root), file) << name;
  }
  EXPECT_EQ(DetectDataFileKind(treeFile, "VESKAN.lmt")->Name, "map-tree");
  // The name is in capitals here, so the extension has to match in any case.
  EXPECT_EQ(DetectDataFileKind(mapFile, "MAP0002.LMU")->Name, "map");
}

TEST(TextForm, GeneratedDatabasesComeBackThroughText) {
  // Fixed seeds give the same four databases in every run.
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    auto db = MakeSampleDatabase(3, seed);
    std::string file = db->Serialize();
    Database read;
    read.Parse(file, "VESKAN.ldb");
    // Both the text of the file as read and the text of the records made in memory.
    for (const CatalogBaseItem* root :
         {static_cast<const CatalogBaseItem*>(&read), static_cast<const CatalogBaseItem*>(db.get())}) {
      BuiltFile built = ParseText(DumpText(*FindDataFileKind("database"), *root), "db.txt");
      // ASSERT ends the test at the first mismatch, so the output holds one failed database and
      // not up to eight.
      ASSERT_EQ(built.Kind->Write(*built.Root), file) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace veskan
