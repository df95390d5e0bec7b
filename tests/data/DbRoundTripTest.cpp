#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/DbSample.h"
#include "data/LD_Database.h"
#include "data/TextForm.h"
#include "shell/Errors.h"

namespace veskan {
namespace {

std::string Write(const TCatalogBaseItem& r) {
  TCatalogWriter w;
  r.WriteToStream(w);
  return w.Bytes();
}

void Read(TCatalogBaseItem& r, const std::string& bytes) {
  TCatalogReader in(bytes, "sample");
  r.ReadFromStream(in);
}

struct RecordKind {
  const char* name;
  std::function<std::unique_ptr<TCatalogBaseItem>()> make;
};

template <class T>
RecordKind Kind(const char* name) {
  return {name, [] { return std::unique_ptr<TCatalogBaseItem>(new T()); }};
}

const std::vector<RecordKind>& AllKinds() {
  static const std::vector<RecordKind> kinds = {
      Kind<TLcfMusic>("music"),
      Kind<TLcfSound>("sound"),
      Kind<TLcfTestPlayerItem>("test player"),
      Kind<TLcfSystem>("system"),
      Kind<TLcfVocabulary>("vocabulary"),
      Kind<TLcfSwitchItem>("switch"),
      Kind<TLcfVariableItem>("variable"),
      Kind<TLcfPlayerItem>("hero"),
      Kind<TLcfJobItem>("class"),
      Kind<TLcfSkillItem>("skill"),
      Kind<TLcfItemItem>("item"),
      Kind<TLcfMonsterItem>("monster"),
      Kind<TLcfMonGroupItem>("troop"),
      Kind<TLcfAttribItem>("attribute"),
      Kind<TLcfStatusItem>("condition"),
      Kind<TLcfBattle>("battle"),
      Kind<TLcfAnimation2Item>("battler animation set"),
      Kind<TLcfChipSetItem>("tileset"),
      Kind<TLcfGroundItem>("terrain"),
      Kind<TLcfAnimationItem>("animation"),
  };
  return kinds;
}

TEST(DbRoundTrip, GeneratedRecordsOfEveryKindWriteReadWriteTheSameBytes) {
  for (const RecordKind& kind : AllKinds()) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      TRandom random(seed);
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
  TLcfDatabaseFile back;
  back.Parse(bytes, "VESKAN.ldb");
  ASSERT_EQ(back.Serialize(), bytes);

  const TDataFileKind* kind = DetectDataFileKind(bytes);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Name, "database");
  std::string text = DumpText(*kind, back);
  TBuiltFile built = ParseText(text, "db.txt");
  EXPECT_EQ(built.Kind->Write(*built.Root), bytes);
  // The text of the rebuilt file is the same text.
  EXPECT_EQ(DumpText(*kind, *built.Root), text);
}

TEST(DbRoundTrip, EveryPrefixLoadsOrFailsWithAReadError) {
  auto db = MakeSampleDatabase(1, 3, {2, 3});
  std::string bytes = db->Serialize();
  TLcfDatabaseFile prefix;
  for (size_t n = 0; n < bytes.size(); ++n) {
    try {
      prefix.Parse(std::string_view(bytes).substr(0, n), "cut.ldb");
    } catch (const EReadError&) {
    }
  }
}

}  // namespace
}  // namespace veskan
