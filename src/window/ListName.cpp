/*
 * Cuts names by the codec's code page, or by CP932 without a codec; the view returned points into
 * the given name.
 */
#include "window/ListName.h"

#include "base/TextCodec.h"
#include "game/GameContext.h"
#include "window/GameTextChars.h"

namespace veskan {

std::string_view CutName(const GameContext& c, std::string_view name, size_t bytes) {
  const GameTextChars chars(c.Codec ? c.Codec->CodePage() : "CP932");
  return chars.Cut(name, bytes);
}

}  // namespace veskan
