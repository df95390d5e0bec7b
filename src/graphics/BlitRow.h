#pragma once
// Writing sheet pixels onto board rows: the four inner loops (opaque or blended, with or
// without index 0 skipped) shared by every draw routine.
#include <cstdint>

namespace veskan {

class Sheet;

enum class BlitMode { Opaque, OpaqueTransparent, Blend, BlendTransparent };

// What one draw needs from its sheet, taken once per call.
struct BlitColors {
  const uint16_t* Table = nullptr;  // the sheet's colour table
  BlitMode Mode = BlitMode::Opaque;
  uint32_t SourceWeight = 256;  // opacity + 1
  uint32_t BoardWeight = 0;     // 256 - opacity
};

// Hands the board's brightness over to the sheet (rebuilding its table on a change) and reads
// its drawing state. False when the draw cannot change the board (opacity 0 or below).
bool PrepareBlit(int boardBrightness, Sheet& sheet, BlitColors& out);

// Writes n pixels of palette indices onto a board row.
void WriteRow(uint16_t* out, const uint8_t* indices, int n, const BlitColors& colors);

// The same for routines that cannot tell in advance which pixels they cover (rotation):
// pixels whose `draw` byte is 0 leave the board as it is.
void WriteMaskedRow(uint16_t* out, const uint8_t* indices, const uint8_t* draw, int n,
                    const BlitColors& colors);

}  // namespace veskan
