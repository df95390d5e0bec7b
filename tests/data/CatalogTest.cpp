/*
 * Checks the binary record format: packed integers, records made of id, length and data chunks
 * closed by an end marker, and lists of records kept sorted by id. Small records made for the
 * tests bind chunk ids to fields, and helpers turn them into bytes and back, to be compared with
 * byte strings built by hand. A record that was read remembers its chunks, unknown, odd and
 * repeated ones included, so writing it again gives the same bytes. Numbers, chunks and lists that
 * run past their data must end in a ReadError.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "data/Catalog.h"
#include "data/DbBytes.h"

namespace veskan {
namespace {

// A tiny record with one field of each kind.
class Example : public CatalogItem {
 public:
  std::string Name;
  int32_t Level = 1;
  int32_t Gold = 0;
  uint8_t Row = 0;
  std::array<int16_t, 2> Pair{};
  std::vector<uint8_t> Ranks;
  bool Flag = false;
  double Rate = 0;
  std::string Note;

  // These values must agree with the defaults given in BindChunk. If Level were reset to something
  // other than 1, a fresh record would no longer leave out chunk 2.
  void Reset() override {
    Name.clear();
    Level = 1;
    Gold = 0;
    Row = 0;
    Pair = {};
    Ranks.clear();
    Flag = false;
    Rate = 0;
    Note.clear();
  }
  // One table serves reading and writing: it ties a chunk id to a field, a kind and, for some
  // kinds, a default. An id without a case binds nothing and is treated as unknown, as chunk 77 is
  // in a test below.
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 1:
        // The last argument leaves the chunk out when the string is empty. Note lacks it, so chunk
        // 9 is written even with length 0.
        d.String("name", Name, true);
        break;
      case 2:
        d.Integer("level", Level, 1);
        break;
      case 3:
        d.Integer("gold", Gold, 0);
        break;
      case 4:
        d.Block("row", Row);
        break;
      case 5:
        d.Block("pair", Pair);
        break;
      case 6:
        d.Buffer("ranks", Ranks);
        break;
      case 7:
        d.Boolean("flag", Flag, false);
        break;
      case 8:
        d.Real("rate", Rate, 0);
        break;
      case 9:
        d.String("note", Note);
        break;
    }
  }
};

class ExampleHolder : public CatalogBaseItem {
 public:
  Catalog<Example> Items{kMissingHero};
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.List("items", Items);
  }
};

std::string WriteRecord(const CatalogBaseItem& r) {
  CatalogWriter w;
  r.WriteToStream(w);
  return w.Bytes();
}

// Fills a record the caller owns, so a test can still look at it after a throw. ReadRecord returns
// by value and loses it.
void ReadInto(CatalogBaseItem& r, const std::string& bytes) {
  CatalogReader in(bytes, "test.bin");
  r.ReadFromStream(in);
}

template <class T>
T ReadRecord(const std::string& bytes) {
  T r;
  ReadInto(r, bytes);
  return r;
}

// Seven bits go in each byte, highest group first, with the top bit set on all but the last byte.
// 300 is 2 * 128 + 44, hence 82 2C. The largest 32-bit value needs five bytes, the first carrying
// only four bits.
TEST(CatalogPackedInt, EncodesTheGivenExamples) {
  struct Case {
    uint32_t value;
    std::string bytes;
  };
  const Case cases[] = {
      {0, Bytes{0x00}.str()},
      {127, Bytes{0x7F}.str()},
      {128, Bytes{0x81, 0x00}.str()},
      {300, Bytes{0x82, 0x2C}.str()},
      {0xFFFFFFFFu, Bytes{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}.str()},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendPackedInt(out, c.value);
    EXPECT_EQ(out, c.bytes) << c.value;
    CatalogReader in(c.bytes, "t");
    EXPECT_EQ(in.ReadPackedInt(), c.value);
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(CatalogPackedInt, RejectsSixthContinuationByteAndCutNumbers) {
  // The value would be 0, so it is the length alone that is refused: five bytes already hold 35
  // bits.
  std::string six = Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x00}.str();
  CatalogReader a(six, "six.bin");
  EXPECT_THROW(a.ReadPackedInt(), ReadError);
  std::string cut = Bytes{0x81}.str();
  CatalogReader b(cut, "cut.bin");
  try {
    b.ReadPackedInt();
    FAIL();
  } catch (const ReadError& e) {
    // The offset is where the number starts, not offset 1 where the bytes ran out.
    EXPECT_NE(std::string(e.what()).find("cut.bin: offset 0"), std::string::npos) << e.what();
  }
  // An overlong but short encoding still reads its value.
  std::string overlong = Bytes{0x80, 0x80, 0x05}.str();
  CatalogReader c(overlong, "t");
  EXPECT_EQ(c.ReadPackedInt(), 5u);
}

TEST(CatalogRecord, WritesOnlyChunksOffTheirDefaults) {
  Example e;
  e.Reset();
  // Always-written kinds: block, buffer, string without omit.
  EXPECT_EQ(WriteRecord(e),
            Bytes().chunk(4, {0}).chunk(5, {0, 0, 0, 0}).chunk(6, {}).chunk(9, {}).end().str());
  e.Level = 0;  // default 1: written as id, 01, 00
  // Written as its unsigned 32-bit pattern, so -1 takes the full five bytes.
  e.Gold = -1;
  e.Flag = true;
  e.Name = "Al";
  std::string expect = Bytes()
                           .chunk(1, {'A', 'l'})
                           .chunk(2, {0x00})
                           .chunk(3, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F})
                           .chunk(4, {0})
                           .chunk(5, {0, 0, 0, 0})
                           .chunk(6, {})
                           .chunk(7, {1})
                           .chunk(9, {})
                           .end()
                           .str();
  EXPECT_EQ(WriteRecord(e), expect);
  Example back = ReadRecord<Example>(expect);
  EXPECT_EQ(back.Gold, -1);
  // Zero comes back because it was written. Without chunk 2 the field would have stayed at 1.
  EXPECT_EQ(back.Level, 0);
  EXPECT_EQ(back.Name, "Al");
}

TEST(CatalogRecord, SkipsUnknownAndWrongLengthChunksAndKeepsTheirBytes) {
  // At 300 bytes the chunk's own length needs a two-byte packed integer.
  std::string big(300, 'x');
  std::string in = Bytes()
                       .chunk(3, {0x05})
                       .chunk(77, big)
                       .chunk(7, {1, 0})  // a boolean of length 2 is ignored
                       .chunk(2, {0x09})  // out of order
                       .chunk(4, {1, 2})  // a 1-byte block of length 2 is ignored
                       .end()
                       .str();
  Example e = ReadRecord<Example>(in);
  EXPECT_EQ(e.Gold, 5);
  EXPECT_EQ(e.Level, 9);
  EXPECT_FALSE(e.Flag);
  EXPECT_EQ(e.Row, 0);
  // Written back exactly, order, unknown and odd chunks included.
  EXPECT_EQ(WriteRecord(e), in);
  // A changed field is written from its value; a new one goes before the first larger id.
  e.Flag = true;
  e.Rate = 0.5;
  // The expected chunk takes the double's bytes as they lie in the host's memory.
  double half = 0.5;
  std::string rate(reinterpret_cast<const char*>(&half), 8);
  // Chunk 7 keeps its place but now has one byte. Chunk 8 goes before 77, although smaller ids
  // follow later in the file. Row did not change, so chunk 4 keeps its odd two bytes.
  EXPECT_EQ(WriteRecord(e), Bytes()
                                .chunk(3, {0x05})
                                .chunk(8, rate)
                                .chunk(77, big)
                                .chunk(7, {1})
                                .chunk(2, {0x09})
                                .chunk(4, {1, 2})
                                .end()
                                .str());
}

TEST(CatalogRecord, RejectsChunksPassingTheEnd) {
  const std::string cases[] = {
      Bytes().id(1).raw({0x05, 'a'}).str(),                     // length 5, one byte follows
      Bytes().id(1).raw({0x8F, 0xFF, 0xFF, 0xFF, 0x7F}).str(),  // length 2^32 - 1
      Bytes().chunk(2, {0x01}).str(),                           // no end marker
      Bytes().id(2).raw({0x01, 0x81}).str(),                    // integer cut off
  };
  for (const std::string& c : cases) EXPECT_THROW(ReadRecord<Example>(c), ReadError);
}

TEST(CatalogList, SortsItemsAndRoundTripsTheirFileOrder) {
  // A list chunk holds a count, then each item as an id, its chunks and an end marker. Here the
  // file order is 5, 2, 9.
  std::string in =
      Bytes().id(1).sub(Bytes().count(3).id(5).chunk(3, {1}).end().id(2).end().id(9).end()).end().str();
  ExampleHolder h;
  ReadInto(h, in);
  ASSERT_EQ(h.Items.Count(), 3u);
  EXPECT_EQ(h.Items.ItemAt(0)->Id, 2);
  EXPECT_EQ(h.Items.ItemAt(1)->Id, 5);
  EXPECT_EQ(h.Items.FindById(5)->Gold, 1);
  // In memory the order is 2, 5, 9, yet writing restores 5, 2, 9.
  EXPECT_EQ(WriteRecord(h), in);
}

TEST(CatalogList, RejectsCountsLargerThanTheData) {
  std::string in = Bytes().id(1).sub(Bytes().raw({0x8F, 0xFF, 0xFF, 0xFF, 0x7F})).end().str();
  ExampleHolder h;
  EXPECT_THROW(ReadInto(h, in), ReadError);
  // The failed read leaves no half-filled list behind.
  EXPECT_EQ(h.Items.Count(), 0u);
}

TEST(CatalogList, NestedListReadsOnlyItsOwnChunk) {
  // The list chunk says 2 bytes (count 1, id 2) but its item's record lies after it, where the
  // holder's next chunk would be: the list must not read on into those bytes.
  std::string in = Bytes().id(1).raw({0x02, 0x01, 0x02}).raw({0x00}).end().str();
  ExampleHolder h;
  EXPECT_THROW(ReadInto(h, in), ReadError);
  EXPECT_EQ(h.Items.Count(), 0u);
}

TEST(CatalogList, LookupsAndRenumbering) {
  // The constant selects the message that LookupById throws. FindById returns null for the same
  // missing id.
  Catalog<Example> list{kMissingSkill};
  // The gap at 3 and 4 tells ids from positions: id 5 sits at position 2.
  for (int id : {1, 2, 5}) list.FindOrCreate(id);
  EXPECT_EQ(list.FindById(5)->Id, 5);
  EXPECT_EQ(list.FindById(3), nullptr);
  EXPECT_EQ(list.FindById(6), nullptr);
  EXPECT_EQ(list.FindById(-1), nullptr);
  EXPECT_EQ(list.ItemAt(-1), nullptr);
  EXPECT_EQ(list.ItemAt(3), nullptr);
  try {
    list.LookupById(4);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Event script referenced a skill that does not exist.");
  }
  // Inserted in id order, giving 1, 2, 3, 5.
  list.FindOrCreate(3);
  EXPECT_EQ(list.ItemAt(2)->Id, 3);
  // The new id is the last one plus one, not the count plus one, which would be 5 and already
  // taken.
  EXPECT_EQ(list.Append().Id, 6);
  // From 1, 2, 3, 5, 6 the item 2 goes and each later id drops by one: 3, 5, 6 become 2, 4, 5. The
  // gap stays.
  list.DeleteAndRenumber(2);
  std::vector<int> ids;
  for (auto& item : list) ids.push_back(item.Id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 5}));
  list.ResetToCount(2);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.ItemAt(1)->Level, 1);
}

TEST(CatalogRecord, AssignCopiesThroughTheEncoding) {
  Example a;
  a.Reset();
  a.Name = "x";
  a.Ranks = {1, 2, 3};
  a.Pair = {-2, 7};
  Example b;
  b.Assign(a);
  EXPECT_EQ(b.Name, "x");
  EXPECT_EQ(b.Ranks, a.Ranks);
  EXPECT_EQ(b.Pair, a.Pair);
  // Comparing the encodings also covers the fields not checked one by one above.
  EXPECT_EQ(WriteRecord(b), WriteRecord(a));
}

// A record that holds itself: nothing in our data does, so only this shows the nesting bound.
class Nest : public CatalogBaseItem {
 public:
  std::unique_ptr<Nest> Child;
  // When writing, a null Child binds nothing and so ends the recursion. When reading, the child
  // has to exist first, because Record is given a reference to it.
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override {
    if (id != 1 || (!Child && !reading)) return;  // made only by reading, or it never ends
    if (!Child) Child = std::make_unique<Nest>();
    d.Record("child", *Child);
  }
};

TEST(CatalogList, RepeatedAndDescendingIdsAreSortedAndTheLastOneCounts) {
  struct Case {
    std::string items;
    std::vector<std::pair<int, int>> want;  // id, gold
  } cases[] = {
      {Bytes().count(3).id(9).integer(3, 1).end().id(5).integer(3, 2).end().id(2).integer(3, 3).end().str(),
       {{2, 3}, {5, 2}, {9, 1}}},
      {Bytes().count(3).id(4).integer(3, 1).end().id(4).integer(3, 2).end().id(1).end().str(), {{1, 0}, {4, 2}}},
      {Bytes().count(4).id(7).integer(3, 1).end().id(3).end().id(7).end().id(7).integer(3, 5).end().str(),
       {{3, 0}, {7, 5}}},
  };
  for (const Case& c : cases) {
    ExampleHolder h;
    ReadInto(h, Bytes().id(1).sub(Bytes().raw(c.items)).end().str());
    std::vector<std::pair<int, int>> got;
    for (const Example& e : h.Items) got.emplace_back(e.Id, e.Gold);
    EXPECT_EQ(got, c.want);
    // False even in the first case, where no id repeats and only the order is not ascending.
    EXPECT_FALSE(h.Items.ReadWasExact());
  }
}

TEST(CatalogRecord, RecordsNestedBeyondTheBoundAreRefused) {
  // Builds from the inside out: a bare end marker wrapped depth times, which makes depth + 1
  // records counting the outermost. The accepted case below therefore has exactly
  // kMaxRecordNesting records.
  auto nested = [](int depth) {
    Bytes b = Bytes().end();
    for (int i = 0; i < depth; ++i) b = Bytes().chunk(1, b).end();
    return b.str();
  };
  Nest ok;
  ReadInto(ok, nested(kMaxRecordNesting - 1));
  Nest deep;
  try {
    ReadInto(deep, nested(kMaxRecordNesting + 5));
    ADD_FAILURE() << "read";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("records nested deeper than 32 levels"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("offset "), std::string::npos) << e.what();
  }
}

TEST(CatalogRecord, RepeatedChunkKeepsEveryEarlierCopyForWriting) {
  // Three names and a level between them: all come back, and the last name is the field.
  const std::string in = Bytes().chunk(1, "a").integer(2, 5).chunk(1, "b").chunk(1, "c").end().str();
  Example e = ReadRecord<Example>(in);
  EXPECT_EQ(e.Name, "c");
  EXPECT_EQ(e.Level, 5);
  EXPECT_EQ(WriteRecord(e), in);
}

}  // namespace
}  // namespace veskan
