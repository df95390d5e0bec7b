/*
 * Checks reading, editing and writing of ini files. The strict parser serves the program's own
 * settings and reports bad lines, while the lenient one reads game files and skips them. A parsed
 * file keeps its text, so an edit followed by ToText changes just the lines concerned. Saving and
 * loading then carry that text to disk and back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Errors.h"
#include "platform/IniFile.h"

namespace veskan::platform {
namespace {

// The input also has a byte order mark, mixed line ends and blanks around a value, none of which
// may reach the keys or values.
TEST(IniFile, KeysAndSectionsIgnoreLetterCase) {
  auto ini = IniFile::Parse(
      "\xEF\xBB\xBF; comment\n[VESKAN]\r\nGameTitle = My Game \r\n# other\n[Keys]\nx=1\n", "a.ini");
  EXPECT_EQ(ini.Get("veskan", "gametitle", "?"), "My Game");
  EXPECT_EQ(ini.Get("KEYS", "X", "?"), "1");
  // Without a default, a missing key gives an empty result that tests as false.
  EXPECT_FALSE(ini.Get("keys", "y"));
}

TEST(IniFile, OurOwnSettingsRejectMalformedLinesWithFileAndLine) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"[keys\ndecision = z\n", "c.ini:1: section header without ']'"},
      {"[keys]\n\ndecision z\n", "c.ini:3: expected key=value"},
  };
  // Lines are counted from 1 and blank ones count too, so the bad line after a header and an empty
  // line is reported as 3. The name in the message is the one passed to Parse.
  for (const Case& c : cases) {
    try {
      IniFile::Parse(c.text, "c.ini");
      ADD_FAILURE() << c.text;
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

// A semicolon or hash starts a comment at the beginning of the value or after a blank or tab.
// Anywhere else it belongs to the value, as in /srv/a;b.
TEST(IniFile, ACommentAfterAValueIsNotPartOfIt) {
  struct Case {
    const char* line;
    const char* value;
  } cases[] = {
      {"zoom = 2   ; the window's zoom", "2"},
      {"zoom = 2\t# tab before", "2"},
      {"zoom =; nothing", ""},
      {"zoom = ;nothing", ""},
      {"package = /srv/a;b", "/srv/a;b"},  // no blank before it: part of the path
      {"package = /srv/#1", "/srv/#1"},
      {"decision = space, z  ", "space, z"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("[s]\n") + c.line + "\n";
    // The key is the text up to the first blank, which each case line has before its equals sign.
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find(' '));
    EXPECT_EQ(IniFile::Parse(text, "c.ini").Get("s", key, "?"), c.value) << c.line;
  }
  // Game files were read by Windows, which knew no such comments.
  EXPECT_EQ(IniFile::ParseLenient("[VESKAN]\nGameTitle=Quest ; Two\n").Get("VESKAN", "GameTitle", "?"),
            "Quest ; Two");
}

TEST(IniFile, WritingBackKeepsTheUsersLinesAndChangesOnlyValues) {
  const std::string original =
      "; my settings\n"
      "[video]\n"
      "zoom = 2   ; the window's zoom\n"
      "\n"
      "# audio next\n"
      "[Audio]\n"
      "  music_volume=80\n"
      "\n"
      "[keys]\n"
      "decision = z\n";
  struct Case {
    const char* about;
    void (*edit)(IniFile&);
    // Null means the text must come back exactly as it went in.
    const char* expect;
  } cases[] = {
      {"nothing changed", [](IniFile&) {}, nullptr},
      {"same value again", [](IniFile& i) { i.Set("VIDEO", "Zoom", "2"); }, nullptr},
      {"a value changed keeps its comment and spacing", [](IniFile& i) { i.Set("video", "zoom", "3"); },
       "; my settings\n[video]\nzoom = 3   ; the window's zoom\n\n# audio next\n[Audio]\n  "
       "music_volume=80\n\n"
       "[keys]\ndecision = z\n"},
      {"a new key goes after its section's last key",
       [](IniFile& i) { i.Set("audio", "sound_volume", "50"); },
       "; my settings\n[video]\nzoom = 2   ; the window's zoom\n\n# audio next\n[Audio]\n  music_volume=80\n"
       "sound_volume = 50\n\n[keys]\ndecision = z\n"},
      {"a new section goes at the end", [](IniFile& i) { i.Set("text", "font", "gothic"); },
       "; my settings\n[video]\nzoom = 2   ; the window's zoom\n\n# audio next\n[Audio]\n  "
       "music_volume=80\n\n"
       "[keys]\ndecision = z\n\n[text]\nfont = gothic\n"},
      {"a removed key takes its empty section along", [](IniFile& i) { i.Remove("keys", "decision"); },
       "; my settings\n[video]\nzoom = 2   ; the window's zoom\n\n# audio next\n[Audio]\n  "
       "music_volume=80\n\n"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so edits do not add up.
    IniFile ini = IniFile::Parse(original, "c.ini");
    c.edit(ini);
    EXPECT_EQ(ini.ToText(), c.expect ? c.expect : original) << c.about;
  }
}

TEST(IniFile, WritingBackKeepsWindowsLineEndsAndAMissingLastLineEnd) {
  IniFile crlf = IniFile::Parse("\xEF\xBB\xBF[video]\r\nzoom = 2\r\n", "c.ini");
  crlf.Set("video", "zoom", "4");
  // The key is new, and its line takes over the line end used in the file. The byte order mark
  // stays in front.
  crlf.Set("video", "vsync", "false");
  EXPECT_EQ(crlf.ToText(), "\xEF\xBB\xBF[video]\r\nzoom = 4\r\nvsync = false\r\n");
  IniFile open = IniFile::Parse("[video]\nzoom = 2", "c.ini");
  open.Set("video", "zoom", "1");
  // The last line had no line end, and changing its value must not add one.
  EXPECT_EQ(open.ToText(), "[video]\nzoom = 1");
}

TEST(IniFile, GameFilesAreReadAsWindowsDid) {
  // Junk lines are passed over and a header ends at its ']', whatever follows.
  auto ini = IniFile::ParseLenient(
      "junk line\n[VESKAN] trailing\nGameTitle=Quest\nno equals here\nFullPackageFlag=1\n");
  EXPECT_EQ(ini.Get("VESKAN", "GameTitle", "?"), "Quest");
  EXPECT_EQ(ini.Get("VESKAN", "FullPackageFlag", "?"), "1");
}

TEST(IniFile, SavesAtomicallyAndReadsBack) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "veskan-ini-test";
  // Clears what an earlier run left behind. The missing sub directory then has to be created by
  // the save itself.
  std::filesystem::remove_all(dir);
  std::string path = (dir / "sub" / "config.ini").string();
  IniFile ini;
  ini.Set("paths", "package", "/srv/package");
  ini.Set("keys", "decision", "space, z");
  ini.SaveAtomically(path);
  // The text goes through a neighbouring .tmp file, which must be gone once the save is done.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  IniFile back = IniFile::Load(path);
  EXPECT_EQ(back.Get("paths", "package", "?"), "/srv/package");
  EXPECT_EQ(back.Get("keys", "decision", "?"), "space, z");
  // A file that does not exist loads as an empty one instead of failing, so a first start needs no
  // config file.
  EXPECT_TRUE(IniFile::Load((dir / "absent.ini").string()).ToText().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace veskan::platform
