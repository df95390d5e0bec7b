// The save counters of map units and of the database: later editors keep them in chunk 90
// instead of 91. Either is read, and each is written back where it was found.
#include <gtest/gtest.h>

#include <string>

#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/TextForm.h"

namespace veskan {
namespace {

std::string Built(const std::string& text) {
  BuiltFile built = ParseText(text, "fixture.txt");
  return built.Kind->Write(*built.Root);
}

std::string MapText(const std::string& counterLines) {
  return "veskan-text 1\nkind map\nexact\n\nmap = {\n  width = 20\n  height = 15\n" + counterLines + "}\n";
}

std::string DatabaseText(const std::string& counterLines) {
  return "veskan-text 1\nkind database\nexact\n\nsystem = {\n" + counterLines + "}\n";
}

struct Case {
  const char* what;
  std::string counterLines;
  int32_t count;             // as read
  const char* writtenAfter;  // the line the next save writes
};

const Case kCases[] = {
    {"the earlier editors' chunk", "  save_count = 5\n", 5, "save_count = 6"},
    {"the later editors' chunk", "  save_count_90 = 5\n", 5, "save_count_90 = 6"},
    {"both, the later chunk in the file governing", "  save_count_90 = 2\n  save_count = 5\n", 5,
     "save_count = 6"},
};

TEST(SaveCounterChunk, MapUnitReadsEitherChunkAndCountsTheSaveWhereItWasFound) {
  for (const Case& c : kCases) {
    const std::string bytes = Built(MapText(c.counterLines));
    MapRecord map;
    map.ReadFile(bytes, "Map0001.lmu");
    EXPECT_EQ(map.MapSaveCount, c.count) << c.what;
    EXPECT_EQ(map.WriteFile(), bytes) << c.what << ": read and written back unchanged";
    ++map.MapSaveCount;  // what a save of the map does
    const std::string dumped = DumpText(*FindDataFileKind("map"), map);
    EXPECT_NE(dumped.find(c.writtenAfter), std::string::npos) << c.what << "\n" << dumped;
    // A counter found in one chunk is not copied into the other.
    const bool later = std::string(c.writtenAfter).find("_90") != std::string::npos;
    if (later) {
      EXPECT_EQ(dumped.find("save_count ="), std::string::npos) << dumped;
    }
  }
}

TEST(SaveCounterChunk, DatabaseReadsEitherChunkAndWritesItBackWhereItWasFound) {
  for (const Case& c : kCases) {
    const std::string bytes = Built(DatabaseText(c.counterLines));
    Database db;
    db.Parse(bytes, "VESKAN.ldb");
    EXPECT_EQ(db.System.SaveCount, c.count) << c.what;
    EXPECT_EQ(db.Serialize(), bytes) << c.what;
    db.System.CountSave();
    const std::string dumped = DumpText(*FindDataFileKind("database"), db);
    EXPECT_NE(dumped.find(c.writtenAfter), std::string::npos) << c.what << "\n" << dumped;
  }
}

TEST(SaveCounterChunk, RecordsMadeHereWriteTheEarlierChunk) {
  MapRecord map;
  map.MapSaveCount = 3;
  const std::string dumped = DumpText(*FindDataFileKind("map"), map);
  EXPECT_NE(dumped.find("save_count = 3"), std::string::npos) << dumped;
  EXPECT_EQ(dumped.find("save_count_90"), std::string::npos) << dumped;
}

}  // namespace
}  // namespace veskan
