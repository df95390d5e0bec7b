/*
 * Writes a board as a PNG and picks the screenshot folder from the environment.
 */
#include "shell/Screenshot.h"

#include <cstdlib>

#include "graphics/PngWriter.h"

namespace veskan {

void SaveScreenshot(const TVireonBoard& board, const std::string& path) { WriteBoardPngFile(path, board); }

std::string ScreenshotFolder() {
  // A variable set to an empty string counts as unset; with none usable, the folder is relative to
  // the working directory.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return std::string(pictures) + "/veskan";
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/veskan/screenshots";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/veskan/screenshots";
  return "screenshots";
}

}  // namespace veskan
