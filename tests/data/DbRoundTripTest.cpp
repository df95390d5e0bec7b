/*
 * Generated records are written, read into a second object and written again, and the two byte
 * strings must match. The same is done for a whole database, through its binary form and its text
 * form, and cut copies of a database must fail cleanly. Comparing bytes covers whatever the writer
 * emits without naming fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/Errors.h"
#include "data/Database.h"
#include "data/DbSample.h"
#include "data/TextForm.h"

namespace veskan {
namespace {

std::string Write(const CatalogBaseItem& r) {
  CatalogWriter w;
  r.WriteToStream(w);
  return w.Bytes();
}

void Read(CatalogBaseItem& r, const std::string& bytes) {
  CatalogReader in(bytes, "sample");
  r.ReadFromStream(in);
}

// Hides the concrete type behind a factory, so one loop can build records of different types.
struct RecordKind {
  const char* name;
  std::function<std::unique_ptr<CatalogBaseItem>()> make;
};

template <class T>
RecordKind Kind(const char* name) {
  // The record is deleted through its base class, which therefore needs a virtual destructor.
  return {name, [] { return std::unique_ptr<CatalogBaseItem>(new T()); }};
}

const std::vector<RecordKind>& AllKinds() {
  // A record type missing from this list is not covered by the per-kind test.
  static const std::vector<RecordKind> kinds = {
      Kind<MusicRecord>("music"),
      Kind<SoundRecord>("sound"),
      Kind<TestHeroRecord>("test player"),
      Kind<SystemRecord>("system"),
      Kind<Vocabulary>("vocabulary"),
      Kind<SwitchRecord>("switch"),
      Kind<VariableRecord>("variable"),
      Kind<HeroRecord>("hero"),
      Kind<ClassRecord>("class"),
      Kind<SkillRecord>("skill"),
      Kind<ItemRecord>("item"),
      Kind<MonsterRecord>("monster"),
      Kind<TroopRecord>("troop"),
      Kind<AttributeRecord>("attribute"),
      Kind<ConditionRecord>("condition"),
      Kind<BattleSettings>("battle"),
      Kind<BattlerAnimationRecord>("battler animation set"),
      Kind<ChipSetRecord>("tileset"),
      Kind<TerrainRecord>("terrain"),
      Kind<AnimationRecord>("animation"),
  };
  return kinds;
}

TEST(DbRoundTrip, GeneratedRecordsOfEveryKindWriteReadWriteTheSameBytes) {
  for (const RecordKind& kind : AllKinds()) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      // Seeding per case lets a failure be repeated from the kind and seed in its message.
      Random random(seed);
      auto made = kind.make();
      made->Reset();
      FillSample(*made, random);
      std::string first = Write(*made);
      auto back = kind.make();
      Read(*back, first);
      ASSERT_EQ(Write(*back), first) << kind.name << " seed " << seed;
    }
  }
}

TEST(DbRoundTrip, GeneratedDatabaseSurvivesBytesAndText) {
  auto db = MakeSampleDatabase(4, 7);
  std::string bytes = db->Serialize();
  Database back;
  back.Parse(bytes, "VESKAN.ldb");
  ASSERT_EQ(back.Serialize(), bytes);

  const DataFileKind* kind = DetectDataFileKind(bytes);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Name, "database");
  std::string text = DumpText(*kind, back);
  BuiltFile built = ParseText(text, "db.txt");
  // The rebuilt root is written through the kind named in the text, so detection and parsing must
  // agree.
  EXPECT_EQ(built.Kind->Write(*built.Root), bytes);
  // The text of the rebuilt file is the same text.
  EXPECT_EQ(DumpText(*kind, *built.Root), text);
}

TEST(DbRoundTrip, EveryPrefixLoadsOrFailsWithAReadError) {
  auto db = MakeSampleDatabase(1, 3, {2, 3});
  std::string bytes = db->Serialize();
  // One database takes every prefix in turn, so a parse must also work after a failed one.
  // Exceptions other than ReadError escape and fail the test.
  Database prefix;
  for (size_t n = 0; n < bytes.size(); ++n) {
    try {
      prefix.Parse(std::string_view(bytes).substr(0, n), "cut.ldb");
    } catch (const ReadError&) {
    }
  }
}

}  // namespace
}  // namespace veskan
