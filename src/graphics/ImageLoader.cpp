#include "graphics/ImageLoader.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/BmpImage.h"
#include "graphics/ImageCache.h"
#include "graphics/ImageQuantize.h"
#include "graphics/PngImage.h"
#include "graphics/XyzImage.h"

namespace veskan {
namespace {

// Decoding may run on a worker, which must not print: the note is handed back and said by the
// thread that uses the image.
void NoteConversion(std::string& note, std::string_view name, const char* what) {
  note = std::string(name) + ": " + what;
}

std::string ConversionKey(std::string_view name) { return "image-conversion:" + std::string(name); }

// Whether a chunk of `type` may be in the PNG: false only when the chunk list reads cleanly to
// its end without one.
bool MayHaveChunk(std::span<const uint8_t> bytes, const char* type) {
  std::size_t at = 8;  // the signature
  while (at + 8 <= bytes.size()) {
    const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                            uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    const uint8_t* name = bytes.data() + at + 4;
    if (std::memcmp(name, type, 4) == 0) return true;
    if (std::memcmp(name, "IEND", 4) == 0) return false;
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) return true;
    at += 8 + std::size_t(length) + 4;
  }
  return true;
}

// Beyond the subset reader: decoded by libpng, truecolour reduced to a palette.
void DecodeWidePng(DecodedImage& bitmap, std::span<const uint8_t> bytes, std::string_view name,
                   std::string& note) {
  DecodedImage palette;
  RgbaImage rgba;
  PngImage::ReadPngAnyKind(bytes, palette, rgba);
  if (!rgba.Empty()) {
    bitmap = QuantizeToPalette(rgba);
    NoteConversion(note, name, "truecolour image reduced to 255 colours");
  } else {
    bitmap = std::move(palette);
    NoteConversion(note, name, "PNG beyond the 8-bit palette kind, converted");
  }
}

void DecodePng(DecodedImage& bitmap, std::span<const uint8_t> bytes, std::string_view name, bool strict,
               std::string& note) {
  try {
    PngImage::ReadPng(bitmap, bytes);
  } catch (const GameError& e) {
    if (strict || std::strcmp(e.what(), kUnsupportedPngImage) != 0) throw;
    try {
      DecodeWidePng(bitmap, bytes, name, note);
    } catch (const GameError&) {
      throw e;  // libpng refused it too: the subset reader's answer stands
    }
    return;
  }
  if (strict || bitmap.BitsPerPixel == 8) return;
  // RGB without a transparent colour: libpng would give these very pixels, all opaque, so the
  // second decoding (as long as the first) is spared.
  if (!MayHaveChunk(bytes, "tRNS")) {
    bitmap = QuantizeToPalette(RgbaFromBitmap(bitmap));
    NoteConversion(note, name, "truecolour image reduced to 255 colours");
    return;
  }
  // RGB: decoded again so that a colour marked transparent becomes index 0.
  try {
    DecodeWidePng(bitmap, bytes, name, note);
  } catch (const GameError&) {
    PngImage::ReadPng(bitmap, bytes);
    bitmap = QuantizeToPalette(RgbaFromBitmap(bitmap));
    NoteConversion(note, name, "truecolour image reduced to 255 colours");
  }
}

}  // namespace

ImageFormat DetectImageFormat(std::span<const uint8_t> head) {
  if (head.size() >= 4 && head[0] == 0x89 && std::memcmp(head.data() + 1, "PNG", 3) == 0)
    return ImageFormat::Png;
  if (head.size() >= 4 && std::memcmp(head.data(), "XYZ1", 4) == 0) return ImageFormat::Xyz;
  return ImageFormat::Bmp;
}

void DecodeImage(DecodedImage& bitmap, std::span<const uint8_t> bytes, std::string_view name, bool strict) {
  std::string note;
  DecodeImage(bitmap, bytes, name, strict, note);
  if (!note.empty()) Log::WarnOnce(ConversionKey(name), note);
}

void DecodeImage(DecodedImage& bitmap, std::span<const uint8_t> bytes, std::string_view name, bool strict,
                 std::string& note) {
  note.clear();
  switch (DetectImageFormat(bytes)) {
    case ImageFormat::Png:
      DecodePng(bitmap, bytes, name, strict, note);
      break;
    case ImageFormat::Xyz:
      XyzImage::ReadXyz(bitmap, bytes);
      break;
    case ImageFormat::Bmp:
      BmpImage::ReadBmp(bitmap, bytes);
      if (!strict && bitmap.BitsPerPixel != 8 && !bitmap.Empty()) {
        bitmap = QuantizeToPalette(RgbaFromBitmap(bitmap));
        NoteConversion(note, name, "truecolour image reduced to 255 colours");
      }
      break;
  }
  if (bitmap.Empty()) throw GameError(kInvalidBitmapImage);
}

std::vector<uint8_t> ReadImageFileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw ReadError("Cannot open file \"" + fileName + "\"");
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) throw ReadError("Cannot open file \"" + fileName + "\"");
  if (std::size_t(size) > kMaxImageFileBytes) throw GameError(kInvalidBitmapImage);
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  if (!bytes.empty()) in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!in) throw ReadError(kStreamReadError);
  return bytes;
}

void LoadImageFile(DecodedImage& bitmap, const std::string& fileName, bool strict) {
  std::shared_ptr<const CachedImage> image = SharedImageCache().Load(fileName, strict);
  if (!image->Note.empty()) Log::WarnOnce(ConversionKey(fileName), image->Note);
  bitmap = image->Bitmap;
}

void PrefetchImageFile(const std::string& fileName) {
  // VESKAN_NO_PREFETCH decodes every picture when it is used, to compare the two.
  static const bool off = std::getenv("VESKAN_NO_PREFETCH") != nullptr;
  if (!off) SharedImageCache().Prefetch(fileName, Log::Strict());
}

void LoadImageFile(DecodedImage& bitmap, const std::string& fileName) {
  LoadImageFile(bitmap, fileName, Log::Strict());
}

}  // namespace veskan
