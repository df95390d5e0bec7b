#pragma once
// Our PNG writer: palette bitmaps as colour type 3 with all 256 entries, 24-bit bitmaps and the
// 5-6-5 screen board as RGB. Rows are written unfiltered, as the kit's writer did.
#include <cstddef>
#include <string>

#include "graphics/DecodedImage.h"

namespace veskan {

class ScreenBoard;

inline constexpr std::size_t kPngIdatChunkBytes = 65536;

// `idatChunkBytes` splits the image data into chunks of that size (tests split it finely).
std::string EncodePng(const DecodedImage& bitmap, std::size_t idatChunkBytes = kPngIdatChunkBytes);
// Throws GameError naming the file when it cannot be written.
void WritePngFile(const std::string& path, const DecodedImage& bitmap);

// The board as a 24-bit bitmap, each 5- or 6-bit field widened to 8 bits.
DecodedImage BitmapFromBoard(const ScreenBoard& board);
std::string EncodeBoardPng(const ScreenBoard& board);
void WriteBoardPngFile(const std::string& path, const ScreenBoard& board);

}  // namespace veskan
