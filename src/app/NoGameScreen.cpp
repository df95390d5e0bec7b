#include "app/NoGameScreen.h"

#include <filesystem>
#include <system_error>

#include "app/GameFolder.h"
#include "base/Errors.h"
#include "base/TextCodec.h"
#include "graphics/Display.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "platform/FontRasterizer.h"
#include "platform/Platform.h"

namespace veskan {
namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kTextX = 12;
constexpr int kFirstRowY = 10;
constexpr int kRowHeight = 16;
// Half-width characters of 6 pixels that fit between the window's margins.
constexpr size_t kLineChars = (kScreenWidth - 2 * kTextX) / 6;

// Counts UTF-8 characters, not bytes: the screen draws one 6-pixel cell for each.
size_t CharCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// A long path keeps its end, where the folder's own name is.
std::string FitPath(const std::string& path, size_t width) {
  if (CharCount(path) <= width) return path;
  size_t keep = width - 3, from = path.size();
  for (size_t n = 0; from > 0 && n < keep;)
    if ((static_cast<unsigned char>(path[--from]) & 0xC0) != 0x80) ++n;
  return "..." + path.substr(from);
}

}  // namespace

std::vector<std::string> NoGameScreenLines(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec) || IsGameFolder(dir)) return {};
  return {
      "This folder holds no game:",
      "  " + FitPath(dir, kLineChars - 2),
      "",
      "A game folder holds the game's data files:",
      "VESKAN.ldb (the database), VESKAN.lmt (the map",
      "tree) and MapNNNN.lmu (the maps), beside its",
      "folders of pictures, music and sounds.",
      "",
      "Put a game's folder anywhere and play it with",
      "  veskan GAME_DIR    or    veskan --game DIR",
      "or start veskan inside the game's folder.",
      "Started without a folder, veskan plays its demo.",
      "",
      "Press Enter, Space or Esc, or close the window.",
  };
}

void DrawNoGameScreen(ScreenBoard& board, const std::vector<std::string>& lines, platform::FontRasterizer* fonts) {
  // A single-byte code page: ASCII as written (no yen sign for the backslash of a path).
  SystemGraphic skin(fonts, nullptr, "CP1252");
  const TextCodec codec("CP1252");
  Sheet sheet(kScreenWidth, kScreenHeight);
  skin.ApplyPalette(sheet);
  sheet.FillArea(sheet.GetBounds(), 0);
  skin.DrawWindow(sheet, 0, 0, kScreenWidth, kScreenHeight);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string raw;
    codec.FromUtf8(lines[i], raw);  // a character the page lacks shows as '?'
    skin.DrawText(sheet, kTextX, kFirstRowY + static_cast<int>(i) * kRowHeight, raw, i == 0 ? 2 : 0);
  }
  board.SetSize(kScreenWidth, kScreenHeight);
  board.Clear();
  board.Brightness = 100;
  board.Draw(0, 0, sheet.GetBounds(), sheet);
}

void RunNoGameScreen(platform::Platform& platform, const std::vector<std::string>& lines) {
  MultiInput input;  // the default keys: the ones the screen names
  Display display(platform, input);
  display.SetFrameRate(60);
  display.SetScreenMode(ScreenMode::smWindow);
  std::unique_ptr<platform::FontRasterizer> fonts = platform::FontRasterizer::Create();
  DrawNoGameScreen(display.ScreenBoard, lines, fonts.get());
  platform.video->SetTitle("veskan: no game");
  try {
    for (;;) {
      display.Present();
      display.WaitFrame();
      input.Poll();
      if (input.IsPressed(liDecision) || input.IsPressed(liCancel)) return;
    }
  } catch (const DisplayAbort&) {
    // The window's close button.
  }
}

}  // namespace veskan
