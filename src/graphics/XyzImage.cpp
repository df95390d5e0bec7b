/*
 * Decodes and encodes palette images through zlib, both ways using one buffer of 256 colour
 * triples followed by the pixel indices. Reading checks the header before it allocates, and
 * writing quantizes input that is not 8 bits per pixel. No state is kept between calls.
 */
#include "graphics/XyzImage.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "base/Errors.h"
#include "graphics/ImageLoader.h"
#include "graphics/ImageQuantize.h"

namespace veskan {

void XyzImage::ReadXyz(DecodedImage& bitmap, std::span<const uint8_t> data) {
  // Cleared first and filled only after decompression succeeds, so a failed read leaves an empty
  // image, not the old one.
  bitmap = DecodedImage{};
  if (data.size() < 4) throw ReadError(kStreamReadError);
  if (std::memcmp(data.data(), "XYZ1", 4) != 0) throw GameError(kInvalidXyzImage);
  if (data.size() < 8) throw ReadError(kStreamReadError);
  // The low byte comes first: bytes 0x40, 0x01 give 64 + 256 = 320.
  int width = data[4] | data[5] << 8;
  int height = data[6] | data[7] << 8;
  // Both fit in 16 bits, but their product overflows 32; and no game graphic is that large.
  if (width > kMaxImageSide || height > kMaxImageSide) throw GameError(kInvalidXyzImage);

  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw GameError(kZlibError);
  std::size_t pixelBytes = std::size_t(width) * height;
  // Zero-filled, so a stream that ends properly but too early leaves the remaining indices at 0.
  std::vector<uint8_t> out(768 + pixelBytes, 0);
  z.next_in = const_cast<Bytef*>(data.data() + 8);
  z.avail_in = static_cast<uInt>(data.size() - 8);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // With Z_FINISH, input that is cut off or unpacks to more than the buffer holds returns
  // Z_BUF_ERROR, which is negative and throws below.
  int result = inflate(&z, Z_FINISH);
  // Released before the result is tested, so zlib's state is freed on failure too.
  inflateEnd(&z);
  if (result < 0) throw GameError(kZlibError);

  bitmap.Width = width;
  bitmap.Height = height;
  bitmap.BitsPerPixel = 8;
  for (int i = 0; i < 256; ++i)
    bitmap.Palette[i] = PaletteEntry{out[3 * i], out[3 * i + 1], out[3 * i + 2], 0};
  bitmap.Pixels.assign(out.begin() + 768, out.end());
}

std::string XyzImage::WriteXyz(const DecodedImage& source) {
  DecodedImage reduced;
  const DecodedImage* bitmap = &source;
  if (source.BitsPerPixel != 8) {
    reduced = QuantizeToPalette(RgbaFromBitmap(source));
    bitmap = &reduced;
  }
  if (bitmap->Width > 0xFFFF || bitmap->Height > 0xFFFF || bitmap->Width < 0 || bitmap->Height < 0)
    throw GameError(kInvalidXyzImage);
  std::vector<uint8_t> raw(768);
  for (int i = 0; i < 256; ++i) {
    raw[3 * i] = bitmap->Palette[i].Red;
    raw[3 * i + 1] = bitmap->Palette[i].Green;
    raw[3 * i + 2] = bitmap->Palette[i].Blue;
  }
  raw.insert(raw.end(), bitmap->Pixels.begin(), bitmap->Pixels.end());
  // compressBound gives the worst case; compress2 then lowers packedSize to the real length, and
  // only that many bytes are appended.
  uLongf packedSize = compressBound(raw.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), raw.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw GameError(kZlibError);
  std::string file = "XYZ1";
  for (int v : {bitmap->Width, bitmap->Height}) {
    file.push_back(char(v & 0xFF));
    file.push_back(char(v >> 8));
  }
  file.append(reinterpret_cast<const char*>(packed.data()), packedSize);
  return file;
}

}  // namespace veskan
