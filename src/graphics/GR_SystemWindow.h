#pragma once
// The window skin's pieces copied into an 8-bit target: background, frame and selection cursor.
// `skin` is the 160 x 80 System image.
#include "graphics/TextLayout.h"

namespace veskan {

void DrawSkinBackground(const TIndexImage& target, int x, int y, int width, int height,
                        const TIndexImage& skin, bool tiled);
void DrawSkinFrame(const TIndexImage& target, int x, int y, int width, int height, const TIndexImage& skin);
void DrawSkinCursor(const TIndexImage& target, int x, int y, int width, int height, int frame,
                    const TIndexImage& skin);
// Copies a rectangle of `source` to (x, y), skipping index 0.
void CopyPiece(const TIndexImage& target, int x, int y, const TIndexImage& source, int sx, int sy, int w,
               int h);

}  // namespace veskan
