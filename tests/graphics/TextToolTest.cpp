// veskan-tool text: a window of text as a PNG, and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace veskan {
namespace {

int Tool(const std::string& args) {
  std::string command = std::string(VESKAN_TOOL) + " text " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TextTool, WritesAWindowOfTextAndRefusesWhatItCannotShow) {
  const std::string out = std::string(VESKAN_TEST_BIN_DIR) + "/ui-text-tool.png";
  std::filesystem::remove(out);
  EXPECT_EQ(Tool("-o " + out + " 'New Game' '\xe3\x81\x82\xe3\x81\x84' '$A$B'"), 0);
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(Tool("-o " + out), 2);                                        // no lines
  EXPECT_EQ(Tool("--encoding cp1252 -o " + out + " '\xe6\x97\xa5'"), 1);  // not in the code page
  EXPECT_EQ(Tool("--encoding nosuchpage -o " + out + " 'x'"), 2);
}

}  // namespace
}  // namespace veskan
