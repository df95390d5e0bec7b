#pragma once
// The game's system graphic: the window skin (background, frame, cursor, arrows, icons, text
// colours and shadow, timer digits), the battle gauges, cursors and digits of the second image,
// the optional screen frame, and the text drawn with them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/Sheet.h"
#include "graphics/TextLayout.h"

namespace veskan {

class ScreenBoard;
class ResourceLocator;
namespace platform {
class FontRasterizer;
}

class SystemGraphic {
 public:
  // `fonts` and `locator` are borrowed and may be null (tests; a game without resources): the
  // built-in skin is used and no text glyphs are drawn without fonts.
  SystemGraphic(platform::FontRasterizer* fonts, const ResourceLocator* locator,
                const std::string& codePage = "CP932");
  ~SystemGraphic();

  // Loads the three images by their raw names. A System or System2 image that cannot be found
  // or read is replaced by the built-in one, with a warning (an error under --strict); a missing
  // frame image leaves no frame.
  void Load(std::string_view systemName, std::string_view system2Name, std::string_view frameName);
  void SetFont(bool useMincho);
  void SetCodePage(const std::string& codePage) { text_.SetCodePage(codePage); }
  bool UsingBuiltinSkin() const { return builtinSystem_; }

  // The menu background colour, 0xRRGGBB.
  uint32_t BackgroundColor() const;
  // Width in pixels of game text as DrawText lays it out.
  int TextWidth(std::string_view text) { return text_.TextWidth(text); }

  // Into a sheet.
  void DrawWindow(Sheet& sheet, int x, int y, int width, int height);
  void DrawWindowBackground(Sheet& sheet, int x, int y, int width, int height);
  void DrawWindowFrame(Sheet& sheet, int x, int y, int width, int height);
  void DrawCursor(Sheet& sheet, const Rect& rect, int frame);
  // Returns the pen's x after the text.
  int DrawText(Sheet& sheet, int x, int y, std::string_view text, int color);
  // Gives a window sheet the skin's palette (the indices it copies are the skin's).
  void ApplyPalette(Sheet& sheet) const;

  // Onto a board.
  void DrawUpArrow(ScreenBoard& board, int x, int y);
  void DrawDownArrow(ScreenBoard& board, int x, int y);
  void DrawTimer(ScreenBoard& board, int x, int y, int32_t frames);
  void DrawIcon(ScreenBoard& board, int x, int y, int column, int row);
  void DrawVehicleShadow(ScreenBoard& board, int x, int y, int strength);
  void DrawGauge(ScreenBoard& board, int x, int y, int kind, int fill);
  void DrawGaugeShade(ScreenBoard& board, int x, int y, int fill);
  void DrawBattleCursorA(ScreenBoard& board, int x, int y, int counter);
  void DrawBattleCursorB(ScreenBoard& board, int x, int y, int counter);
  void DrawNumber(ScreenBoard& board, int x, int y, int32_t value);
  void DrawScreenFrame(ScreenBoard& board);
  bool HasScreenFrame() const { return FrameSheet.Width() > 0; }

  Sheet SystemSheet{160, 80};
  Sheet ExFontSheet{156, 48};
  bool BackgroundTiled = false;
  bool UseMincho = false;
  Sheet System2Sheet{80, 96};
  Sheet GaugeShadeSheet{80, 16};
  Sheet FrameSheet;

 private:
  IndexImage SkinView();
  void LoadSystemImage(std::string_view name);
  void LoadSystem2Image(std::string_view name);
  void LoadFrameImage(std::string_view name);
  void DrawBattleCursor(ScreenBoard& board, int x, int y, int counter, int row);
  void DrawGaugeRow(ScreenBoard& board, Sheet& sheet, int rowY, int x, int y, int fill);

  const ResourceLocator* locator_;
  TextRenderer text_;
  bool builtinSystem_ = true;
};

// An 8-bit view of a sheet's pixels.
IndexImage IndexView(Sheet& sheet);

}  // namespace veskan
