/*
 * Loads the skin pictures, falling back to built-in images, and draws interface parts out of them
 * at fixed source rectangles. Windows, cursors and text are written as palette indices into a
 * caller's Sheet through IndexView, so that sheet needs ApplyPalette before its colours match the
 * skin. Arrows, timers, icons, gauges and numbers go straight to a ScreenBoard from the loaded
 * sheets. Those sheets are shared by the drawing methods, so a temporary change to one, such as
 * its opacity, has to be undone before returning.
 */
#include "graphics/SystemGraphic.h"

#include <algorithm>
#include <cstdio>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphicBuiltin.h"
#include "graphics/SystemGraphicWindow.h"

namespace veskan {
namespace {

// The image of `name` in `folder`, or nothing (with the lookup's own warning when it is missing,
// and a warning of ours when it does not decode).
bool LoadResource(const ResourceLocator* locator, std::string_view name, std::string_view folder,
                  DecodedImage& bitmap) {
  if (!locator || name.empty()) return false;
  std::optional<std::string> path = locator->FindResourceFile(name, folder, kPictureExtensions);
  if (!path) return false;
  try {
    LoadImageFile(bitmap, *path);
    // The only successful exit. After a false result the bitmap may still hold a decoded picture
    // of another depth, so callers must replace or ignore it.
    if (bitmap.BitsPerPixel == 8 && !bitmap.Empty()) return true;
    Log::Lenient(*path, *path + ": not a 256-colour image; the built-in one is used");
    return false;
  } catch (const GameError& e) {
    Log::Lenient(*path, *path + ": " + e.what());
    return false;
  }
}

}  // namespace

// The view borrows the sheet's pixels: resizing or freeing the sheet leaves it dangling, so make a
// new one for each call. An empty sheet gives a null pointer.
IndexImage IndexView(Sheet& sheet) {
  return {sheet.Width() > 0 ? sheet.ScanLine(0) : nullptr, sheet.Width(), sheet.Height(), sheet.Width()};
}

SystemGraphic::SystemGraphic(platform::FontRasterizer* fonts, const ResourceLocator* locator,
                             const std::string& codePage)
    : locator_(locator), text_(fonts, BuiltinExFont(), codePage) {
  // Set once here, because neither SetSize, Clear nor loading touches Transparent or Opacity.
  for (Sheet* s : {&SystemSheet, &System2Sheet, &GaugeShadeSheet, &FrameSheet}) s->Transparent = true;
  GaugeShadeSheet.Opacity = 96;
  ExFontSheet.LoadFromBitmap(ExFontBitmap(BuiltinExFont()));
  // Empty names select the built-in system images and no frame, so the skin can be drawn with
  // before a named one is loaded.
  Load({}, {}, {});
}

SystemGraphic::~SystemGraphic() = default;

void SystemGraphic::Load(std::string_view systemName, std::string_view system2Name,
                         std::string_view frameName) {
  LoadSystemImage(systemName);
  LoadSystem2Image(system2Name);
  LoadFrameImage(frameName);
}

void SystemGraphic::LoadSystemImage(std::string_view name) {
  DecodedImage bitmap;
  builtinSystem_ = !LoadResource(locator_, name, kSystemFolder, bitmap);
  if (builtinSystem_) {
    // Why it is not available (missing, unreadable, not 256 colours) was said once already.
    bitmap = BuiltinSystemImage();
  }
  SystemSheet.SetSize(160, 80);
  // SetSize keeps the pixels when the size is unchanged, so without Clear a picture smaller than
  // 160x80 would leave parts of the previous skin around it.
  SystemSheet.Clear();
  SystemSheet.LoadFromBitmap(bitmap);
}

void SystemGraphic::LoadSystem2Image(std::string_view name) {
  DecodedImage bitmap;
  if (!LoadResource(locator_, name, kSystem2Folder, bitmap)) bitmap = BuiltinSystem2Image();
  System2Sheet.SetSize(80, 96);
  System2Sheet.Clear();
  System2Sheet.LoadFromBitmap(bitmap);
  GaugeShadeSheet.SetSize(80, 16);
  GaugeShadeSheet.Clear();
  // Takes rows 64..79, the same strip DrawGauge uses for kind 2, as rows 0..15 here. A sheet of
  // its own lets the shade be translucent while System2Sheet keeps its own opacity.
  GaugeShadeSheet.LoadFromBitmap(bitmap, 0, 64);
}

void SystemGraphic::LoadFrameImage(std::string_view name) {
  DecodedImage bitmap;
  if (name.empty() || !LoadResource(locator_, name, kFrameFolder, bitmap)) {
    // Frames have no built-in substitute; the old one is dropped so that it can't outlive a failed
    // load.
    FrameSheet.FreeImage();
    return;
  }
  FrameSheet.SetSize(320, 240);
  FrameSheet.Clear();
  FrameSheet.LoadFromBitmap(bitmap);
}

void SystemGraphic::SetFont(bool useMincho) {
  UseMincho = useMincho;
  text_.SetFace(useMincho ? platform::FontFace::Mincho : platform::FontFace::Gothic);
}

uint32_t SystemGraphic::BackgroundColor() const {
  // Reads the palette rather than ColorTable, so tone, flash and brightness don't affect the
  // result. Red 16, green 32, blue 64 gives 0x102040. Pixel does no bounds check and relies on the
  // 160x80 size set at loading.
  const PaletteEntry& e = SystemSheet.Palette[SystemSheet.Pixel(0, 32)];
  return (static_cast<uint32_t>(e.Red) << 16) | (static_cast<uint32_t>(e.Green) << 8) | e.Blue;
}

IndexImage SystemGraphic::SkinView() { return IndexView(SystemSheet); }

// The table is rebuilt with the target sheet's own tone, flash and brightness; only the palette
// comes from the skin.
void SystemGraphic::ApplyPalette(Sheet& sheet) const {
  sheet.Palette = SystemSheet.Palette;
  sheet.UpdateColorTable();
}

void SystemGraphic::DrawWindow(Sheet& sheet, int x, int y, int width, int height) {
  DrawWindowBackground(sheet, x, y, width, height);
  DrawWindowFrame(sheet, x, y, width, height);
}

void SystemGraphic::DrawWindowBackground(Sheet& sheet, int x, int y, int width, int height) {
  DrawSkinBackground(IndexView(sheet), x, y, width, height, SkinView(), BackgroundTiled);
}

void SystemGraphic::DrawWindowFrame(Sheet& sheet, int x, int y, int width, int height) {
  DrawSkinFrame(IndexView(sheet), x, y, width, height, SkinView());
}

void SystemGraphic::DrawCursor(Sheet& sheet, const Rect& rect, int frame) {
  DrawSkinCursor(IndexView(sheet), rect.Left, rect.Top, rect.Width(), rect.Height(), frame, SkinView());
}

int SystemGraphic::DrawText(Sheet& sheet, int x, int y, std::string_view text, int color) {
  return text_.DrawText(IndexView(sheet), x, y, text, color, SkinView());
}

void SystemGraphic::DrawUpArrow(ScreenBoard& board, int x, int y) {
  board.Draw(x, y, RectXYWH(40, 8, 16, 8), SystemSheet);
}

void SystemGraphic::DrawDownArrow(ScreenBoard& board, int x, int y) {
  board.Draw(x, y, RectXYWH(40, 16, 16, 8), SystemSheet);
}

void SystemGraphic::DrawTimer(ScreenBoard& board, int x, int y, int32_t frames) {
  frames = std::max(frames, 0);
  char text[24];
  // Counts 60 frames to a second: 5430 frames print as 01:30. From 100 minutes on the text grows
  // by a digit and the colon moves right with it.
  std::snprintf(text, sizeof text, "%.2d:%.2d", frames / 3600, (frames / 60) % 60);
  for (int i = 0; text[i]; ++i) {
    if (text[i] == ':') {
      // The colon shows only in the second half of each second; its 8 pixels stay reserved, so the
      // digits don't jump.
      if (frames % 60 >= 30) board.Draw(x + 8 * i, y, RectXYWH(112, 32, 8, 16), SystemSheet);
    } else {
      board.Draw(x + 8 * i, y, RectXYWH(32 + 8 * (text[i] - '0'), 32, 8, 16), SystemSheet);
    }
  }
}

void SystemGraphic::DrawIcon(ScreenBoard& board, int x, int y, int column, int row) {
  if (column < 0 || column > 3 || row < 0 || row > 3) return;
  board.Draw(x, y, RectXYWH(128 + 8 * column, 8 * row, 8, 8), SystemSheet);
}

void SystemGraphic::DrawVehicleShadow(ScreenBoard& board, int x, int y, int strength) {
  // Strength is in quarter steps of opacity: 400 gives 100, and 1020 or more is fully opaque.
  SystemSheet.Opacity = std::clamp(strength / 4, 0, 255);
  board.Draw(x, y, RectXYWH(128, 32, 16, 16), SystemSheet);
  board.Draw(x + 16, y, RectXYWH(144, 32, 16, 16), SystemSheet);
  // Arrows, timer and icons draw from this same sheet and would turn translucent if this were not
  // restored.
  SystemSheet.Opacity = 255;
}

// x is where the fill begins, not the left edge: the caps lie at x - 16 and x + 25, so the whole
// gauge is 57 pixels wide. A fill of 10 stretches the tile at column 48 to 10 pixels, while a full
// 25 switches to the tile at column 64.
void SystemGraphic::DrawGaugeRow(ScreenBoard& board, Sheet& sheet, int rowY, int x, int y, int fill) {
  // Fill is 0..25; a value above the gauge's maximum still fills only the gauge.
  fill = std::clamp(fill, 0, 25);
  board.Draw(x - 16, y, RectXYWH(0, rowY, 16, 16), sheet);
  board.StretchDraw(RectXYWH(x, y, 25, 16), sheet, RectXYWH(16, rowY, 16, 16));
  board.Draw(x + 25, y, RectXYWH(32, rowY, 16, 16), sheet);
  if (fill > 0)
    board.StretchDraw(RectXYWH(x, y, fill, 16), sheet, RectXYWH(fill < 25 ? 48 : 64, rowY, 16, 16));
}

void SystemGraphic::DrawGauge(ScreenBoard& board, int x, int y, int kind, int fill) {
  if (kind < 0 || kind > 2) return;
  // Kinds 0, 1 and 2 use the strips at rows 32, 48 and 64.
  DrawGaugeRow(board, System2Sheet, 16 * (kind + 2), x, y, fill);
}

void SystemGraphic::DrawGaugeShade(ScreenBoard& board, int x, int y, int fill) {
  DrawGaugeRow(board, GaugeShadeSheet, 0, x, y, fill);
}

void SystemGraphic::DrawBattleCursor(ScreenBoard& board, int x, int y, int counter, int row) {
  // Each step lasts 20 counts and the frames run 0, 1, 2, 1: counter 50 gives step 2, counter 70
  // gives step 3 and frame 1 again. Adding 4 before the second modulo keeps negative counters in
  // range, so -20 gives step 3.
  const int step = ((counter / 20) % 4 + 4) % 4;
  const int frame = step == 0 ? 0 : step == 2 ? 2 : 1;
  board.Draw(x, y, RectXYWH(16 * frame, row, 16, 16), System2Sheet);
}

void SystemGraphic::DrawBattleCursorA(ScreenBoard& board, int x, int y, int counter) {
  DrawBattleCursor(board, x, y, counter, 0);
}

void SystemGraphic::DrawBattleCursorB(ScreenBoard& board, int x, int y, int counter) {
  DrawBattleCursor(board, x, y, counter, 16);
}

void SystemGraphic::DrawNumber(ScreenBoard& board, int x, int y, int32_t value) {
  char text[16];
  // Zero prints as one digit. For -45 the 4 lands at x + 8 and the 5 at x + 16.
  std::snprintf(text, sizeof text, "%.1d", value);
  // The digit set has no minus sign: its place stays empty.
  for (int i = 0; text[i]; ++i)
    if (text[i] >= '0' && text[i] <= '9')
      board.Draw(x + 8 * i, y, RectXYWH(8 * (text[i] - '0'), 80, 8, 16), System2Sheet);
}

void SystemGraphic::DrawScreenFrame(ScreenBoard& board) {
  if (HasScreenFrame()) board.Draw(0, 0, FrameSheet.GetBounds(), FrameSheet);
}

}  // namespace veskan
