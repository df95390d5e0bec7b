#include "graphics/BlitRow.h"

#include <algorithm>

#include "graphics/Sheet.h"

namespace veskan {
namespace {

// Rows are written in chunks: colours are looked up first, then the writing runs over plain
// arrays, which the compiler turns into vector code. Long rows go through a second build of the
// same loops for processors with wider vectors, picked when the program starts; a tile's short
// rows would lose more to the indirect call than they gain.
constexpr int kChunk = 256;
constexpr int kWideFrom = 64;

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VESKAN_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#define VESKAN_LOOP inline __attribute__((always_inline))
#else
#define VESKAN_WIDE_VECTORS
#define VESKAN_LOOP inline
#endif

void LookUp(uint16_t* __restrict colors, const uint8_t* __restrict indices, int n,
            const uint16_t* __restrict table) {
  for (int i = 0; i < n; ++i) colors[i] = table[indices[i]];
}

// Pixels whose mask byte is 0 are kept out by a select rather than a branch: transparent
// areas come in irregular runs that a branch would mispredict.
VESKAN_LOOP void SelectLoop(uint16_t* __restrict out, const uint16_t* __restrict src,
                            const uint8_t* __restrict mask, int n) {
  for (int i = 0; i < n; ++i) {
    const uint16_t keep = static_cast<uint16_t>(mask[i] == 0 ? 0xFFFF : 0);
    out[i] = static_cast<uint16_t>((src[i] & ~keep) | (out[i] & keep));
  }
}

// Every channel sum stays below 63 * 257 = 16191, so the arithmetic is exact in 16 bits;
// saying so (the casts) lets the compiler use eight pixels per vector instead of four.
template <bool kMasked>
VESKAN_LOOP void BlendLoop(uint16_t* __restrict out, const uint16_t* __restrict src,
                           const uint8_t* __restrict mask, int n, uint32_t a32, uint32_t e32) {
  const uint16_t a = static_cast<uint16_t>(a32), e = static_cast<uint16_t>(e32);
  for (int i = 0; i < n; ++i) {
    const uint16_t s = src[i], d = out[i];
    const uint16_t r = static_cast<uint16_t>((s >> 11) * a + (d >> 11) * e) >> 8;
    const uint16_t g = static_cast<uint16_t>(((s >> 5) & 63) * a + ((d >> 5) & 63) * e) >> 8;
    const uint16_t b = static_cast<uint16_t>((s & 31) * a + (d & 31) * e) >> 8;
    const uint16_t blended = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    if constexpr (kMasked)
      out[i] = mask[i] != 0 ? blended : d;
    else
      out[i] = blended;
  }
}

void SelectNarrow(uint16_t* out, const uint16_t* src, const uint8_t* mask, int n) {
  SelectLoop(out, src, mask, n);
}
VESKAN_WIDE_VECTORS void SelectWide(uint16_t* out, const uint16_t* src, const uint8_t* mask, int n) {
  SelectLoop(out, src, mask, n);
}
void SelectChunk(uint16_t* out, const uint16_t* src, const uint8_t* mask, int n) {
  n >= kWideFrom ? SelectWide(out, src, mask, n) : SelectNarrow(out, src, mask, n);
}

template <bool kMasked>
void BlendNarrow(uint16_t* out, const uint16_t* src, const uint8_t* mask, int n, uint32_t a, uint32_t e) {
  BlendLoop<kMasked>(out, src, mask, n, a, e);
}
template <bool kMasked>
VESKAN_WIDE_VECTORS void BlendWide(uint16_t* out, const uint16_t* src, const uint8_t* mask, int n, uint32_t a,
                                   uint32_t e) {
  BlendLoop<kMasked>(out, src, mask, n, a, e);
}
template <bool kMasked>
void BlendChunk(uint16_t* out, const uint16_t* src, const uint8_t* mask, int n, uint32_t a, uint32_t e) {
  n >= kWideFrom ? BlendWide<kMasked>(out, src, mask, n, a, e)
                 : BlendNarrow<kMasked>(out, src, mask, n, a, e);
}

bool SkipsZero(BlitMode m) { return m == BlitMode::OpaqueTransparent || m == BlitMode::BlendTransparent; }
bool Blends(BlitMode m) { return m == BlitMode::Blend || m == BlitMode::BlendTransparent; }

// One chunk of at most kChunk pixels; `mask` (0 = leave the board pixel) may be null.
void WriteChunk(uint16_t* out, const uint8_t* indices, const uint8_t* mask, int n, const BlitColors& c) {
  uint16_t colors[kChunk];
  if (!mask && c.Mode == BlitMode::Opaque) {
    LookUp(out, indices, n, c.Table);
    return;
  }
  LookUp(colors, indices, n, c.Table);
  if (!mask && Blends(c.Mode) && !SkipsZero(c.Mode)) {
    BlendChunk<false>(out, colors, nullptr, n, c.SourceWeight, c.BoardWeight);
    return;
  }
  uint8_t combined[kChunk];
  if (mask && SkipsZero(c.Mode)) {
    for (int i = 0; i < n; ++i) combined[i] = static_cast<uint8_t>(mask[i] != 0 && indices[i] != 0);
    mask = combined;
  } else if (!mask) {
    mask = indices;  // transparent: index 0 is the mask
  }
  if (Blends(c.Mode))
    BlendChunk<true>(out, colors, mask, n, c.SourceWeight, c.BoardWeight);
  else
    SelectChunk(out, colors, mask, n);
}

}  // namespace

bool PrepareBlit(int boardBrightness, Sheet& sheet, BlitColors& out) {
  if (sheet.Brightness != boardBrightness) {
    sheet.Brightness = boardBrightness;
    sheet.UpdateColorTable();
  }
  // Opacity 0 blends with weights 1 and 256, which leaves every board pixel as it was.
  if (sheet.Opacity <= 0) return false;
  out.Table = sheet.ColorTable.data();
  if (sheet.Opacity < 255) {
    out.SourceWeight = static_cast<uint32_t>(sheet.Opacity + 1);
    out.BoardWeight = static_cast<uint32_t>(256 - sheet.Opacity);
    out.Mode = sheet.Transparent ? BlitMode::BlendTransparent : BlitMode::Blend;
  } else {
    out.Mode = sheet.Transparent ? BlitMode::OpaqueTransparent : BlitMode::Opaque;
  }
  return true;
}

void WriteRow(uint16_t* out, const uint8_t* indices, int n, const BlitColors& colors) {
  for (int start = 0; start < n; start += kChunk)
    WriteChunk(out + start, indices + start, nullptr, std::min(kChunk, n - start), colors);
}

void WriteMaskedRow(uint16_t* out, const uint8_t* indices, const uint8_t* draw, int n,
                    const BlitColors& colors) {
  for (int start = 0; start < n; start += kChunk)
    WriteChunk(out + start, indices + start, draw + start, std::min(kChunk, n - start), colors);
}

}  // namespace veskan
