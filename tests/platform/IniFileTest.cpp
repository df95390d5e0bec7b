#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Errors.h"
#include "platform/IniFile.h"

namespace veskan::platform {
namespace {

TEST(IniFile, KeysAndSectionsIgnoreLetterCase) {
  auto ini = IniFile::Parse("\xEF\xBB\xBF; comment\n[VESKAN]\r\nGameTitle = My Game \r\n# other\n[Keys]\nx=1\n", "a.ini");
  EXPECT_EQ(ini.Get("veskan", "gametitle", "?"), "My Game");
  EXPECT_EQ(ini.Get("KEYS", "X", "?"), "1");
  EXPECT_FALSE(ini.Get("keys", "y"));
}

TEST(IniFile, OurOwnSettingsRejectMalformedLinesWithFileAndLine) {
  struct Case { const char* text; const char* expect; } cases[] = {
      {"[keys\ndecision = z\n", "c.ini:1: section header without ']'"},
      {"[keys]\n\ndecision z\n", "c.ini:3: expected key=value"},
  };
  for (const Case& c : cases) {
    try {
      IniFile::Parse(c.text, "c.ini");
      ADD_FAILURE() << c.text;
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

TEST(IniFile, GameFilesAreReadAsWindowsDid) {
  // Junk lines are passed over and a header ends at its ']', whatever follows.
  auto ini = IniFile::ParseLenient("junk line\n[VESKAN] trailing\nGameTitle=Quest\nno equals here\nFullPackageFlag=1\n");
  EXPECT_EQ(ini.Get("VESKAN", "GameTitle", "?"), "Quest");
  EXPECT_EQ(ini.Get("VESKAN", "FullPackageFlag", "?"), "1");
}

TEST(IniFile, SavesAtomicallyAndReadsBack) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "veskan-ini-test";
  std::filesystem::remove_all(dir);
  std::string path = (dir / "sub" / "config.ini").string();
  IniFile ini;
  ini.Set("paths", "package", "/srv/package");
  ini.Set("keys", "decision", "space, z");
  ini.SaveAtomically(path);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  IniFile back = IniFile::Load(path);
  EXPECT_EQ(back.Get("paths", "package", "?"), "/srv/package");
  EXPECT_EQ(back.Get("keys", "decision", "?"), "space, z");
  EXPECT_TRUE(IniFile::Load((dir / "absent.ini").string()).ToText().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace veskan::platform
