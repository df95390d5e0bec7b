/*
 * Draws the built-in art pixel by pixel into 8-bit indexed bitmaps: two skin images, a sheet of
 * special glyphs and a logo. The painters go through Fill and Put, which drop writes outside the
 * bitmap, and both skin images take one shared palette, so an index means the same colour in
 * either. Positions in the System image must agree with the places where the DrawSkin functions
 * and TextRenderer::DrawText read it. The glyph sheet and the logo come from embedded text art,
 * and a malformed source raises GameError.
 */
#include "graphics/SystemGraphicBuiltin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Errors.h"

namespace veskan {
namespace {

// The include stands in for the initialiser, so the included file must hold one constant
// expression and no semicolon of its own.
constexpr std::string_view kExFontArt =
#include "embedded/EXFONT.inc"
    ;
constexpr std::string_view kLogoArt =
#include "embedded/LOGO1.inc"
    ;

// Pixels start as index 0, which CopyPiece skips, so whatever is left undrawn in a skin is
// see-through.
DecodedImage NewBitmap(int width, int height) {
  DecodedImage b;
  b.Width = width;
  b.Height = height;
  b.BitsPerPixel = 8;
  b.Pixels.assign(static_cast<size_t>(width) * height, 0);
  return b;
}

void SetColor(DecodedImage& b, int index, uint32_t rgb) {
  b.Palette[index] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                      static_cast<uint8_t>(rgb), 0};
}

// Blends channel by channel in signed integers, so fading to a darker colour works too. A num of 0
// gives exactly a, and num equal to den gives exactly b. Red 0x2C to 0x0C at 1/15 is 44 + (-32 /
// 15) = 42. The den must not be 0.
uint32_t Mix(uint32_t a, uint32_t b, int num, int den) {
  auto ch = [&](int shift) {
    int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<uint32_t>(x + (y - x) * num / den) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

void Put(DecodedImage& b, int x, int y, uint8_t index) {
  if (x >= 0 && y >= 0 && x < b.Width && y < b.Height) b.Row(y)[x] = index;
}

void Fill(DecodedImage& b, int x, int y, int w, int h, uint8_t index) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Put(b, i, j, index);
}

// Digits of a 3 x 5 pixel face, drawn at double size.
constexpr const char* kDigits[10] = {
    "XXXX.XX.XX.XXXX", ".X.XX..X..X.XXX", "XXX..XXXXX..XXX", "XXX..XXXX..XXXX", "X.XX.XXXX..X..X",
    "XXXX..XXX..XXXX", "XXXX..XXXX.XXXX", "XXX..X..X..X..X", "XXXX.XXXXX.XXXX", "XXXX.XXXX..XXXX"};

// The 6 x 10 digit sits at (1, 3) of an 8 x 16 cell. The edge pixel falls on the top left corner
// of the block diagonally below, which is painted later, so it survives only where that block is
// blank. The last one lands at (7, 13), still within the cell. The digit must be 0 to 9.
void DrawDigit(DecodedImage& b, int x, int y, int digit, uint8_t ink, uint8_t edge) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      if (kDigits[digit][r * 3 + c] == 'X') {
        Fill(b, x + 1 + 2 * c, y + 3 + 2 * r, 2, 2, ink);
        Put(b, x + 1 + 2 * c + 2, y + 3 + 2 * r + 2, edge);
      }
}

// Palette of the built-in skin.
enum : uint8_t {
  kShadow = 1,
  kBackTop = 2,  // 16 shades of the window background, top to bottom
  kFrameOuter = 18,
  kFrameInner,
  kFrameCorner,
  kArrow,
  kCursor0 = 22,
  kCursor1,
  kMenuBack,
  kDigit,
  kDigitEdge,
  kVehicleShadow,
  // Colour c, shade k is entry 32 + 4 * c + k, so the last is 111 and the gauges follow directly
  // at 112. A longer colour table would run into them.
  kTextFirst = 32,  // 20 colours x 4 shades
  kGaugeFirst = 112,
};

// Text colours: top and bottom of each cell's gradient.
constexpr uint32_t kTextColors[20][2] = {
    {0xFFFFFF, 0xC8D0E0}, {0xA0C8FF, 0x5080E0}, {0xFFD890, 0xE09040}, {0xA0A0A8, 0x707078},
    {0xFFFF90, 0xE0C030}, {0xFF9090, 0xD03838}, {0xA0F0A0, 0x40B050}, {0xE0B0FF, 0xA060E0},
    {0xA0F0F0, 0x40B0C0}, {0xFFB0D8, 0xE06090}, {0xE0E0E0, 0xA0A0A0}, {0x80A0FF, 0x4060C0},
    {0xFFC070, 0xC07020}, {0x808088, 0x505058}, {0xF0F070, 0xB0A020}, {0xFF7070, 0xB02020},
    {0x80E080, 0x309040}, {0xC090F0, 0x8040C0}, {0x80E0E0, 0x3090A0}, {0xFF90C0, 0xC04070}};

// Whole skin palette; the same for both images so that gauges and text share colours.
void SetSkinPalette(DecodedImage& b) {
  SetColor(b, 0, 0x000000);
  SetColor(b, kShadow, 0x080810);
  // Dividing by 15 rather than 16 makes the last of the 16 shades reach the end colour exactly.
  for (int i = 0; i < 16; ++i) SetColor(b, kBackTop + i, Mix(0x2C3E8C, 0x0C143C, i, 15));
  SetColor(b, kFrameOuter, 0xE8ECF8);
  SetColor(b, kFrameInner, 0x7080B8);
  SetColor(b, kFrameCorner, 0xB8C4E8);
  SetColor(b, kArrow, 0xF0F4FF);
  SetColor(b, kCursor0, 0xFFFFFF);
  SetColor(b, kCursor1, 0xA8B8E8);
  SetColor(b, kMenuBack, 0x101828);
  SetColor(b, kDigit, 0xFFFFFF);
  SetColor(b, kDigitEdge, 0x283048);
  SetColor(b, kVehicleShadow, 0x101010);
  for (int c = 0; c < 20; ++c)
    for (int k = 0; k < 4; ++k)
      SetColor(b, kTextFirst + 4 * c + k, Mix(kTextColors[c][0], kTextColors[c][1], k, 3));
  // Gauges: hit points green, magic points blue, time yellow; each dark, light, and frame.
  constexpr uint32_t kGauge[3][2] = {{0x40E060, 0x188030}, {0x60A0FF, 0x2040C0}, {0xFFE060, 0xC08020}};
  // A gauge owns four entries and sets the first two. The three blocks end at 123, which leaves
  // 124 and 125 for the shared rim and hollow.
  for (int g = 0; g < 3; ++g) {
    SetColor(b, kGaugeFirst + 4 * g, kGauge[g][0]);
    SetColor(b, kGaugeFirst + 4 * g + 1, kGauge[g][1]);
  }
  SetColor(b, kGaugeFirst + 12, 0xD0D8F0);  // gauge rim
  SetColor(b, kGaugeFirst + 13, 0x202838);  // gauge hollow
}

// An 8 x 8 piece grid over a 32 x 32 block: a two-pixel rounded border.
void DrawBorder(DecodedImage& b, int x0, int y0, uint8_t outer, uint8_t inner, uint8_t corner) {
  // Starting at 2 and stopping at 29 leaves the pixels next to each outer corner at index 0, which
  // rounds the border. An inner index of 0 means no inner line, as for the cursors.
  for (int i = 2; i < 30; ++i) {
    Put(b, x0 + i, y0 + 0, outer);
    Put(b, x0 + i, y0 + 31, outer);
    Put(b, x0 + 0, y0 + i, outer);
    Put(b, x0 + 31, y0 + i, outer);
    if (inner) {
      Put(b, x0 + i, y0 + 1, inner);
      Put(b, x0 + i, y0 + 30, inner);
      Put(b, x0 + 1, y0 + i, inner);
      Put(b, x0 + 30, y0 + i, inner);
    }
  }
  for (auto [cx, cy] : {std::pair{1, 1}, {30, 1}, {1, 30}, {30, 30}}) Put(b, x0 + cx, y0 + cy, corner);
}

void DrawTriangle(DecodedImage& b, int x, int y, bool up, uint8_t index) {
  // Widths run 2, 4, 6, 8 about the middle of a 16 x 8 cell. Both directions fill rows 2 to 5;
  // only the order of the widths is reversed.
  for (int r = 0; r < 4; ++r) {
    int row = up ? y + 2 + r : y + 5 - r;
    Fill(b, x + 7 - r, row, 2 + 2 * r, 1, index);
  }
}

}  // namespace

const ExFont& BuiltinExFont() {
  // Parsed on the first call and kept until the program ends, so a TextRenderer may hold the
  // reference. If parsing throws, the next call tries again.
  static const ExFont font = ParseExFont(kExFontArt);
  return font;
}

DecodedImage ExFontBitmap(const ExFont& font) {
  DecodedImage b = NewBitmap(156, 48);
  SetColor(b, 1, 0xFFFFFF);
  // Glyph 26, "a", goes to column 0 of row 2, so its top left pixel is (0, 24).
  for (int g = 0; g < 52; ++g)
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j)
        if (font[g].Ink[i][j]) Put(b, 12 * (g % 13) + j, 12 * (g / 13) + i, 1);
  return b;
}

DecodedImage BuiltinSystemImage() {
  DecodedImage b = NewBitmap(160, 80);
  SetSkinPalette(b);
  // Two rows per shade: row 31 gets 2 + 15 = 17, the last background entry.
  for (int y = 0; y < 32; ++y) Fill(b, 0, y, 32, 1, static_cast<uint8_t>(kBackTop + y / 2));
  DrawBorder(b, 32, 0, kFrameOuter, kFrameInner, kFrameCorner);
  // The arrows lie in the hollow middle of the frame block. DrawSkinFrame copies only the block's
  // outer 8 x 8 pieces, so they never show up in a window's frame.
  DrawTriangle(b, 40, 8, true, kArrow);
  DrawTriangle(b, 40, 16, false, kArrow);
  // DrawSkinCursor takes the block at x 64 for even frames and at x 96 for odd ones. The middles
  // stay index 0, so text under the cursor remains visible.
  DrawBorder(b, 64, 0, kCursor0, 0, kCursor0);
  DrawBorder(b, 96, 0, kCursor1, 0, kCursor1);
  // Icons: small filled squares in the text colours, so that every cell shows something.
  for (int k = 0; k < 16; ++k) Fill(b, 128 + 8 * (k % 4) + 2, 8 * (k / 4) + 2, 4, 4, kTextFirst + 4 * k + 1);
  Put(b, 0, 32, kMenuBack);
  // TextRenderer::DrawText reads its shadow index from this single pixel; index 0 here would turn
  // text shadows off.
  Put(b, 16, 32, kShadow);
  for (int d = 0; d < 10; ++d) DrawDigit(b, 32 + 8 * d, 32, d, kDigit, kDigitEdge);
  // Two stacked dots in the cell at x 112, right after the ten digits.
  Fill(b, 115, 38, 2, 2, kDigit);
  Fill(b, 115, 44, 2, 2, kDigit);
  // Vehicle shadow: a flat ellipse split over its two halves.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      // Doubling x and subtracting 31 centres the ellipse between columns 15 and 16, so its halves
      // mirror each other. Row 10 is widest, with columns 2 to 29; rows 7 to 13 are touched.
      int dx = 2 * x - 31, dy = 4 * (y - 10);
      if (dx * dx + dy * dy * 4 < 28 * 28) Put(b, 128 + x, 32 + y, kVehicleShadow);
    }
  // DrawText uses rows 4 to 15 of a cell, and (y - 4) / 3 gives each shade three of those rows.
  // The clamp keeps rows 0 to 3 on the first shade.
  for (int c = 0; c < 20; ++c)
    for (int y = 0; y < 16; ++y)
      Fill(b, 16 * (c % 10), 48 + 16 * (c / 10) + y, 16, 1,
           static_cast<uint8_t>(kTextFirst + 4 * c + std::clamp((y - 4) / 3, 0, 3)));
  return b;
}

DecodedImage BuiltinSystem2Image() {
  DecodedImage b = NewBitmap(80, 96);
  SetSkinPalette(b);
  // Battle cursors: a bobbing arrow (A) and a hollow one (B), three frames each.
  for (int f = 0; f < 3; ++f) {
    // Each row is two pixels narrower, so the arrow points down, and f moves it one pixel lower
    // per frame.
    for (int r = 0; r < 6; ++r) {
      Fill(b, 16 * f + 2 + r, 3 + f + r, 12 - 2 * r, 1, kCursor0);
      Put(b, 16 * f + 2 + r, 16 + 3 + f + r, kCursor0);
      Put(b, 16 * f + 13 - r, 16 + 3 + f + r, kCursor0);
    }
    // Closes the top of the hollow arrow, whose sides meet at columns 7 and 8.
    Fill(b, 16 * f + 2, 16 + 3 + f, 12, 1, kCursor0);
  }
  for (int k = 0; k < 3; ++k) {
    int y = 16 * (k + 2);
    const uint8_t rim = kGaugeFirst + 12, hollow = kGaugeFirst + 13;
    // Caps and body: a rim around a hollow channel at rows 5..10.
    Fill(b, 12, y + 4, 4, 8, rim);
    // Painted over the rim block, this leaves two solid columns as the left cap; the right cap
    // mirrors it.
    Fill(b, 14, y + 5, 2, 6, hollow);
    Fill(b, 16, y + 4, 16, 1, rim);
    Fill(b, 16, y + 11, 16, 1, rim);
    Fill(b, 16, y + 5, 16, 6, hollow);
    Fill(b, 32, y + 4, 4, 8, rim);
    Fill(b, 32, y + 5, 2, 6, hollow);
    for (int fill = 0; fill < 2; ++fill) {
      Fill(b, 48 + 16 * fill, y + 5, 16, 3, kGaugeFirst + 4 * k);
      Fill(b, 48 + 16 * fill, y + 8, 16, 3, kGaugeFirst + 4 * k + 1);
    }
    // Must follow the loop above, which would otherwise paint over this highlight.
    Fill(b, 64, y + 5, 16, 1, kFrameOuter);  // the full gauge shines
  }
  for (int d = 0; d < 10; ++d) DrawDigit(b, 8 * d, 80, d, kDigit, kDigitEdge);
  return b;
}

DecodedImage ParseLogoArt(std::string_view art) {
  DecodedImage b = NewBitmap(320, 240);
  int colors[256];
  std::fill(std::begin(colors), std::end(colors), -1);
  // Entry 0 is left alone and 1 to 16 belong to the background gradient, so art colours start at
  // 17.
  int nextIndex = 17;
  uint32_t top = 0, bottom = 0;
  int scale = 1;
  // These are views into art, valid only while the caller's text lives.
  std::vector<std::string_view> rows;
  bool inArt = false;
  size_t pos = 0;
  while (pos <= art.size()) {
    size_t end = art.find('\n', pos);
    if (end == std::string_view::npos) end = art.size();
    std::string_view line = art.substr(pos, end - pos);
    pos = end + 1;
    // This holds inside the art as well: an empty row must be written with dots, and a row
    // starting with # is dropped.
    if (line.empty() || line[0] == '#') continue;
    if (inArt) {
      rows.push_back(line);
      continue;
    }
    // sscanf needs a terminated string, which a view into the text is not.
    std::string text(line);
    char key[16] = {};
    char c = 0;
    unsigned v1 = 0, v2 = 0;
    // When entry 255 has been used, a further colour line matches no branch and ends in the error
    // below.
    if (std::sscanf(text.c_str(), "colour %c %x", &c, &v1) == 2 && nextIndex < 256) {
      colors[static_cast<unsigned char>(c)] = nextIndex;
      SetColor(b, nextIndex++, v1);
    } else if (std::sscanf(text.c_str(), "background %x %x", &v1, &v2) == 2) {
      top = v1;
      bottom = v2;
    } else if (std::sscanf(text.c_str(), "scale %u", &v1) == 1 && v1 >= 1 && v1 <= 8) {
      scale = static_cast<int>(v1);
    } else if (std::sscanf(text.c_str(), "%15s", key) == 1 && std::string(key) == "art") {
      inArt = true;
    } else {
      throw GameError("LOGO1: unreadable line \"" + text + "\"");
    }
  }
  size_t width = 0;
  for (std::string_view r : rows) width = std::max(width, r.size());
  if (rows.empty() || width * scale > 320 || rows.size() * scale > 240)
    throw GameError("LOGO1: no art that fits");
  // Background: 16 gradient bands (indices 1..16) from top to bottom.
  for (int i = 0; i < 16; ++i) SetColor(b, 1 + i, Mix(top, bottom, i, 15));
  // Each band is 15 rows high; row 239 gives 1 + 15 = 16.
  for (int y = 0; y < 240; ++y) Fill(b, 0, y, 320, 1, static_cast<uint8_t>(1 + y * 16 / 240));
  const int x0 = (320 - static_cast<int>(width) * scale) / 2;
  const int y0 = (240 - static_cast<int>(rows.size()) * scale) / 2;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      // The unsigned value keeps bytes from 0x80 up from becoming negative indices into colors.
      unsigned char ch = static_cast<unsigned char>(rows[r][c]);
      // A dot leaves the gradient showing, as does the missing end of a short row.
      if (ch == '.') continue;
      if (colors[ch] < 0)
        throw GameError(std::string("LOGO1: pixel without a colour: ") + static_cast<char>(ch));
      Fill(b, x0 + static_cast<int>(c) * scale, y0 + static_cast<int>(r) * scale, scale, scale,
           static_cast<uint8_t>(colors[ch]));
    }
  return b;
}

DecodedImage BuiltinLogo() { return ParseLogoArt(kLogoArt); }

}  // namespace veskan
