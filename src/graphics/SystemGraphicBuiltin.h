#pragma once
// Our own built-in art: the special glyphs, the logo, and a window skin used when a game's
// system graphic cannot be found, so that menus and messages stay readable.
#include <string_view>

#include "graphics/DecodedImage.h"
#include "graphics/TextLayout.h"

namespace veskan {

// The special glyphs built into the program.
const ExFont& BuiltinExFont();
// The special glyphs as the 156 x 48 image the skin's users expect (thirteen glyphs per row,
// index 1 ink, index 0 blank).
DecodedImage ExFontBitmap(const ExFont& font);

// A 160 x 80 System image and an 80 x 96 System2 image of our own design.
DecodedImage BuiltinSystemImage();
DecodedImage BuiltinSystem2Image();

// The 320 x 240 logo built from its pixel-art source; throws GameError on a malformed source.
DecodedImage ParseLogoArt(std::string_view art);
DecodedImage BuiltinLogo();

}  // namespace veskan
