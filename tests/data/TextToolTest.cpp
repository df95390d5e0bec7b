/*
 * Runs the built command line program as a child process and judges it by its exit status and by
 * the files it writes. A database dumped to text and built back must match byte for byte. Refused
 * input must give 1 for content that cannot be read, or 2 for a command line without a needed
 * argument.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/DataFile.h"
#include "data/Database.h"
#include "data/DbSample.h"

namespace veskan {
namespace {

// Gives the program's exit status, or -1 if the shell that runs it did not exit normally. The
// shell splits args, so the paths in it must hold no spaces.
int RunTool(const std::string& args) {
  std::string command = std::string(VESKAN_TOOL) + " " + args + " > /dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TextTool, DumpAndBuildGiveBackTheFile) {
  const std::string dir = ::testing::TempDir();
  const std::string file = JoinPath(dir, "tool.ldb"), text = JoinPath(dir, "tool.txt"),
                    back = JoinPath(dir, "tool-back.ldb");
  WriteWholeFile(file, MakeSampleDatabase(2, 9)->Serialize());
  ASSERT_EQ(RunTool("dump " + file + " -o " + text), 0);
  ASSERT_EQ(RunTool("build " + text + " -o " + back), 0);
  EXPECT_EQ(ReadWholeFile(back), ReadWholeFile(file));
}

TEST(TextTool, ReportsBadInputWithItsExitStatus) {
  const std::string dir = ::testing::TempDir();
  const std::string junk = JoinPath(dir, "junk.ldb");
  WriteWholeFile(junk, "not a data file");
  EXPECT_EQ(RunTool("dump " + junk + " -o " + JoinPath(dir, "junk.txt")), 1);
  const std::string cut = JoinPath(dir, "cut.ldb");
  std::string bytes = Database().Serialize();
  WriteWholeFile(cut, bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(RunTool("dump " + cut), 1);
  const std::string badText = JoinPath(dir, "bad.txt");
  WriteWholeFile(badText, "veskan-text 1\nkind database\nheroes = {\n");
  EXPECT_EQ(RunTool("build " + badText + " -o " + JoinPath(dir, "bad.ldb")), 1);
  EXPECT_EQ(RunTool("build " + badText), 2);  // no -o
  EXPECT_EQ(RunTool("dump"), 2);
}

}  // namespace
}  // namespace veskan
