#pragma once
// What a player started on a folder without a game sees in its window: what a game folder is,
// where to put one and how to play it, instead of a bare exit status.
#include <string>
#include <vector>

namespace veskan {

class ScreenBoard;
namespace platform {
struct Platform;
class FontRasterizer;
}  // namespace platform

// The screen's lines (UTF-8) for `dir`: empty when the screen is not for it, that is when `dir`
// is a game folder or is no folder at all (a wrong path is said by the error line alone).
std::vector<std::string> NoGameScreenLines(const std::string& dir);
// Draws the lines in our built-in window skin over the whole board; no glyphs without `fonts`.
void DrawNoGameScreen(ScreenBoard& board, const std::vector<std::string>& lines, platform::FontRasterizer* fonts);
// Shows the screen until a decision or cancel key (default keys) or the window's close button.
void RunNoGameScreen(platform::Platform& platform, const std::vector<std::string>& lines);

}  // namespace veskan
