#pragma once
// The game's system graphic: the window skin (background, frame, cursor, arrows, icons, text
// colours and shadow, timer digits), the battle gauges, cursors and digits of the second image,
// the optional screen frame, and the text drawn with them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/TextLayout.h"
#include "graphics/VireonSheet.h"

namespace veskan {

class TVireonBoard;
class TResourceLocator;
namespace platform {
class FontRasterizer;
}

class TLcfSystemGraphic {
 public:
  // `fonts` and `locator` are borrowed and may be null (tests; a game without resources): the
  // built-in skin is used and no text glyphs are drawn without fonts.
  TLcfSystemGraphic(platform::FontRasterizer* fonts, const TResourceLocator* locator,
                    const std::string& codePage = "CP932");
  ~TLcfSystemGraphic();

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
  void DrawWindow(TVireonSheet& sheet, int x, int y, int width, int height);
  void DrawWindowBackground(TVireonSheet& sheet, int x, int y, int width, int height);
  void DrawWindowFrame(TVireonSheet& sheet, int x, int y, int width, int height);
  void DrawCursor(TVireonSheet& sheet, const TRect& rect, int frame);
  // Returns the pen's x after the text.
  int DrawText(TVireonSheet& sheet, int x, int y, std::string_view text, int color);
  // Gives a window sheet the skin's palette (the indices it copies are the skin's).
  void ApplyPalette(TVireonSheet& sheet) const;

  // Onto a board.
  void DrawUpArrow(TVireonBoard& board, int x, int y);
  void DrawDownArrow(TVireonBoard& board, int x, int y);
  void DrawTimer(TVireonBoard& board, int x, int y, int32_t frames);
  void DrawIcon(TVireonBoard& board, int x, int y, int column, int row);
  void DrawVehicleShadow(TVireonBoard& board, int x, int y, int strength);
  void DrawGauge(TVireonBoard& board, int x, int y, int kind, int fill);
  void DrawGaugeShade(TVireonBoard& board, int x, int y, int fill);
  void DrawBattleCursorA(TVireonBoard& board, int x, int y, int counter);
  void DrawBattleCursorB(TVireonBoard& board, int x, int y, int counter);
  void DrawNumber(TVireonBoard& board, int x, int y, int32_t value);
  void DrawScreenFrame(TVireonBoard& board);
  bool HasScreenFrame() const { return FrameSheet.Width() > 0; }

  TVireonSheet SystemSheet{160, 80};
  TVireonSheet ExFontSheet{156, 48};
  bool BackgroundTiled = false;
  bool UseMincho = false;
  TVireonSheet System2Sheet{80, 96};
  TVireonSheet GaugeShadeSheet{80, 16};
  TVireonSheet FrameSheet;

 private:
  TIndexImage SkinView();
  void LoadSystemImage(std::string_view name);
  void LoadSystem2Image(std::string_view name);
  void LoadFrameImage(std::string_view name);
  void DrawBattleCursor(TVireonBoard& board, int x, int y, int counter, int row);
  void DrawGaugeRow(TVireonBoard& board, TVireonSheet& sheet, int rowY, int x, int y, int fill);

  const TResourceLocator* locator_;
  TTextRenderer text_;
  bool builtinSystem_ = true;
};

// An 8-bit view of a sheet's pixels.
TIndexImage IndexView(TVireonSheet& sheet);

}  // namespace veskan
