#pragma once
// The window skin's pieces copied into an 8-bit target: background, frame and selection cursor.
// `skin` is the 160 x 80 System image.
#include "graphics/TextLayout.h"

namespace veskan {

void DrawSkinBackground(const IndexImage& target, int x, int y, int width, int height, const IndexImage& skin,
                        bool tiled);
void DrawSkinFrame(const IndexImage& target, int x, int y, int width, int height, const IndexImage& skin);
void DrawSkinCursor(const IndexImage& target, int x, int y, int width, int height, int frame,
                    const IndexImage& skin);
// Copies a rectangle of `source` to (x, y), skipping index 0.
void CopyPiece(const IndexImage& target, int x, int y, const IndexImage& source, int sx, int sy, int w,
               int h);

}  // namespace veskan
