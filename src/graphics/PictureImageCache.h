#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "graphics/DecodedImage.h"

namespace veskan {

class ResourceLocator;

// Picture files decoded once for the run: games show the same pictures over and over, and a
// save holds up to 1000 of them. Bounded by the pixels it keeps.
class PictureImageCache {
 public:
  static constexpr size_t kMaxPixels = size_t{64} << 20;
  // The decoded file, or null when it cannot be had (warned once, as for any resource).
  const DecodedImage* Find(const ResourceLocator& locator, const std::string& name);
  void Clear();

 private:
  std::unordered_map<std::string, std::optional<DecodedImage>> images_;
  size_t pixels_ = 0;
};

}  // namespace veskan
