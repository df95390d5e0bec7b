// Which demo a player plays when it is given no game: the build tree's only when it runs from
// there, else the one of its own install prefix.
#include <gtest/gtest.h>

#include "app/GameFolder.h"

namespace veskan {
namespace {

TEST(DemoFolder, ComesFromTheBuildTreeOnlyForAPlayerInIt) {
  const std::string built = std::string(VESKAN_BUILD_DIR) + "/veskan";
  EXPECT_EQ(DemoFolderCandidates(built), std::vector<std::string>{VESKAN_BUILD_DEMO_DIR});
  EXPECT_EQ(DemoFolderCandidates("/opt/games/bin/veskan"),
            (std::vector<std::string>{"/opt/games/share/veskan/demo", VESKAN_INSTALLED_DEMO_DIR}));
  // A folder beside the build tree whose name only begins like it is not in it.
  EXPECT_EQ(DemoFolderCandidates(std::string(VESKAN_BUILD_DIR) + "-other/bin/veskan").front(),
            std::string(VESKAN_BUILD_DIR) + "-other/share/veskan/demo");
  EXPECT_EQ(DemoFolderCandidates(""), std::vector<std::string>{VESKAN_INSTALLED_DEMO_DIR});
}

}  // namespace
}  // namespace veskan
