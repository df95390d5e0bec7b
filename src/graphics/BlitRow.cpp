#include "graphics/BlitRow.h"

#include <algorithm>

#include "graphics/VireonSheet.h"

namespace veskan {
namespace {

// Blending runs in chunks: colours are looked up first, then the per-channel arithmetic runs
// over a plain array, which the compiler turns into vector code.
constexpr int kChunk = 256;

template <bool kSkipZero>
void BlendChunk(uint16_t* out, const uint16_t* src, const uint8_t* indices, int n, uint32_t a,
                uint32_t e) {
  for (int i = 0; i < n; ++i) {
    uint32_t s = src[i], d = out[i];
    uint32_t r = ((s >> 11) * a + (d >> 11) * e) >> 8;
    uint32_t g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * e) >> 8;
    uint32_t b = ((s & 31) * a + (d & 31) * e) >> 8;
    uint16_t blended = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    if constexpr (kSkipZero) out[i] = indices[i] != 0 ? blended : static_cast<uint16_t>(d);
    else out[i] = blended;
  }
}

template <bool kSkipZero>
void BlendRow(uint16_t* out, const uint8_t* indices, int n, const TBlitColors& c) {
  uint16_t colors[kChunk];
  for (int start = 0; start < n; start += kChunk) {
    int len = std::min(kChunk, n - start);
    for (int i = 0; i < len; ++i) colors[i] = c.Table[indices[start + i]];
    BlendChunk<kSkipZero>(out + start, colors, indices + start, len, c.SourceWeight, c.BoardWeight);
  }
}

}  // namespace

bool PrepareBlit(int boardBrightness, TVireonSheet& sheet, TBlitColors& out) {
  if (sheet.Brightness != boardBrightness) {
    sheet.Brightness = boardBrightness;
    sheet.UpdateColorTable();
  }
  // Opacity 0 blends with weights 1 and 256, which leaves every board pixel as it was.
  if (sheet.Opacity <= 0) return false;
  out.Table = sheet.ColorTable.data();
  bool blend = sheet.Opacity < 255;
  if (blend) {
    out.SourceWeight = static_cast<uint32_t>(sheet.Opacity + 1);
    out.BoardWeight = static_cast<uint32_t>(256 - sheet.Opacity);
    out.Mode = sheet.Transparent ? TBlitMode::BlendTransparent : TBlitMode::Blend;
  } else {
    out.Mode = sheet.Transparent ? TBlitMode::OpaqueTransparent : TBlitMode::Opaque;
  }
  return true;
}

void WriteRow(uint16_t* out, const uint8_t* indices, int n, const TBlitColors& c) {
  const uint16_t* table = c.Table;
  switch (c.Mode) {
    case TBlitMode::Opaque:
      for (int i = 0; i < n; ++i) out[i] = table[indices[i]];
      break;
    case TBlitMode::OpaqueTransparent:
      for (int i = 0; i < n; ++i)
        if (indices[i] != 0) out[i] = table[indices[i]];
      break;
    case TBlitMode::Blend:
      BlendRow<false>(out, indices, n, c);
      break;
    case TBlitMode::BlendTransparent:
      BlendRow<true>(out, indices, n, c);
      break;
  }
}

}  // namespace veskan
