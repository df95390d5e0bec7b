// The sheet's colour table (tone, saturation, flash and brightness folded into 256 screen
// colours) and the hue rotation of its palette.
#include <algorithm>
#include <cmath>

#include "base/Arith.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

constexpr int64_t kMaxRed = 31, kMaxGreen = 63, kMaxBlue = 31;

int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

// Percent 100 leaves v alone; above it moves v toward max, below it toward 0.
int64_t ApplyPercent(int64_t v, int64_t percent, int64_t max) {
  if (percent > 100) return v + (percent - 100) * (max - v) / 100;
  if (percent < 100) return percent * v / 100;
  return v;
}

struct Rgb {
  int64_t r, g, b;
};

void ApplySaturation(Rgb& c, int64_t s) {
  int64_t grey = (3 * c.r + 3 * c.g + c.b) / 10;
  if (s < 100) {
    c.r = (grey * (100 - s) + s * c.r) / 100;
    c.g = ((100 - s) * 2 * grey + s * c.g) / 100;
    c.b = (grey * (100 - s) + s * c.b) / 100;
  } else if (s > 100) {
    int64_t h = 200 - s, l = s - 100;
    c.r = Clamp64((h * c.r + l * (3 * c.r - 2 * grey)) / 100, 0, kMaxRed);
    c.g = Clamp64((h * c.g + l * (3 * c.g - 4 * grey)) / 100, 0, kMaxGreen);
    c.b = Clamp64((h * c.b + l * (3 * c.b - 2 * grey)) / 100, 0, kMaxBlue);
  }
}

void ApplyFlash(Rgb& c, const ColorTone& control) {
  int64_t level = control.FlashLevel();
  if (level <= 0) return;
  c.r = (level * control.FlashRed() + (32 - level) * c.r) / 32;
  c.g = (level * 2 * control.FlashGreen() + (32 - level) * c.g) / 32;
  c.b = (level * control.FlashBlue() + (32 - level) * c.b) / 32;
}

int64_t EffectivePercent(int a, int b) { return Clamp64(int64_t{a} + b - 100, 0, 200); }

}  // namespace

void Sheet::UpdateColorTable() {
  const int64_t red = EffectivePercent(ObjectColor.Red(), ScreenColor.Red());
  const int64_t green = EffectivePercent(ObjectColor.Green(), ScreenColor.Green());
  const int64_t blue = EffectivePercent(ObjectColor.Blue(), ScreenColor.Blue());
  const int64_t saturation = EffectivePercent(ObjectColor.Saturation(), ScreenColor.Saturation());
  // Unchanged colours are the common case (every sheet as it loads): the palette packed as it is.
  if (red == 100 && green == 100 && blue == 100 && saturation == 100 && ObjectColor.FlashLevel() <= 0 &&
      ScreenColor.FlashLevel() <= 0 && Brightness == 100) {
    for (int i = 0; i < 256; ++i)
      ColorTable[i] = PackRgb565(Palette[i].Red >> 3, Palette[i].Green >> 2, Palette[i].Blue >> 3);
    return;
  }
  for (int i = 0; i < 256; ++i) {
    Rgb c{Palette[i].Red >> 3, Palette[i].Green >> 2, Palette[i].Blue >> 3};
    ApplySaturation(c, saturation);
    c.r = ApplyPercent(c.r, red, kMaxRed);
    c.g = ApplyPercent(c.g, green, kMaxGreen);
    c.b = ApplyPercent(c.b, blue, kMaxBlue);
    ApplyFlash(c, ObjectColor);
    ApplyFlash(c, ScreenColor);
    c.r = ApplyPercent(c.r, Brightness, kMaxRed);
    c.g = ApplyPercent(c.g, Brightness, kMaxGreen);
    c.b = ApplyPercent(c.b, Brightness, kMaxBlue);
    // A flash level above 32 or a brightness above 200 would push a component out of its
    // bits and into its neighbour's; clamp so that only that component saturates.
    ColorTable[i] =
        PackRgb565(static_cast<int>(Clamp64(c.r, 0, kMaxRed)), static_cast<int>(Clamp64(c.g, 0, kMaxGreen)),
                   static_cast<int>(Clamp64(c.b, 0, kMaxBlue)));
  }
}

void Sheet::ShiftHue(int degrees) {
  if (degrees == 0) {
    UpdateColorTable();
    return;
  }
  for (int i = 1; i < 256; ++i) {
    PaletteEntry& e = Palette[i];
    const int r = e.Red, g = e.Green, b = e.Blue;
    const int v = std::max({r, g, b}), m = std::min({r, g, b});
    const int s = v == 0 ? 0 : (v - m) * 255 / v;
    double h = 0;
    if (s != 0) {
      const double span = v - m;
      if (r == v)
        h = (g - b) / span * 60;
      else if (g == v)
        h = ((b - r) / span + 2) * 60;
      else
        h = ((r - g) / span + 4) * 60;
      if (h < 0) h += 360;
    }
    // A negative shift would leave a negative hue, which falls in no sector and turned the
    // colour into grey; wrap into 0..359 so that -30 turns the same way as 330.
    int64_t hue = RoundHalfEven(h + degrees) % 360;
    if (hue < 0) hue += 360;
    double outR = v, outG = v, outB = v;
    if (s > 0) {
      const double k = hue / 60.0;
      const int sector = static_cast<int>(k);
      const double f = k - sector;
      const double c = static_cast<double>(s) * v / 255;
      const double n = static_cast<double>(RoundHalfEven(f * c));
      const double low = v - c;
      switch (sector) {
        case 0:
          outR = v;
          outG = low + n;
          outB = low;
          break;
        case 1:
          outR = v - n;
          outG = v;
          outB = low;
          break;
        case 2:
          outR = low;
          outG = v;
          outB = low + n;
          break;
        case 3:
          outR = low;
          outG = v - n;
          outB = v;
          break;
        case 4:
          outR = low + n;
          outG = low;
          outB = v;
          break;
        case 5:
          outR = v;
          outG = low;
          outB = v - n;
          break;
        default:
          break;
      }
    }
    auto channel = [](double x) {
      return static_cast<uint8_t>(std::clamp<int64_t>(RoundHalfEven(x), 0, 255));
    };
    e.Red = channel(outR);
    e.Green = channel(outG);
    e.Blue = channel(outB);
    e.Flags = 0;
  }
  UpdateColorTable();
}

}  // namespace veskan
