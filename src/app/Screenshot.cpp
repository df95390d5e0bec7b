/*
 * Writes a board to a PNG file and works out which folder screenshots belong in. ScreenshotFolder
 * reads the environment and the user-dirs.dirs file, then hands the file's text to
 * PicturesFolderFromUserDirs, which works on its arguments alone. Folders are only put together as
 * text here; none is created.
 */
#include "app/Screenshot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "graphics/PngWriter.h"

namespace veskan {

void SaveScreenshot(const ScreenBoard& board, const std::string& path) { WriteBoardPngFile(path, board); }

std::string PicturesFolderFromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string line, found;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string kKey = "XDG_PICTURES_DIR=";
    if (line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(start + kKey.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home "/home/u", "$HOME/Shots" becomes "/home/u/Shots"; 5 is the length of "$HOME".
    // Without a home the line is skipped and an earlier result stands.
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    }
    if (value.empty() || value[0] != '/') continue;
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    // Both sides lose their trailing slashes, so "$HOME/" still counts as the home folder itself.
    // A lone "/" keeps its slash.
    std::string homeTrimmed = home;
    while (homeTrimmed.size() > 1 && homeTrimmed.back() == '/') homeTrimmed.pop_back();
    found = value == homeTrimmed ? std::string() : value;  // the last line counts, as in a shell
  }
  return found;
}

std::string ScreenshotFolder() {
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return std::string(pictures) + "/veskan";
  const char* home = std::getenv("HOME");
  const std::string homeDir = home ? home : "";
  std::string configDir;
  // A variable set to the empty string counts as unset, here and for the other XDG folders.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) configDir = config;
  else if (!homeDir.empty()) configDir = homeDir + "/.config";
  if (!configDir.empty()) {
    std::ifstream in(configDir + "/user-dirs.dirs");
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      std::string pictures = PicturesFolderFromUserDirs(text.str(), homeDir);
      if (!pictures.empty()) return pictures + "/veskan";
    }
  }
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/veskan/screenshots";
  if (!homeDir.empty()) return homeDir + "/.local/share/veskan/screenshots";
  return "screenshots";
}

}  // namespace veskan
