// Any data file, however crafted, is read or refused within the reader's bound: a file that is
// nothing but empty records, in any list of a database, a map tree or a map, at the top or
// inside one record, is refused for its records' memory, naming the file and the offset.
// (Their time and memory are measured in the benchmark.)
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "data/CraftedFiles.h"

namespace veskan {
namespace {

constexpr size_t kSize = 10 << 20;

TEST(CraftedFiles, EveryListOfEmptyRecordsAtTenMegabytesIsRefused) {
  const std::vector<crafted::File> files = crafted::Files(kSize);
  ASSERT_GT(files.size(), 25u) << "every table of the database and the lists inside its records";
  for (const crafted::File& f : files) {
    try {
      f.Read(f.Bytes);
      ADD_FAILURE() << f.Name << ": read";
    } catch (const ReadError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("crafted.l", 0), 0u) << f.Name << ": " << message;
      EXPECT_NE(message.find(": offset "), std::string::npos) << f.Name << ": " << message;
    }
  }
}

}  // namespace
}  // namespace veskan
