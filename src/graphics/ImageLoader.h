#pragma once
// Turns an image file (PNG, XYZ or BMP, told apart by their first bytes) into a DecodedImage.
// Strict mode keeps the original readers' answers exactly: PNGs beyond their subset are refused
// and truecolour images stay 24-bit (which a sheet then refuses). Otherwise every image the
// Linux player meets in real game folders decodes, and truecolour is reduced to a palette.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/DecodedImage.h"

namespace veskan {

inline constexpr const char* kInvalidPngImage = "Invalid PNG Image";
inline constexpr const char* kUnsupportedPngImage = "Unsupported PNG Image";
inline constexpr const char* kInvalidXyzImage = "Invalid XYZ Image";
inline constexpr const char* kZlibError = "Zlib Error";
inline constexpr const char* kInvalidBitmapImage = "Invalid Bitmap Image.";
// A file shorter than the structure it announces.
inline constexpr const char* kStreamReadError = "Stream read error";

// No game graphic comes near this; a larger header is hostile or broken, and refusing it keeps
// a few bytes of header from asking for gigabytes.
inline constexpr int kMaxImageSide = 8192;
// Image files are read whole; nothing that fits the side limit needs more.
inline constexpr std::size_t kMaxImageFileBytes = 256u << 20;

enum class ImageFormat { Png, Xyz, Bmp };

ImageFormat DetectImageFormat(std::span<const uint8_t> head);

// Decodes image bytes; `name` keys the once-per-file note about a converted image.
void DecodeImage(DecodedImage& bitmap, std::span<const uint8_t> bytes, std::string_view name, bool strict);
// The same, silent: the note about a converted image is left in `note` (empty when none).
void DecodeImage(DecodedImage& bitmap, std::span<const uint8_t> bytes, std::string_view name, bool strict,
                 std::string& note);
// Reads and decodes a file, strict as the log is (--strict). Raises "Invalid Bitmap Image." when
// the result is empty. Decoded files are kept for the run (graphics/ImageCache.h).
void LoadImageFile(DecodedImage& bitmap, const std::string& fileName);
void LoadImageFile(DecodedImage& bitmap, const std::string& fileName, bool strict);

// Starts decoding a file on a worker, for a LoadImageFile soon after; never raises.
void PrefetchImageFile(const std::string& fileName);

// A whole file, bounded by kMaxImageFileBytes.
std::vector<uint8_t> ReadImageFileBytes(const std::string& fileName);

}  // namespace veskan
