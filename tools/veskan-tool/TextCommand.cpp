// veskan-tool text -o OUT.png [--game DIR] [--skin NAME] [--mincho] [--encoding CP] LINE...:
// draws lines of text in a window with the game's window skin (or the built-in one) and the
// window font, as the player shows them: a quick look at fonts and skins on this machine.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "base/Errors.h"
#include "base/TextCodec.h"
#include "data/ResourceLocator.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "platform/FontRasterizer.h"

namespace veskan::tool {
namespace {

// Draws the given lines in a message window centred on a 320 x 240 board and saves it as a PNG.
// Each line is converted from UTF-8 to the game's code page, measured, and then drawn by the
// SystemGraphic from those bytes. All lines are converted before the window is made, because the
// widest sets its width and their number its height. A line the code page cannot hold ends the run
// with exit code 1 before a picture is written.
int RunText(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  const std::string out = TakeOption(args, "-o");
  const std::string game = TakeOption(args, "--game");
  const std::string skinName = TakeOption(args, "--skin");
  const std::string encoding = TakeOption(args, "--encoding");
  const bool mincho = TakeFlag(args, "--mincho");
  RejectUnknownOptions(args);
  if (out.empty() || args.empty() || args.size() > 13)
    throw UsageError(
        "usage: veskan-tool text -o OUT.png [--game DIR] [--skin NAME] [--mincho] [--encoding CP] LINE... "
        "(1 to 13 lines)");
  const std::string codePage = encoding.empty() ? "CP932" : NormalizeCodePageName(encoding);
  // Stays null without --game. This and the fonts are passed to the skin as plain pointers, so
  // they are declared before it and destroyed after it.
  std::unique_ptr<ResourceLocator> locator;
  if (!game.empty()) locator = std::make_unique<ResourceLocator>(game, std::filesystem::path{}, codePage);
  std::unique_ptr<platform::FontRasterizer> fonts = platform::FontRasterizer::Create();
  SystemGraphic skin(fonts.get(), locator.get(), codePage);
  if (!skinName.empty()) {
    TextCodec codec(codePage);
    std::string raw;
    // A skin name the code page cannot hold is tried in its typed bytes, whereas a text line with
    // the same problem is an error.
    if (!codec.FromUtf8(skinName, raw)) raw = skinName;
    skin.Load(raw, {}, {});
  }
  skin.SetFont(mincho);

  // Lines are typed in UTF-8 and shown as the game's bytes would be.
  TextCodec codec(codePage);
  std::vector<std::string> lines;
  int widest = 0;
  for (const std::string& line : args) {
    std::string raw;
    if (!codec.FromUtf8(line, raw)) {
      std::fprintf(stderr, "veskan-tool text: \"%s\" has characters %s cannot hold\n", line.c_str(),
                   codePage.c_str());
      return 1;
    }
    widest = std::max(widest, skin.TextWidth(raw));
    lines.push_back(raw);
  }
  // Text starts 8 pixels in, and the other 14 are room on the right: a widest line of 100 gives a
  // window of 122. The upper limit is the board's width, so 300 gives 320 instead of 322.
  const int width = std::clamp(widest + 22, 32, 320);
  // Sixteen pixels a line plus 8 above and below; the 13 lines allowed make 224, which still fits
  // the board's 240.
  const int height = 16 * static_cast<int>(lines.size()) + 16;
  Sheet window(width, height);
  window.Transparent = true;
  skin.ApplyPalette(window);
  skin.DrawWindow(window, 0, 0, width, height);
  for (size_t i = 0; i < lines.size(); ++i)
    skin.DrawText(window, 8, 8 + 16 * static_cast<int>(i), lines[i], 0);
  ScreenBoard board(320, 240);
  board.FillRect({0, 0, 320, 240}, skin.BackgroundColor());
  // Centres the window: one of 122 x 48 lands at 99, 96.
  board.Draw((320 - width) / 2, (240 - height) / 2, window.GetBounds(), window);
  WriteBoardPngFile(out, board);
  // The skin itself is asked which one it uses, as the options alone do not tell.
  std::printf("%zu line(s) in the %s face, %s skin -> %s\n", lines.size(), mincho ? "mincho" : "gothic",
              skin.UsingBuiltinSkin() ? "built-in" : "game's", out.c_str());
  return 0;
}

constexpr const char* kTextHelp = R"(Draws 1 to 13 lines of text in a window as the player shows them, with a
game's window skin (or the built-in one) and the fonts found on this
machine: a quick look at how a game's text will read. Lines are typed in
UTF-8 and shown as the game's bytes in its code page would be; a character
the code page cannot hold is an error.

options:
  -o OUT.png       the picture to write (required)
  --game DIR       the game whose System folder holds the skin
  --skin NAME      the window skin's name in that folder (default: the
                   built-in skin)
  --mincho         the mincho face instead of gothic
  --encoding CP    the game's code page (default CP932)

example:
  veskan-tool text -o hello.png --game ~/games/Lantern --skin Blue "Hello there!"
)";

const ToolCommand kText{"text",
                        "-o OUT.png [--game DIR] [--skin NAME] [--mincho] [--encoding CP] LINE...   "
                        "draw 1 to 13 lines of text in a window as the player does",
                        RunText, kTextHelp};

}  // namespace
}  // namespace veskan::tool
