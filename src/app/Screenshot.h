#pragma once
// Saving the screen board as a PNG (screenshots, --screenshot-at).
#include <string>

namespace veskan {
class ScreenBoard;
// Throws GameError naming the file when it cannot be written.
void SaveScreenshot(const ScreenBoard& board, const std::string& path);
// The folder the screenshot key saves into: the pictures folder ($XDG_PICTURES_DIR, else the one
// user-dirs.dirs in the config folder names) with /veskan, else the XDG data folder.
std::string ScreenshotFolder();
// XDG_PICTURES_DIR from the text of a user-dirs.dirs file: "$HOME/..." or an absolute path.
// Empty when the file does not set it, or sets it to the home folder itself (which means unset).
std::string PicturesFolderFromUserDirs(const std::string& text, const std::string& home);
}  // namespace veskan
