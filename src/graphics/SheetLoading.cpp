// Sheets loaded from image files and from the program's embedded XYZ resources.
#include <exception>
#include <string>

#include "base/Errors.h"
#include "embedded/Embedded.h"
#include "graphics/ImageLoader.h"
#include "graphics/Sheet.h"
#include "graphics/XyzImage.h"

namespace veskan {

void Sheet::LoadFromFile(const std::string& path, bool raiseErrors) { LoadFromFile(path, 0, 0, raiseErrors); }

void Sheet::LoadFromFile(const std::string& path, int originX, int originY, bool raiseErrors) {
  // This runs before the path check, so an empty path also leaves the sheet zeroed at its old size
  // and reports nothing, even with raiseErrors set.
  Clear();
  if (path.empty()) return;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, path);
    LoadFromBitmap(bitmap, originX, originY);
  } catch (const std::exception&) {
    Clear();  // a failed load leaves no half-copied picture behind
    // Rethrows the caught exception itself, so the caller still sees its original type and
    // message.
    if (raiseErrors) throw;
  }
}

void Sheet::LoadFromXyzResource(std::string_view name, bool raiseErrors) {
  Clear();
  try {
    std::span<const unsigned char> bytes = FindEmbedded(name);
    // Thrown inside the try on purpose: a missing resource then ends like a failed decode, with a
    // cleared sheet and an exception only when raiseErrors is set.
    if (bytes.empty()) throw GameError("Resource " + std::string(name) + " not found");
    DecodedImage bitmap;
    XyzImage::ReadXyz(bitmap, std::span<const uint8_t>(bytes.data(), bytes.size()));
    LoadFromBitmap(bitmap, 0, 0);
  } catch (const std::exception&) {
    Clear();
    if (raiseErrors) throw;
  }
}

}  // namespace veskan
