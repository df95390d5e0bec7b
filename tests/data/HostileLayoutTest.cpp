// Databases laid out to make reading slow or huge: each reads, or is refused with the file, the
// offset and what was too large. (Their time and memory are measured in the benchmark.)
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "data/Database.h"
#include "data/DbSample.h"
#include "data/HostileLayouts.h"

namespace veskan {
namespace {

constexpr size_t kSize = 1 << 20;

TEST(HostileLayouts, EachReadsOrIsRefusedWithItsReason) {
  struct Case {
    std::string (*make)(size_t);
    const char* refusal;  // null: it reads
  } cases[] = {
      {hostile::RepeatedChunk, "chunk ids repeated more than 256 times in one record"},
      // A megabyte of records with nothing in them would take many times its size: each
      // empty hero alone is a record of kilobytes.
      {hostile::ManyEmptyRecords, "too many records"},
      {hostile::DescendingIds, "too many records"},
      {hostile::EmptyHeroes, "too many records"},
      {hostile::DeepNesting, "too many records"},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.make(kSize);
    Database db;
    try {
      db.Parse(bytes, "hostile.ldb");
      EXPECT_EQ(c.refusal, nullptr) << "read: " << bytes.size();
    } catch (const ReadError& e) {
      ASSERT_NE(c.refusal, nullptr) << e.what();
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("hostile.ldb: offset ", 0), 0u) << message;
      EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
    }
  }
}

TEST(HostileLayouts, SmallerOnesReadRight) {
  // Within the bounds the same layouts read: descending ids end sorted, repeats are written
  // back, nested records are all there.
  constexpr size_t kSmall = 64 * 1024;
  Database db;
  db.Parse(hostile::DescendingIds(kSmall), "descending.ldb");
  ASSERT_EQ(db.Switches.Count(), kSmall / 4);
  for (size_t i = 0; i < db.Switches.Count(); i += 97) EXPECT_EQ(db.Switches.ItemAt(int64_t(i))->Id, int32_t(i + 1));

  Database repeated;
  const std::string bytes = hostile::RepeatedChunk(3 * 200);
  repeated.Parse(bytes, "repeated.ldb");
  EXPECT_EQ(repeated.Switches.Count(), 0u);
  EXPECT_EQ(repeated.Serialize(), bytes) << "every repeat is written back";

  Database nested;
  nested.Parse(hostile::DeepNesting(kSmall), "nested.ldb");
  EXPECT_GT(nested.Troops.Count(), 1000u);
  EXPECT_EQ(nested.Troops.ItemAt(0)->Pages.Count(), 1u);
}

TEST(HostileLayouts, RealDataStaysFarBelowTheMemoryBound) {
  // Our writer's database of 500 records a table, the size of the largest real one.
  const std::string bytes = MakeSampleDatabase(500, 11, {3, 4})->Serialize();
  Database db;
  CatalogReader in(bytes, "sample.ldb");
  in.ReadPackedString();
  db.ReadChunks(in, true);
  EXPECT_LT(in.Charged(), 4 * bytes.size()) << "a quarter of the bound per byte at most";
}

}  // namespace
}  // namespace veskan
