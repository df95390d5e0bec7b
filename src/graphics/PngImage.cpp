/*
 * Turns PNG bytes in memory into bitmaps by two separate routes. ReadPng walks the chunks itself:
 * IHDR sizes the bitmap and creates the row decoder, IDAT data is inflated through it, and rows
 * are unfiltered and stored as they complete. ReadPngAnyKind hands the bytes to libpng, reading
 * header, rows and palette in that order through one handle. Both clear their outputs first and
 * report failure by throwing; ReadPng may then leave a partly filled bitmap behind.
 */
#include "graphics/PngImage.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "graphics/ImageLoader.h"

namespace veskan {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Reads big-endian fields, every read bounded by the bytes present.
class ChunkReader {
 public:
  explicit ChunkReader(std::span<const uint8_t> data) : data_(data) {}
  const uint8_t* Take(std::size_t n) {
    // Comparing n with what is left, rather than adding it to pos_, cannot wrap: pos_ never passes
    // the size, so even a chunk length near 4 GiB is refused.
    if (n > data_.size() - pos_) throw ReadError(kStreamReadError);
    const uint8_t* p = data_.data() + pos_;
    pos_ += n;
    return p;
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }

 private:
  std::span<const uint8_t> data_;
  std::size_t pos_ = 0;
};

struct ChunkHead {
  uint32_t length = 0;
  char type[5] = {};
  bool Is(const char* t) const { return std::memcmp(type, t, 4) == 0; }
};

ChunkHead ReadChunkHead(ChunkReader& in) {
  ChunkHead head;
  head.length = in.U32();
  std::memcpy(head.type, in.Take(4), 4);
  return head;
}

// Owns the inflate stream so that it is released however the reader leaves.
class Inflater {
 public:
  Inflater() {
    if (inflateInit(&stream_) != Z_OK) throw GameError(kZlibError);
  }
  ~Inflater() { inflateEnd(&stream_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  z_stream& Stream() { return stream_; }

 private:
  z_stream stream_{};
};

// Decodes rows as IDAT data arrives; rows may be split anywhere across chunks.
class RowDecoder {
 public:
  // The bitmap must already have its size. A row takes one filter byte plus its data, so a 10 by 4
  // RGB image expects (30 + 1) * 4 = 124 bytes, and stage_ shrinks to that. The members initialise
  // in declaration order, each size relying on an earlier one. previous_ starts as zeros, which
  // the filters need above the first row.
  RowDecoder(DecodedImage& bitmap, int bytesPerPixel)
      : bitmap_(bitmap),
        bpp_(bytesPerPixel),
        dataBytes_(std::size_t(bitmap.Width) * bytesPerPixel),
        current_(dataBytes_ + 1, 0),
        previous_(dataBytes_ + 1, 0),
        remaining_((dataBytes_ + 1) * std::size_t(bitmap.Height)),
        stage_(std::min<std::size_t>(remaining_, 1 << 16)) {}

  bool Done() const { return row_ >= bitmap_.Height; }
  bool InsideRow() const { return filled_ > 0; }

  // Inflates until the input is used up or every row is decoded. Output goes through a large
  // buffer, where zlib's fast path works, and never past the image's last byte.
  void Feed(z_stream& z, const uint8_t* data, std::size_t size) {
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    while (!Done() && z.avail_in > 0) {
      std::size_t want = std::min(stage_.size(), remaining_);
      z.next_out = stage_.data();
      z.avail_out = static_cast<uInt>(want);
      uInt inBefore = z.avail_in;
      int result = inflate(&z, Z_NO_FLUSH);
      if (result < 0) throw GameError(kZlibError);
      std::size_t produced = want - z.avail_out;
      // A finished stream with input left would otherwise be asked again forever.
      if (z.avail_in == inBefore && produced == 0) throw GameError(kZlibError);
      remaining_ -= produced;
      // One inflate call may end a row, hold whole rows and begin another. With 31-byte rows and
      // 20 bytes already held, 50 new bytes are taken as 11, 31 and 8.
      for (std::size_t used = 0; used < produced;) {
        std::size_t n = std::min(produced - used, current_.size() - filled_);
        std::memcpy(current_.data() + filled_, stage_.data() + used, n);
        filled_ += n;
        used += n;
        if (filled_ == current_.size()) FinishRow();
      }
    }
  }

 private:
  void FinishRow() {
    UnfilterPngRow(current_.data(), previous_.data() + 1, dataBytes_, bpp_);
    if (dataBytes_ > 0) {
      uint8_t* out = bitmap_.Row(row_);
      std::memcpy(out, current_.data() + 1, dataBytes_);
      if (bpp_ == 3)
        for (std::size_t i = 0; i + 2 < dataBytes_; i += 3) std::swap(out[i], out[i + 2]);
    }
    // The unfiltered row becomes the reference for the next one. Its bytes must still be in file
    // order, which is why the swap to BGR is done only in the bitmap's copy.
    std::swap(current_, previous_);
    filled_ = 0;
    ++row_;
  }

  DecodedImage& bitmap_;
  int bpp_;
  std::size_t dataBytes_;
  std::vector<uint8_t> current_, previous_;
  std::size_t remaining_;  // bytes of filtered rows still to come
  std::vector<uint8_t> stage_;
  std::size_t filled_ = 0;
  int row_ = 0;
};

// Picks whichever of a, b and c is nearest to a + b - c, ties going in that order, as the format
// requires. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is
// 20.
int Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// Works in place from left to right, so d[i - b] is already restored when it is used. The first
// bpp bytes have no left neighbour and count it as 0. Sums wrap at 256: with filter 1, a byte of
// 250 after a left value of 10 becomes 4.
void UnfilterPngRow(uint8_t* row, const uint8_t* up, std::size_t n, int bpp) {
  uint8_t* d = row + 1;
  const std::size_t b = static_cast<std::size_t>(bpp);
  switch (row[0]) {
    case 1:
      for (std::size_t i = b; i < n; ++i) d[i] = uint8_t(d[i] + d[i - b]);
      break;
    case 2:
      for (std::size_t i = 0; i < n; ++i) d[i] = uint8_t(d[i] + up[i]);
      break;
    case 3:
      // Left and above are added as int before halving, so 255 and 255 average to 255 instead of
      // wrapping.
      for (std::size_t i = 0; i < n; ++i) d[i] = uint8_t(d[i] + ((i >= b ? d[i - b] : 0) + up[i]) / 2);
      break;
    case 4:
      for (std::size_t i = 0; i < n; ++i)
        d[i] = uint8_t(d[i] + (i >= b ? Paeth(d[i - b], up[i], up[i - b]) : Paeth(0, up[i], 0)));
      break;
    default:  // None, and unknown types, leave the row as it is
      break;
  }
}

void PngImage::ReadPng(DecodedImage& bitmap, std::span<const uint8_t> data) {
  bitmap = DecodedImage{};
  ChunkReader in(data);
  // Fewer than eight bytes raise ReadError inside Take; eight wrong ones raise GameError here.
  if (std::memcmp(in.Take(8), kSignature, 8) != 0) throw GameError(kInvalidPngImage);
  // All IDAT chunks form one zlib stream, so a single inflater must keep its state across them.
  Inflater inflater;
  uint8_t palette[768] = {};
  std::unique_ptr<RowDecoder> rows;

  for (;;) {
    ChunkHead chunk = ReadChunkHead(in);
    if (chunk.Is("IHDR")) {
      // A second header would resize the bitmap under the row decoder.
      if (rows || chunk.length != 13) throw GameError(kInvalidPngImage);
      const uint8_t* h = in.Take(13);
      uint32_t width = uint32_t(h[0]) << 24 | uint32_t(h[1]) << 16 | uint32_t(h[2]) << 8 | h[3];
      uint32_t height = uint32_t(h[4]) << 24 | uint32_t(h[5]) << 16 | uint32_t(h[6]) << 8 | h[7];
      int depth = h[8], colourType = h[9], interlace = h[12];
      // Compared while still unsigned, so a width of 0x80000000 is refused instead of turning
      // negative in the cast below.
      if (width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide))
        throw GameError(kInvalidPngImage);
      if (depth != 8 || (colourType != 2 && colourType != 3) || interlace != 0)
        throw GameError(kUnsupportedPngImage);
      bitmap.Width = static_cast<int>(width);
      bitmap.Height = static_cast<int>(height);
      bitmap.BitsPerPixel = colourType == 2 ? 24 : 8;
      // The pixels must exist before any row is decoded, as the decoder writes straight into them.
      bitmap.Pixels.assign(std::size_t(bitmap.RowBytes()) * bitmap.Height, 0);
      rows = std::make_unique<RowDecoder>(bitmap, colourType == 2 ? 3 : 1);
    } else if (chunk.Is("PLTE")) {
      // 768 bytes are 256 entries of three, the size of the local array the chunk is copied into.
      if (chunk.length > 768) throw GameError(kInvalidPngImage);
      std::memcpy(palette, in.Take(chunk.length), chunk.length);
    } else if (chunk.Is("IDAT")) {
      if (!rows) throw GameError(kInvalidPngImage);
      if (rows->Done()) {
        in.Take(chunk.length);  // data after the last row is ignored
      } else {
        // If the chunk ends exactly between two rows, the loop below is skipped and other chunk
        // types may come before the next IDAT.
        rows->Feed(inflater.Stream(), in.Take(chunk.length), chunk.length);
        // A row cut at the chunk's end must go on in the very next chunk.
        while (!rows->Done() && rows->InsideRow()) {
          // Steps over the CRC of the chunk just used to reach the next head. The CRC of the last
          // chunk in the run is left for the shared read at the foot of the outer loop.
          in.U32();
          chunk = ReadChunkHead(in);
          if (!chunk.Is("IDAT")) throw GameError(kInvalidPngImage);
          rows->Feed(inflater.Stream(), in.Take(chunk.length), chunk.length);
        }
      }
    } else if (chunk.Is("IEND")) {
      if (chunk.length != 0) throw GameError(kInvalidPngImage);
      // The break skips the shared CRC read, so it happens here. Rows that never arrived keep the
      // zeros set at IHDR.
      in.U32();
      break;
    } else {
      in.Take(chunk.length);
    }
    in.U32();  // the CRC, read but not checked
  }

  // Copied last, so a PLTE that follows the image data still counts. Entries the file does not
  // give come out black.
  for (int i = 0; i < 256; ++i)
    bitmap.Palette[i] = PaletteEntry{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 0};
}

namespace {

// libpng reports errors by longjmp; the reading steps run in these C-style frames, which hold
// no object with a destructor.
struct PngSource {
  const uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

// pos never passes size, so the subtraction cannot wrap. png_error does not return, so the copy
// runs only when enough bytes are left.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > source->size - source->pos) png_error(png, "truncated");
  std::memcpy(out, source->data + source->pos, n);
  source->pos += n;
}

// Jumps back to the setjmp of the step that is running, so each step must set its own before it
// starts reading.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

bool ReadHeader(png_structp png, png_infop info, bool* isPalette) {
  // setjmp gives 0 on the straight path and 1 after a jump from OnPngError, which turns a libpng
  // failure further down into false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  int colourType = png_get_color_type(png, info);
  *isPalette = colourType == PNG_COLOR_TYPE_PALETTE;
  if (*isPalette) {
    // Spreads smaller indices to one byte each without scaling them: index 3 of a 2-bit image
    // stays 3.
    png_set_packing(png);
  } else {
    png_set_expand(png);  // low-bit grey to 8 bits, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only where the image has none, so that every pixel ends up with four
    // bytes.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // Must follow the transforms, since it recomputes the row size that the caller checks and
  // allocates by.
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

// The entries remain libpng's and must be copied before the handle is destroyed. A missing palette
// gives a count of 0, not a failure.
bool ReadPaletteEntries(png_structp png, png_infop info, png_colorp* entries, int* count) {
  if (setjmp(png_jmpbuf(png))) return false;
  *count = 0;
  if (png_get_PLTE(png, info, entries, count) == 0) *count = 0;
  return true;
}

// Lives in the frame of ReadPngAnyKind, which no longjmp crosses, so its destructor runs on return
// and on throw. Copying is barred because two owners would free the same structures.
class PngReadHandle {
 public:
  PngReadHandle() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) throw GameError(kInvalidPngImage);
  }
  ~PngReadHandle() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReadHandle(const PngReadHandle&) = delete;
  PngReadHandle& operator=(const PngReadHandle&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

void PngImage::ReadPngAnyKind(std::span<const uint8_t> data, DecodedImage& palette, RgbaImage& rgba) {
  palette = DecodedImage{};
  rgba = RgbaImage{};
  PngReadHandle handle;
  png_structp png = handle.png();
  png_infop info = handle.info();
  PngSource source{data.data(), data.size(), 0};
  png_set_read_fn(png, &source, ReadFromMemory);
  // Set before the header is read, so libpng refuses an oversized image before any pixels are
  // allocated.
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, 16u << 20);
  // The kit's own reader never checked CRCs; neither do we.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);

  bool isPalette = false;
  if (!ReadHeader(png, info, &isPalette)) throw GameError(kInvalidPngImage);
  int width = static_cast<int>(png_get_image_width(png, info));
  int height = static_cast<int>(png_get_image_height(png, info));
  // Confirms the layout the transforms should give: a width of 10 must yield 10 bytes for palette
  // images and 40 for RGBA.
  std::size_t rowBytes = png_get_rowbytes(png, info);
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      rowBytes != std::size_t(width) * (isPalette ? 1 : 4))
    throw GameError(kInvalidPngImage);

  std::vector<uint8_t> pixels(rowBytes * height);
  std::vector<png_bytep> rowPointers(height);
  for (int y = 0; y < height; ++y) rowPointers[y] = pixels.data() + rowBytes * y;
  if (!ReadRows(png, rowPointers.data())) throw GameError(kInvalidPngImage);

  if (!isPalette) {
    rgba.Width = width;
    rgba.Height = height;
    rgba.Pixels = std::move(pixels);
    return;
  }
  png_colorp entries = nullptr;
  int count = 0;
  if (!ReadPaletteEntries(png, info, &entries, &count)) throw GameError(kInvalidPngImage);
  palette.Width = width;
  palette.Height = height;
  palette.BitsPerPixel = 8;
  palette.Pixels = std::move(pixels);
  for (int i = 0; i < std::min(count, 256); ++i)
    palette.Palette[i] = PaletteEntry{entries[i].red, entries[i].green, entries[i].blue, 0};
}

}  // namespace veskan
