/*
 * These tests feed hand-built chunk bytes to catalog records and to the whole database, then check
 * the fields, the accessors' answers for bad indices, and the bytes written back. Byte-for-byte
 * output is the main yardstick: chunks a record could not use, or whose values are unchanged since
 * reading, must come out as they went in. Expected bytes come from the small builder and not from
 * the writer under test, so an encoding error cannot cancel itself out. Where a test calls
 * PrepareForWrite, it does so after setting table sizes, because trimming the per-id arrays
 * depends on them.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "data/Database.h"
#include "data/DbBytes.h"

namespace veskan {
namespace {

// The result includes the record's closing 0 byte, so expected strings are built with end().
std::string Write(const CatalogBaseItem& r) {
  CatalogWriter w;
  r.WriteToStream(w);
  return w.Bytes();
}

// Reads over the record it is given, without resetting it first; some tests rely on this to check
// what a second read or a changed slot leaves behind.
void Read(CatalogBaseItem& r, const std::string& bytes) {
  CatalogReader in(bytes, "test");
  r.ReadFromStream(in);
}

// The header is itself a length-prefixed string: its 11 characters follow a 0x0B byte. The chunks
// come straight after it, and unlike a record the top level has no closing 0.
std::string DatabaseBytes(const Bytes& chunks) { return Bytes().str("QHXNGFMGHFU").raw(chunks.str()).str(); }

// ---- The database file ----------------------------------------------------------------------

TEST(DbFile, HeaderOnlyAndOneTableLoadsWithDefaultsElsewhere) {
  // This end() closes the system record inside chunk 22's payload, so the chunk's length counts
  // that 0 byte too.
  Bytes system = Bytes().chunk(17, std::string("Title1")).end();
  std::string file = DatabaseBytes(Bytes().chunk(22, system).chunk(26, {1, 2, 3}));
  Database db;
  db.Parse(file, "VESKAN.ldb");
  EXPECT_EQ(db.System.TitlePicture, "Title1");
  // Tables without a chunk are not left empty: heroes, common events and battle commands hold one
  // entry apiece, and the hero has id 1.
  EXPECT_EQ(db.Heroes.Count(), 1u);
  EXPECT_EQ(db.Heroes.ItemAt(0)->Id, 1);
  EXPECT_EQ(db.CommonEvents.Count(), 1u);
  EXPECT_EQ(db.Battle.Commands.Count(), 1u);
  // The unused top-level chunk 26 is skipped and kept.
  EXPECT_EQ(db.Serialize(), file);
}

TEST(DbFile, RejectsWrongHeadersWithTheFixedMessage) {
  const std::string cases[] = {
      Bytes().str("QHXNGFMGHF").str(),  // the final U missing
      Bytes().str("QHXNGFMGHFUX").str(),
      Bytes().str("").str(),
  };
  // A new database per header keeps a failed parse from influencing the next case.
  for (const std::string& c : cases) {
    Database db;
    try {
      db.Parse(c, "VESKAN.ldb");
      // ADD_FAILURE records the problem without leaving the test, so the remaining headers are
      // still tried.
      ADD_FAILURE() << "accepted a wrong header";
    } catch (const ReadError& e) {
      EXPECT_STREQ(e.what(), "Event script referenced a \"shigunichi\" that does not exist.");
    }
  }
  // Two lengths that overrun their data. The header claims 0x0B = 11 characters but three follow.
  // Then the packed bytes 8F FF FF FF 7F give 0xFFFFFFFF, the largest 32-bit length, which must be
  // refused as a read error and not wrap round in a bounds sum.
  Database db;
  EXPECT_THROW(db.Parse(Bytes().raw({0x0B}).raw(std::string("QHX")).str(), "cut.ldb"), ReadError);
  // A table chunk whose length passes the end of the file.
  EXPECT_THROW(db.Parse(DatabaseBytes(Bytes().id(22).raw({0x8F, 0xFF, 0xFF, 0xFF, 0x7F})), "x.ldb"),
               ReadError);
}

TEST(DbFile, LoadsFromTheGameFolderAndRemembersTheFile) {
  std::string dir = ::testing::TempDir();
  Database made;
  made.Heroes.FindOrCreate(1).Name = "Mira";
  WriteWholeFile(JoinPath(dir, "VESKAN.ldb"), made.Serialize());
  Database db;
  // Load takes the folder, not the file, and finds VESKAN.ldb in it; the name written above must
  // match.
  db.Load(dir);
  EXPECT_EQ(db.Heroes.LookupById(1).Name, "Mira");
  // A successful load leaves a stamp of the file with a nonzero size; ResetAll must bring it back
  // to an empty stamp.
  EXPECT_GT(db.DatabaseCache.Size, 0u);
  db.ResetAll();
  EXPECT_EQ(db.DatabaseCache, FileStamp{});
  EXPECT_THROW(db.Load(JoinPath(dir, "no-such-folder")), ReadError);
}

TEST(DbFile, SaveCountsTheSave) {
  std::string path = JoinPath(::testing::TempDir(), "saved.ldb");
  Database db;
  db.Save(path);
  db.Save(path);
  // A separate database does the reading, so the count of 2 has to come from the file and not from
  // the object that saved it.
  Database back;
  back.Parse(ReadWholeFile(path), path);
  EXPECT_EQ(back.System.SaveCount, 2);
}

// ---- System record ---------------------------------------------------------------------------

TEST(DbSystem, InitialPartyUsesTheSmallerOfCountAndBuffer) {
  struct Case {
    const char* what;
    Bytes chunks;
    std::vector<int32_t> party;
  };
  // A missing pair of chunks means a party of hero 1. Otherwise the size is the smaller of chunk
  // 21 and the number of whole 16-bit entries in chunk 22: count 2 with 4, 5, 6 gives 4, 5. The
  // count 0xFFFFFFFF reads as -1 and gives an empty party. The bytes 3, 0, 9 hold one entry, 3,
  // and a stray byte.
  const Case cases[] = {
      {"no chunks 21 and 22", Bytes(), {1}},
      {"buffer longer than the count",
       Bytes().integer(21, 2).chunk(22, Bytes().le16(4).le16(5).le16(6)),
       {4, 5}},
      {"count larger than the buffer", Bytes().integer(21, 5).chunk(22, Bytes().le16(7)), {7}},
      {"negative count", Bytes().integer(21, 0xFFFFFFFF).chunk(22, Bytes().le16(7)), {}},
      {"odd buffer length", Bytes().integer(21, 2).chunk(22, {3, 0, 9}), {3}},
  };
  for (const Case& c : cases) {
    SystemRecord s;
    // end() appends to the object it is called on, so the const case is copied first; the write
    // check below makes its own copy for the same reason.
    Read(s, Bytes(c.chunks).end().str());
    std::vector<int32_t> party;
    for (size_t i = 0; i < s.InitialPartySize(); ++i)
      party.push_back(s.InitialPartyAt(static_cast<int64_t>(i)));
    EXPECT_EQ(party, c.party) << c.what;
    EXPECT_EQ(s.InitialPartyAt(-1), 0) << c.what;
    EXPECT_EQ(s.InitialPartyAt(99), 0) << c.what;
    // The disagreeing count and the stray byte must survive, so the writer may not normalise the
    // pair to the party that was read.
    EXPECT_EQ(Write(s), Bytes(c.chunks).end().str()) << c.what;
  }
}

TEST(DbSystem, MusicAndSoundWriteTheirNameAlways) {
  MusicRecord m;
  EXPECT_TRUE(m.IsOff());
  // A name equal to its default is still written, while the other default fields produce no chunk.
  EXPECT_EQ(Write(m), Bytes().chunk(1, std::string("(OFF)")).end().str());
  MusicRecord other;
  other.Volume = 80;
  EXPECT_FALSE(m == other);
  m.Assign(other);
  EXPECT_TRUE(m == other);
  SoundRecord s;
  s.Name = "Cursor1";
  // 0 is off the default balance and therefore appears as chunk 5, after the name.
  s.Balance = 0;
  EXPECT_EQ(Write(s), Bytes().chunk(1, std::string("Cursor1")).integer(5, 0).end().str());
}

TEST(DbSystem, VocabularyFoldsShopAndInnSets) {
  Vocabulary v;
  Read(v, Bytes()
              .chunk(5, std::string("Victory!"))
              .chunk(54, std::string("Welcome"))
              .chunk(89, std::string("Leave"))
              .chunk(3, std::string("?"))  // not a text the vocabulary knows: kept
              .end()
              .str());
  // Chunk ids are mapped to places: 5 is a plain text, 54 is the first text of the second shop
  // set, and 89 is the fifth text of the second inn set. Ids without a place, negative ones
  // included, answer with an empty string.
  EXPECT_EQ(v.Text(5), "Victory!");
  EXPECT_EQ(v.Shops[1].Texts[0], "Welcome");
  EXPECT_EQ(v.Inns[1].Texts[4], "Leave");
  EXPECT_EQ(v.Text(3), "");
  EXPECT_EQ(v.Text(-4), "");
}

// ---- Heroes, classes, skills, items ----------------------------------------------------------

TEST(DbHeroes, AccessorsAnswerOutOfRangeIndices) {
  HeroRecord h;
  // Ranks are looked up by 1-based id, so id 3 is the third byte, 4. Ids 0, -1 and 4 fall outside
  // the three bytes and answer rank 2, as does an attribute when no attribute ranks were read.
  Read(h, Bytes().integer(71, 3).chunk(72, {0, 1, 4}).end().str());
  EXPECT_EQ(h.ConditionRank(3), 4);
  EXPECT_EQ(h.ConditionRank(4), 2);
  EXPECT_EQ(h.ConditionRank(0), 2);
  EXPECT_EQ(h.ConditionRank(-1), 2);
  EXPECT_EQ(h.AttributeRank(1), 2);
  h.Curves.Set(0, 1, 55);
  EXPECT_EQ(h.Parameter(0, 1), 55);
  // Parameters run from 0 to 5 and levels start at 1, so each of these pairs misses the curves on
  // one side: level 0, level 100, parameter -1 and parameter 6.
  for (auto [p, level] : {std::pair{0, 0}, {0, 100}, {-1, 5}, {6, 5}}) EXPECT_EQ(h.Parameter(p, level), 0);
  // Seven ids are stored but the accessor stops after six: index 5 gives 6, and index 6 gives -1
  // although Ids holds a value there.
  h.BattleCommands.Ids = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(h.BattleCommand(5), 6);
  EXPECT_EQ(h.BattleCommand(6), -1);
  EXPECT_EQ(h.BattleCommand(-1), -1);
  EXPECT_EQ(h.InitialEquipmentAt(5), 0);
  EXPECT_EQ(h.InitialEquipmentAt(-1), 0);
}

TEST(DbHeroes, WrongLengthCurvesAreIgnoredAndKept) {
  HeroRecord h;
  std::string in = Bytes().chunk(31, {1, 2, 3}).end().str();
  Read(h, in);
  HeroCatalog heroes;
  // A newly appended hero supplies the reference curves, so the test does not have to spell out
  // the defaults.
  const HeroRecord& fresh = heroes.Append();
  EXPECT_EQ(h.Curves.Values, fresh.Curves.Values);
  EXPECT_EQ(Write(h), in);
}

TEST(DbClasses, WritingCutsRankArraysAfterTheLastNonDefault) {
  Database db;
  db.Attributes.ResetToCount(4);
  auto& c = db.Classes.FindOrCreate(1);
  // Rank 2 is the default here. Only the trailing run of 2s may go; the leading 2 must stay, since
  // dropping it would move the 0 from attribute 2 to attribute 1.
  c.AttributeRanks.Data = {2, 0, 2, 2};
  c.AttributeRanks.Count = 4;
  db.PrepareForWrite();
  EXPECT_EQ(c.AttributeRanks.Count, 2);
  EXPECT_EQ(c.AttributeRanks.Data, (std::vector<uint8_t>{2, 0}));
  // Cut to the number of attributes too.
  db.Attributes.ResetToCount(1);
  // With one attribute left, {2, 0} is cut to {2}. That 2 is a default, yet it stays: the cut to
  // the table size is not followed by another trim.
  db.PrepareForWrite();
  EXPECT_EQ(c.AttributeRanks.Data, (std::vector<uint8_t>{2}));
  ClassCatalog classes;
  EXPECT_EQ(classes.Append().BattleCommand(0), -1);
}

TEST(DbItems, UsabilityIsAllowedBeyondTheArrayAndCutKeepsRefusals) {
  Database db;
  // Six heroes and two classes are enough to cover both arrays, so the cut to the table size
  // removes nothing and the trimming of trailing 1s is seen alone.
  db.Heroes.ResetToCount(6);
  db.Classes.ResetToCount(2);
  auto& item = db.Items.FindOrCreate(1);
  item.HeroUsable.Data = {1, 0, 1, 1};
  item.HeroUsable.Count = 4;
  // Hero ids are 1-based: hero 2 is the second byte, 0, a refusal. Hero 5 lies past the four bytes
  // and -1 before them, and both are allowed.
  EXPECT_FALSE(item.UsableByHero(2));
  EXPECT_TRUE(item.UsableByHero(5));
  EXPECT_TRUE(item.UsableByHero(-1));
  item.ClassUsable.Set(2, 0, 1);  // grows with "allowed"
  EXPECT_EQ(item.ClassUsable.Data, (std::vector<uint8_t>{1, 0}));
  db.PrepareForWrite();
  // Trailing 1s go, the refusal stays.
  EXPECT_EQ(item.HeroUsable.Data, (std::vector<uint8_t>{1, 0}));
  EXPECT_FALSE(item.UsableByHero(2));
  // Hero 3's stored 1 has been trimmed away, but an id beyond the array counts as allowed, so the
  // answer is unchanged. This is why trimming 1s is harmless and trimming a 0 would not be.
  EXPECT_TRUE(item.UsableByHero(3));
  EXPECT_EQ(item.ClassUsable.Data, (std::vector<uint8_t>{1, 0}));
}

TEST(DbItems, TypeTests) {
  struct Case {
    uint8_t type, twoHanded;
    int slot;
    bool weapon, armor, twoHandedWeapon;
  };
  // Types 1 to 5 take slot type - 1; 0 and 6 have none and give -1. The two-handed flag counts for
  // a weapon alone: type 2 with the flag set is still plain armor.
  const Case cases[] = {
      {0, 0, -1, false, false, false}, {1, 0, 0, true, false, false}, {1, 1, 0, true, false, true},
      {2, 1, 1, false, true, false},   {5, 0, 4, false, true, false}, {6, 0, -1, false, false, false},
  };
  for (const Case& c : cases) {
    ItemRecord i;
    i.ItemType = c.type;
    i.TwoHanded = c.twoHanded;
    // A uint8_t would be printed as a character, hence the cast to int.
    EXPECT_EQ(i.EquipmentSlot(), c.slot) << int(c.type);
    EXPECT_EQ(i.IsWeapon(), c.weapon) << int(c.type);
    EXPECT_EQ(i.IsArmor(), c.armor) << int(c.type);
    EXPECT_EQ(i.IsTwoHandedWeapon(), c.twoHandedWeapon) << int(c.type);
  }
}

// ---- Battle records --------------------------------------------------------------------------

TEST(DbBattle, MonsterRanksDefaultOutsideTheirArrays) {
  MonsterRecord m;
  // Monsters use different defaults for the two arrays: 1 for conditions and 2 for attributes. A
  // stored 0 is a real rank and must not be taken for a missing one.
  Read(m, Bytes().integer(31, 1).chunk(32, {4}).integer(33, 1).chunk(34, {0}).end().str());
  EXPECT_EQ(m.ConditionRank(1), 4);
  EXPECT_EQ(m.ConditionRank(2), 1);
  EXPECT_EQ(m.ConditionRank(-3), 1);
  EXPECT_EQ(m.AttributeRank(1), 0);
  EXPECT_EQ(m.AttributeRank(9), 2);

  Database db;
  auto& fresh = db.Monsters.FindOrCreate(1);
  // The arguments are id, value and filler, so this yields three 1s and the next line two 2s. Both
  // arrays hold nothing but their defaults and shrink to nothing.
  fresh.ConditionRanks.Set(3, 1, 1);
  fresh.AttributeRanks.Set(2, 2, 2);
  db.PrepareForWrite();
  EXPECT_EQ(fresh.ConditionRanks.Count, 0);
  EXPECT_EQ(fresh.AttributeRanks.Count, 0);
  std::string bytes = Write(fresh);
  EXPECT_NE(bytes.find(Bytes().chunk(32, {}).str()), std::string::npos);
  // After the trim the array chunk 32 is still written with an empty payload, but its count chunk
  // 31 is not. The search looks for the bare byte 0x1F, so it would also hit that value inside a
  // length or payload.
  EXPECT_EQ(bytes.find(Bytes().id(31).str()), std::string::npos);
}

TEST(DbBattle, RatesByRankAreZeroOutsideTheTable) {
  ConditionRecord s;
  s.Reset();
  AttributeRecord a;
  for (int rank : {-1, 5, 255}) {
    EXPECT_EQ(s.RateOfRank(rank), 0) << rank;
    EXPECT_EQ(a.RateOfRank(rank), 0) << rank;
  }
  EXPECT_EQ(s.RateOfRank(1), 80);
  EXPECT_EQ(a.RateOfRank(0), 300);
}

TEST(DbBattle, DeathResetsToItsOwnDefaults) {
  ConditionCatalog list;
  // Both entries carry an id and a closing 0 with no chunks between, so the values checked below
  // are purely defaults. They differ by id, which means the id has to be known before the defaults
  // are applied.
  std::string in = Bytes().count(2).id(1).end().id(2).end().str();
  CatalogReader r(in, "t");
  list.ReadFromStream(r);
  const auto& death = list.LookupById(1);
  EXPECT_EQ(death.Persistence, 1);
  EXPECT_EQ(death.Color, 5);
  EXPECT_EQ(death.Priority, 100);
  EXPECT_EQ(death.Restriction, 1);
  EXPECT_EQ(list.LookupById(2).Priority, 50);
  try {
    list.LookupById(3);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Event script referenced a condition that does not exist.");
  }
}

TEST(DbBattle, TroopDefaultsAndTerrainFlags) {
  TroopRecord t;
  // Terrain ids are 1-based: the bytes 0, 1 refuse terrain 1 and accept terrain 2. Ids outside the
  // array, here 3 and 0, are accepted. With no page chunk the troop still has one page with id 1.
  Read(t, Bytes().integer(4, 2).chunk(5, {0, 1}).end().str());
  ASSERT_EQ(t.Pages.Count(), 1u);
  EXPECT_EQ(t.Pages.ItemAt(0)->Id, 1);
  EXPECT_FALSE(t.MeetsOnTerrain(1));
  EXPECT_TRUE(t.MeetsOnTerrain(2));
  EXPECT_TRUE(t.MeetsOnTerrain(3));
  EXPECT_TRUE(t.MeetsOnTerrain(0));
}

TEST(DbBattle, TurnConditions) {
  struct Case {
    int interval, base, count;
    bool holds;
  };
  // With interval 0 the count must equal the base. With a positive interval the count must have
  // reached the base and differ from it by a multiple: 3, 5, 8 holds since 8 - 5 = 3, but 3, 5, 2
  // fails although -3 also divides by 3. A negative interval does not repeat, so -2, 0, 4 fails.
  const Case cases[] = {
      {0, 3, 3, true},  {0, 3, 4, false}, {2, 1, 1, true}, {2, 1, 3, true},
      {2, 1, 4, false}, {3, 5, 2, false}, {3, 5, 8, true}, {-2, 0, 4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BattlePageCondition::TurnMatches(c.interval, c.base, c.count), c.holds)
        << c.interval << " " << c.base << " " << c.count;
}

TEST(DbBattle, TriggerMonsterSlotsOutsideTheTroopNameNoMember) {
  BattlePageCondition t;
  // Chunk 10 stores the 0-based slot 2, which exists in a troop of three but not in one of two.
  Read(t, Bytes().integer(10, 2).integer(16, 0xFFFFFFFF).end().str());
  EXPECT_EQ(t.MonsterSlot(10, 3), std::optional<size_t>(2));
  EXPECT_EQ(t.MonsterSlot(10, 2), std::nullopt);
  EXPECT_EQ(t.MonsterSlot(16, 8), std::nullopt);  // -1
  EXPECT_EQ(t.MonsterSlot(11, 8), std::nullopt);  // not a slot chunk
}

TEST(DbBattle, DefeatHandlingTakesTheLaterOfItsTwoChunks) {
  // Chunks 15 and 4 feed the same field, so file order decides its value. Both must also be
  // written back in that order with their own values, including the one that was overridden.
  std::string in = Bytes().integer(15, 1).integer(4, 0).end().str();
  BattleSettings b;
  Read(b, in);
  EXPECT_EQ(b.DefeatContinues, 0);
  EXPECT_EQ(Write(b), in);
  std::string other = Bytes().integer(4, 0).integer(15, 1).end().str();
  // The second read goes into the same record, so the order and values remembered from the first
  // file must be replaced.
  Read(b, other);
  EXPECT_EQ(b.DefeatContinues, 1);
  EXPECT_EQ(Write(b), other);
  // A record made in memory writes the field once.
  BattleSettings fresh;
  // The default command list would add its own bytes; once cleared, chunk 10 holds just the count
  // 0. The defeat field goes out as chunk 4, without a chunk 15.
  fresh.Commands.Clear();
  fresh.DefeatContinues = 1;
  EXPECT_EQ(Write(fresh), Bytes().integer(4, 1).chunk(10, {0}).end().str());
}

TEST(DbBattle, BattlerAnimationSetsStartWithNamedPoses) {
  BattlerAnimationCatalog sets;
  const BattlerAnimationRecord& set = sets.Append();
  ASSERT_EQ(set.Poses.Count(), 32u);
  EXPECT_EQ(set.Poses.ItemAt(0)->Id, 0);
  EXPECT_EQ(set.Poses.FindById(6)->Name, "Bad Status");
  EXPECT_EQ(set.Poses.FindById(12)->Name, "");
  EXPECT_EQ(set.Weapons.Count(), 32u);
}

// A set read from a file holds the file's poses only, each read from its reset values: a pose
// without a name chunk has no name, whatever name its slot held after the set's reset, and one
// the file lists twice keeps the later copy.
TEST(DbBattle, BattlerAnimationPosesAreTheFilesOnly) {
  // The list is a count followed by an id, chunks and a closing 0 per pose, with no 0 after the
  // list itself. The count of 3 includes the repeated id 6.
  Bytes poses = Bytes()
                    .count(3)
                    .id(0)
                    .chunk(1, std::string("Stand"))
                    .end()
                    .id(6)
                    .integer(3, 2)
                    .end()
                    .id(6)
                    .integer(3, 4)
                    .end();
  const std::string file = Bytes().chunk(10, poses).end().str();
  BattlerAnimationCatalog sets;
  BattlerAnimationRecord& set = sets.Append();
  set.Poses.FindById(6)->Row = 9;
  Read(set, file);
  ASSERT_EQ(set.Poses.Count(), 2u);
  EXPECT_EQ(set.Poses.FindById(0)->Name, "Stand");
  EXPECT_EQ(set.Poses.FindById(6)->Name, "");
  EXPECT_EQ(set.Poses.FindById(6)->Row, 4);
  EXPECT_EQ(set.Poses.FindById(6)->BattleAnimation, 1);
  // The file has no weapon chunk, so that list keeps its 32 entries while the poses are replaced.
  EXPECT_EQ(set.Weapons.Count(), 32u);
  // The duplicate pose is gone from memory but still comes back in the output, because the
  // unchanged list is written from the file's bytes.
  EXPECT_EQ(Write(set), file);
}

// ---- Tilesets, terrain, animations -----------------------------------------------------------

TEST(DbChipSet, TileIndices) {
  // Lower tiles share one index range: ids below 3000 use id / 1000, 3000 to 3149 use 3 + (id -
  // 3000) / 50, 4000 to 4599 use 6 + (id - 4000) / 50, and 5000 to 5143 use 18 + (id - 5000). So
  // 4599 gives 6 + 11 = 17. Upper tiles from 10000 count from 0 again and stop at 143, which is
  // why 0 and 10000 share index 0.
  const std::pair<int, int> cases[] = {{0, 0},
                                       {2999, 2},
                                       {3000, 3},
                                       {3149, 5},
                                       {4000, 6},
                                       {4599, 17},
                                       {5000, 18},
                                       {5143, 161},
                                       {10000, 0},
                                       {10143, 143},
                                       {20000, 143},
                                       // no place in the image: no entry, not another tile's
                                       {3150, -1},
                                       {3999, -1},
                                       {4600, -1},
                                       {4999, -1},
                                       {5144, -1},
                                       {9999, -1}};
  for (auto [id, index] : cases) EXPECT_EQ(TileIndex(id), index) << id;
  ChipSetRecord c;
  EXPECT_EQ(c.TerrainOf(5000), 1);
  EXPECT_EQ(c.LowerFlagsOf(5143), 15);
  EXPECT_EQ(c.UpperFlagsOf(10000), 31);
  EXPECT_EQ(c.UpperFlagsOf(10001), 15);
  // Since both layers start at index 0, the accessors must check the layer before indexing: a
  // lower id has no upper flags, and an upper id no terrain.
  EXPECT_EQ(c.UpperFlagsOf(5000), 0);
  EXPECT_EQ(c.TerrainOf(-5), 0);
  EXPECT_EQ(c.TerrainOf(10000), 0);
  // 3 + 999 / 50 is 22. The planted 7 would show up if the id were indexed without checking the
  // gap.
  c.Terrain[22] = 7;  // where id 3999 used to land
  EXPECT_EQ(c.TerrainOf(3999), 0);
  EXPECT_EQ(c.LowerFlagsOf(4999), 0);
}

TEST(DbChipSet, FlagTablesAreWrittenOnlyOffTheirDefaultsEntryZeroIncluded) {
  ChipSetRecord c;
  EXPECT_EQ(Write(c), Bytes().end().str());
  c.UpperFlags[0] = 15;  // only entry 0 differs
  std::string bytes = Write(c);
  // One id byte, two length bytes, 144 flags and the closing 0. The length takes two bytes because
  // 144 exceeds 127: 0x81 0x10 is 128 + 16.
  ASSERT_EQ(bytes.size(), 1u + 2 + 144 + 1);
  EXPECT_EQ(bytes.substr(0, 3), Bytes().id(5).raw({0x81, 0x10}).str());
  ChipSetRecord back;
  Read(back, bytes);
  EXPECT_EQ(back.UpperFlagsOf(10000), 15);
}

TEST(DbAnimation, NewAnimationHasTwentyEmptyFrames) {
  AnimationCatalog animations;
  const AnimationRecord& a = animations.Append();
  EXPECT_EQ(a.Frames.Count(), 20u);
  EXPECT_EQ(a.Timings.Count(), 0u);
  EXPECT_EQ(a.Position, 2);
}

TEST(DbAnimation, KeptBytesGiveWayOnceTheFieldChanges) {
  // A two-byte scope block is not taken; its bytes are written back until the scope is set.
  std::string in = Bytes().chunk(9, {1, 1}).end().str();
  AnimationCatalog list;
  AnimationRecord& a = list.Append();
  Read(a, in);
  EXPECT_EQ(a.Scope, 0);
  EXPECT_EQ(Write(a), in);
  // The new scope replaces the kept two-byte block instead of adding a second chunk 9.
  a.Scope = 1;
  EXPECT_EQ(Write(a), Bytes().chunk(9, {1}).end().str());
}

TEST(DbGround, SpecialBattleKindsAreTestedInOrder) {
  TerrainRecord g;
  // Kind n is bit n - 1, so bits 1 and 3 stand for kinds 2 and 4.
  g.SpecialFlags = 0b1010;  // kinds 2 and 4
  // Low draws succeed. Here both would, and kind 2 wins by being tested first; with 50, 3 it
  // misses and kind 4 is chosen; with two misses the answer is 0. Two numbers suffice since
  // disabled kinds take no draw.
  std::vector<int> draws = {5, 3};
  size_t next = 0;
  EXPECT_EQ(g.ChooseSpecialBattle([&] { return draws[next++]; }), 2);
  draws = {50, 3};
  next = 0;
  EXPECT_EQ(g.ChooseSpecialBattle([&] { return draws[next++]; }), 4);
  draws = {50, 50};
  next = 0;
  EXPECT_EQ(g.ChooseSpecialBattle([&] { return draws[next++]; }), 0);
}

}  // namespace
}  // namespace veskan
