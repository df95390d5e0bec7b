// Save files found in any letter case from a folder listing that is kept until the folder
// changes: what is found is what a fresh listing finds, after files come, go or change kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "save/FolderNames.h"
#include "save/SaveStore.h"

namespace veskan::test {
namespace {

namespace fs = std::filesystem;

class FolderNamesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veskan-folder-names-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (int i = 0; i < 40; ++i) Touch("Map" + std::to_string(i) + ".lmu");
  }
  void TearDown() override { fs::remove_all(folder_); }
  void Touch(const std::string& name) const { std::ofstream(folder_ / name) << "x"; }
  std::optional<std::string> Find(const std::string& name, bool slash = false) const {
    return FolderNames::Find(folder_.string() + (slash ? "/" : ""), name);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(FolderNamesTest, FindsAnyCaseAndFollowsTheFolder) {
  EXPECT_EQ(Find("save01.lsd"), std::nullopt);
  Touch("SAVE01.LSD");
  FolderNames::Forget(folder_.string());  // as a save written by us in the same tick would
  EXPECT_EQ(Find("Save01.lsd"), Path("SAVE01.LSD"));
  EXPECT_EQ(Find("save01.LSD", true), Path("SAVE01.LSD")) << "the same folder with a slash";
  fs::remove(folder_ / "SAVE01.LSD");
  EXPECT_EQ(Find("Save01.lsd"), std::nullopt) << "a file that went is not found from the listing";
  fs::create_directory(folder_ / "save02.lsd");
  Touch("SAVE02.lsd");
  FolderNames::Forget(folder_.string());
  EXPECT_EQ(Find("Save02.lsd"), Path("SAVE02.lsd")) << "a folder of the same letters is passed over";
  EXPECT_EQ(FolderNames::Find(Path("missing"), "Save01.lsd"), std::nullopt);
  EXPECT_EQ(FolderNames::Find("", "Save01.lsd"), std::nullopt);
}

TEST_F(FolderNamesTest, AnAtomicWriteIsFoundAtOnce) {
  EXPECT_EQ(FindFileAnyCase(folder_.string(), "save03.lsd"), std::nullopt);
  // A second spelling of the slot, written through the store's own path, right after a listing.
  WriteFileAtomically(Path("SAVE03.LSD"), "bytes");
  EXPECT_EQ(FindFileAnyCase(folder_.string(), "save03.lsd"), Path("SAVE03.LSD"));
}

}  // namespace
}  // namespace veskan::test
