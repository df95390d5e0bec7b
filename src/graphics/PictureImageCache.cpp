/*
 * Decodes a picture on its first request and answers later ones from the map. A failed lookup or
 * decode is stored as an empty entry, so it is not tried again until the map is cleared.
 */
#include "graphics/PictureImageCache.h"

#include <exception>
#include <utility>

#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "graphics/ImageLoader.h"

namespace veskan {

const DecodedImage* PictureImageCache::Find(const ResourceLocator& locator, const std::string& name) {
  if (auto it = images_.find(name); it != images_.end()) return it->second ? &*it->second : nullptr;
  std::optional<DecodedImage> image;
  if (const std::optional<std::string> path = locator.FindResourceFile(name, kPictureFolder)) {
    try {
      DecodedImage bitmap;
      LoadImageFile(bitmap, *path);
      image = std::move(bitmap);
    } catch (const std::exception& e) {
      Log::Lenient("picture:" + name, "picture \"" + *path + "\": " + e.what());
    }
  }
  const size_t pixels = image ? image->Pixels.size() : 0;
  // Clearing comes before the insert, so the pointer returned below stays good, while pointers
  // from earlier calls are lost.
  if (pixels_ + pixels > kMaxPixels) Clear();
  pixels_ += pixels;
  auto [it, inserted] = images_.emplace(name, std::move(image));
  return it->second ? &*it->second : nullptr;
}

void PictureImageCache::Clear() {
  images_.clear();
  pixels_ = 0;
}

}  // namespace veskan
