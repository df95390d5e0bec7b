/*
 * Checks where screenshots are saved, first the parsing of user-dirs text alone and then the whole
 * choice of folder. The second test sets up a temporary home and takes the sources away one by
 * one, so each answer comes from the next in line. It changes the environment of the whole process
 * and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Screenshot.h"

namespace veskan {
namespace {

// The home folder is passed in, so these cases need no environment or files. They also settle that
// a later entry wins over an earlier one, that a trailing slash and a carriage return are dropped,
// and that a relative path counts as none.
TEST(ScreenshotFolder, PicturesFolderIsReadFromUserDirs) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"XDG_PICTURES_DIR=\"/data/photos/\"\r\n", "/data/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/u/B"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder itself: not set
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesFolderFromUserDirs(c.text, "/home/u"), c.want) << c.text;
}

TEST(ScreenshotFolder, EnvironmentFirstThenUserDirsThenDataFolder) {
  namespace fs = std::filesystem;
  const fs::path home = fs::temp_directory_path() / ("veskan-home-" + std::to_string(::getpid()));
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  // Values are copied because a later setenv may invalidate what getenv returned. An empty
  // optional marks a variable that was unset, which differs from one set to nothing.
  const char* saved[] = {"HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
  std::vector<std::optional<std::string>> old;
  for (const char* name : saved) {
    const char* v = std::getenv(name);
    old.push_back(v ? std::optional<std::string>(v) : std::nullopt);
  }
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("XDG_PICTURES_DIR", "/shots", 1);
  EXPECT_EQ(ScreenshotFolder(), "/shots/veskan");
  ::unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(ScreenshotFolder(), (home / "Pictures" / "veskan").string());
  fs::remove(home / ".config" / "user-dirs.dirs");
  EXPECT_EQ(ScreenshotFolder(), (home / ".local/share/veskan/screenshots").string());
  for (size_t i = 0; i < old.size(); ++i) {
    if (old[i]) ::setenv(saved[i], old[i]->c_str(), 1);
    else ::unsetenv(saved[i]);
  }
  fs::remove_all(home);
}

}  // namespace
}  // namespace veskan
