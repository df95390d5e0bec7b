#include "graphics/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "base/Errors.h"
#include "graphics/BlitClip.h"

namespace veskan {
namespace {

// The first quarter comes from std::sin; the rest is mirrored from it, so that the quarter
// turns are exact (cos 64 is 0, not 6e-17) and a quarter-turn rotation maps pixels exactly.
std::array<double, 256> MakeSinTable() {
  std::array<double, 256> t{};
  for (int i = 0; i <= 64; ++i) t[i] = std::sin(i * std::numbers::pi / 128.0);
  for (int i = 65; i < 128; ++i) t[i] = t[128 - i];
  for (int i = 128; i < 256; ++i) t[i] = -t[i - 128];
  return t;
}

std::array<double, 256> MakeCosTable(const std::array<double, 256>& sine) {
  std::array<double, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = sine[(i + 64) & 255];
  return t;
}

}  // namespace

const std::array<double, 256> Sin256 = MakeSinTable();
const std::array<double, 256> Cos256 = MakeCosTable(Sin256);

// --- colour control ---------------------------------------------------------------------

void ColorTone::SetTone(int red, int green, int blue, int saturation, bool update) {
  SetAll(red, green, blue, saturation, flashRed_, flashGreen_, flashBlue_, flashLevel_, update);
}

void ColorTone::SetFlash(int flashRed, int flashGreen, int flashBlue, int flashLevel, bool update) {
  SetAll(red_, green_, blue_, saturation_, flashRed, flashGreen, flashBlue, flashLevel, update);
}

void ColorTone::SetAll(int red, int green, int blue, int saturation, int flashRed, int flashGreen,
                       int flashBlue, int flashLevel, bool update) {
  if (red == red_ && green == green_ && blue == blue_ && saturation == saturation_ && flashRed == flashRed_ &&
      flashGreen == flashGreen_ && flashBlue == flashBlue_ && flashLevel == flashLevel_)
    return;
  red_ = red;
  green_ = green;
  blue_ = blue;
  saturation_ = saturation;
  flashRed_ = flashRed;
  flashGreen_ = flashGreen;
  flashBlue_ = flashBlue;
  flashLevel_ = flashLevel;
  if (update) sheet_->UpdateColorTable();
}

// --- sheet ------------------------------------------------------------------------------

Sheet::Sheet(Sheet&& other) noexcept
    : Palette(other.Palette),
      ColorTable(other.ColorTable),
      Transparent(other.Transparent),
      Opacity(other.Opacity),
      AutoSize(other.AutoSize),
      ObjectColor(other.ObjectColor),
      ScreenColor(other.ScreenColor),
      Brightness(other.Brightness),
      width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)) {
  ObjectColor.sheet_ = this;
  ScreenColor.sheet_ = this;
  other.FreeImage();
}

Sheet& Sheet::operator=(Sheet&& other) noexcept {
  if (this == &other) return *this;
  Palette = other.Palette;
  ColorTable = other.ColorTable;
  Transparent = other.Transparent;
  Opacity = other.Opacity;
  AutoSize = other.AutoSize;
  ObjectColor = other.ObjectColor;
  ScreenColor = other.ScreenColor;
  ObjectColor.sheet_ = this;
  ScreenColor.sheet_ = this;
  Brightness = other.Brightness;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  other.FreeImage();
  return *this;
}

void Sheet::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  // Release first so that a large resize never holds both buffers.
  std::vector<uint8_t>().swap(pixels_);
  width_ = height_ = 0;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  width_ = width;
  height_ = height;
}

void Sheet::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  Palette.fill(PaletteEntry{});
  ColorTable.fill(0);
}

void Sheet::FreeImage() {
  std::vector<uint8_t>().swap(pixels_);
  width_ = height_ = 0;
}

void Sheet::SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
  PaletteEntry& e = Palette[static_cast<size_t>(index & 255)];
  e.Red = red;
  e.Green = green;
  e.Blue = blue;
}

void Sheet::LoadFromBitmap(const DecodedImage& bitmap, int originX, int originY) {
  if (bitmap.BitsPerPixel != 8) throw GameError("Inavlid image format");
  // The common case, a whole image into a sheet of its size, is copied without first zeroing.
  const bool whole =
      bitmap.Width > 0 && bitmap.Height > 0 &&
      bitmap.Pixels.size() >= static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height);
  if (AutoSize && whole && originX == 0 && originY == 0) {
    LoadRowsFromBitmap(bitmap, 0, bitmap.Height);
    return;
  }
  if (AutoSize) SetSize(bitmap.Width, bitmap.Height);
  // A bitmap whose buffer is shorter than its size claims only has the rows it holds.
  int64_t bitmapRows = std::max(bitmap.Height, 0);
  if (bitmap.Width > 0)
    bitmapRows = std::min<int64_t>(bitmapRows, static_cast<int64_t>(bitmap.Pixels.size()) / bitmap.Width);
  CopySpan cx, cy;
  if (ClipCopyAxis(originX, 0, width_, std::max(bitmap.Width, 0), width_, cx) &&
      ClipCopyAxis(originY, 0, height_, bitmapRows, height_, cy)) {
    for (int k = 0; k < cy.Len; ++k)
      std::memcpy(ScanLine(cy.Dst + k) + cx.Dst, bitmap.Row(cy.Src + k) + cx.Src,
                  static_cast<size_t>(cx.Len));
  }
  Palette = bitmap.Palette;
  UpdateColorTable();
}

void Sheet::LoadRowsFromBitmap(const DecodedImage& bitmap, int firstRow, int endRow) {
  if (bitmap.BitsPerPixel != 8) throw GameError("Inavlid image format");
  const int width = std::max(bitmap.Width, 0), height = std::max(bitmap.Height, 0);
  // A bitmap whose buffer is shorter than its size claims only has the rows it holds.
  int64_t rows = height;
  if (width > 0) rows = std::min<int64_t>(rows, static_cast<int64_t>(bitmap.Pixels.size()) / width);
  const int64_t first = std::clamp<int64_t>(firstRow, 0, rows),
                end = std::clamp<int64_t>(endRow, first, rows);
  const size_t rowBytes = static_cast<size_t>(width);
  // Each pixel is written once: zeroing a fresh buffer only to copy over it costs a whole
  // second pass, which a save full of pictures pays a thousand times.
  std::vector<uint8_t>().swap(pixels_);
  pixels_.reserve(rowBytes * static_cast<size_t>(height));
  pixels_.insert(pixels_.end(), rowBytes * static_cast<size_t>(first), 0);
  const uint8_t* from = bitmap.Pixels.data() + rowBytes * static_cast<size_t>(first);
  pixels_.insert(pixels_.end(), from, from + rowBytes * static_cast<size_t>(end - first));
  pixels_.resize(rowBytes * static_cast<size_t>(height), 0);
  width_ = width;
  height_ = height;
  Palette = bitmap.Palette;
  UpdateColorTable();
}

void Sheet::MirrorHorizontal() {
  for (int y = 0; y < height_; ++y) std::reverse(ScanLine(y), ScanLine(y) + width_);
}

uint8_t Sheet::IndexOrZero(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return ScanLine(static_cast<int>(y))[x];
}

// The offsets [lo, hi) along one axis at which a rectangle starting at `start` with length
// `len` lies inside [0, limit).
static void InsideOffsets(int64_t start, int64_t len, int64_t limit, int64_t& lo, int64_t& hi) {
  lo = std::max<int64_t>(0, -start);
  hi = std::min(len, limit - start);
}

bool Sheet::SameArea(const Rect& a, const Rect& b) const {
  int64_t w = RectWidth(a), h = RectHeight(a);
  if (w != RectWidth(b) || h != RectHeight(b)) return false;
  // Offsets where both points lie outside compare 0 with 0, so only the offsets where one of
  // the two rectangles covers the sheet need a look; that bounds the work by the sheet's size.
  for (const Rect* r : {&a, &b}) {
    int64_t x0, x1, y0, y1;
    InsideOffsets(r->Left, w, width_, x0, x1);
    InsideOffsets(r->Top, h, height_, y0, y1);
    for (int64_t dy = y0; dy < y1; ++dy)
      for (int64_t dx = x0; dx < x1; ++dx)
        if (IndexOrZero(a.Left + dx, a.Top + dy) != IndexOrZero(b.Left + dx, b.Top + dy)) return false;
  }
  return true;
}

bool Sheet::IsAreaClear(const Rect& rect) const {
  int64_t x0, x1, y0, y1;
  InsideOffsets(rect.Left, RectWidth(rect), width_, x0, x1);
  InsideOffsets(rect.Top, RectHeight(rect), height_, y0, y1);
  for (int64_t dy = y0; dy < y1; ++dy)
    for (int64_t dx = x0; dx < x1; ++dx)
      if (IndexOrZero(rect.Left + dx, rect.Top + dy) != 0) return false;
  return true;
}

bool Sheet::IsAreaSolid(const Rect& rect) const {
  int64_t w = RectWidth(rect), h = RectHeight(rect);
  if (w <= 0 || h <= 0) return true;
  if (rect.Left < 0 || rect.Top < 0 || rect.Right > width_ || rect.Bottom > height_) return false;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const uint8_t* row = ScanLine(y);
    for (int x = rect.Left; x < rect.Right; ++x)
      if (row[x] == 0) return false;
  }
  return true;
}

void Sheet::FillArea(const Rect& rect, uint8_t index) {
  int l = std::max(rect.Left, 0), t = std::max(rect.Top, 0);
  int r = std::min(rect.Right, width_), b = std::min(rect.Bottom, height_);
  if (l >= r || t >= b) return;
  for (int y = t; y < b; ++y) std::memset(ScanLine(y) + l, index, static_cast<size_t>(r - l));
}

void Sheet::CopyFrom(int x, int y, const Sheet& source, const Rect& sourceRect) {
  CopySpan cx, cy;
  if (!ClipCopyAxis(sourceRect.Left, x, RectWidth(sourceRect), source.width_, width_, cx)) return;
  if (!ClipCopyAxis(sourceRect.Top, y, RectHeight(sourceRect), source.height_, height_, cy)) return;
  // A copy within one sheet may overlap: walk rows and columns away from the overlap.
  bool upward = cy.Dst > cy.Src;
  for (int k = 0; k < cy.Len; ++k) {
    int row = upward ? cy.Len - 1 - k : k;
    const uint8_t* in = source.ScanLine(cy.Src + row) + cx.Src;
    uint8_t* out = ScanLine(cy.Dst + row) + cx.Dst;
    if (!source.Transparent) {
      std::memmove(out, in, static_cast<size_t>(cx.Len));
    } else if (std::greater<const uint8_t*>()(out, in)) {
      for (int i = cx.Len - 1; i >= 0; --i)
        if (in[i] != 0) out[i] = in[i];
    } else {
      for (int i = 0; i < cx.Len; ++i)
        if (in[i] != 0) out[i] = in[i];
    }
  }
}

}  // namespace veskan
