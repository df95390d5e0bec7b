#pragma once
// Writing sheet pixels onto board rows: the four inner loops (opaque or blended, with or
// without index 0 skipped) shared by every draw routine.
#include <cstdint>

namespace veskan {

class TVireonSheet;

enum class TBlitMode { Opaque, OpaqueTransparent, Blend, BlendTransparent };

// What one draw needs from its sheet, taken once per call.
struct TBlitColors {
  const uint16_t* Table = nullptr;  // the sheet's colour table
  TBlitMode Mode = TBlitMode::Opaque;
  uint32_t SourceWeight = 256;  // opacity + 1
  uint32_t BoardWeight = 0;     // 256 - opacity
};

// Hands the board's brightness over to the sheet (rebuilding its table on a change) and reads
// its drawing state. False when the draw cannot change the board (opacity 0 or below).
bool PrepareBlit(int boardBrightness, TVireonSheet& sheet, TBlitColors& out);

// Writes n pixels of palette indices onto a board row.
void WriteRow(uint16_t* out, const uint8_t* indices, int n, const TBlitColors& colors);

// One pixel, for the routines that cannot work in runs (rotation).
inline void WritePixel(uint16_t& out, uint8_t index, const TBlitColors& c) {
  if (index == 0 && (c.Mode == TBlitMode::OpaqueTransparent || c.Mode == TBlitMode::BlendTransparent))
    return;
  uint32_t s = c.Table[index];
  if (c.Mode == TBlitMode::Opaque || c.Mode == TBlitMode::OpaqueTransparent) {
    out = static_cast<uint16_t>(s);
    return;
  }
  uint32_t d = out, a = c.SourceWeight, e = c.BoardWeight;
  uint32_t r = ((s >> 11) * a + (d >> 11) * e) >> 8;
  uint32_t g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * e) >> 8;
  uint32_t b = ((s & 31) * a + (d & 31) * e) >> 8;
  out = static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

}  // namespace veskan
