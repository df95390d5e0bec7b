#pragma once
// Saving the screen board as a PNG (screenshots, --screenshot-at).
#include <string>

namespace veskan {
class TVireonBoard;
// Throws EVeskanError naming the file when it cannot be written.
void SaveScreenshot(const TVireonBoard& board, const std::string& path);
// The folder the screenshot key saves into: $XDG_PICTURES_DIR/veskan, else the XDG data folder.
std::string ScreenshotFolder();
}  // namespace veskan
