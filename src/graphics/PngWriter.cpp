/*
 * Builds a whole PNG in a string, which the file functions then write out. EncodePng emits the
 * signature, header and optional palette, passes each row through one Deflater that cuts its
 * output into IDAT chunks, and makes an empty finishing call before IEND. Boards are first widened
 * to a 24-bit bitmap and then take the same path.
 */
#include "graphics/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/Errors.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"

namespace veskan {
namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift & 0xFF));
}

void PutChunk(std::string& out, const char* type, const uint8_t* data, std::size_t size) {
  PutU32(out, uint32_t(size));
  // Taken after the length is written, because the CRC covers the type and data only.
  std::size_t start = out.size();
  out.append(type, 4);
  if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(size + 4));
  PutU32(out, uint32_t(crc));
}

class Deflater {
 public:
  Deflater() {
    if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK) throw GameError(kZlibError);
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Deflates `size` bytes, writing an IDAT chunk each time the buffer fills.
  void Add(std::string& out, const uint8_t* data, std::size_t size, bool finish,
           std::vector<uint8_t>& buffer) {
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = uInt(size);
    for (;;) {
      // Output is appended after what earlier calls left, so short rows share a chunk. Callers
      // must therefore pass the same buffer until the finishing call.
      stream_.next_out = buffer.data() + used_;
      stream_.avail_out = uInt(buffer.size() - used_);
      int result = deflate(&stream_, finish ? Z_FINISH : Z_NO_FLUSH);
      // Z_BUF_ERROR is let through: it only means that a repeated call found nothing to do.
      if (result == Z_STREAM_ERROR) throw GameError(kZlibError);
      used_ = buffer.size() - stream_.avail_out;
      if (used_ == buffer.size()) {
        PutChunk(out, "IDAT", buffer.data(), used_);
        used_ = 0;
        // A full buffer may hide more pending output even when all input is taken, so deflate is
        // asked again before the end test.
        continue;
      }
      if (finish ? result == Z_STREAM_END : stream_.avail_in == 0) break;
    }
    if (finish && used_ > 0) {
      PutChunk(out, "IDAT", buffer.data(), used_);
      used_ = 0;
    }
  }

 private:
  z_stream stream_{};
  std::size_t used_ = 0;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the stream first, so the test below also catches a write that fails late, such
  // as on a full disk.
  out.close();
  if (!out) throw GameError(path + ": cannot be written");
}

}  // namespace

std::string EncodePng(const DecodedImage& bitmap, std::size_t idatChunkBytes) {
  // Any depth other than 8 is treated as 24-bit, so its rows must hold BGR triples.
  bool palette = bitmap.BitsPerPixel == 8;
  std::string out("\x89PNG\r\n\x1A\n", 8);
  uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    // The highest byte goes first: a width of 300 is stored as 0, 0, 1, 44.
    header[i] = uint8_t(uint32_t(bitmap.Width) >> (24 - 8 * i));
    header[4 + i] = uint8_t(uint32_t(bitmap.Height) >> (24 - 8 * i));
  }
  header[8] = 8;
  header[9] = palette ? 3 : 2;
  PutChunk(out, "IHDR", header, sizeof header);
  if (palette) {
    uint8_t entries[768];
    for (int i = 0; i < 256; ++i) {
      entries[3 * i] = bitmap.Palette[i].Red;
      entries[3 * i + 1] = bitmap.Palette[i].Green;
      entries[3 * i + 2] = bitmap.Palette[i].Blue;
    }
    PutChunk(out, "PLTE", entries, sizeof entries);
  }
  Deflater deflater;
  // An empty buffer would count as full on every pass and keep Add looping, hence the minimum of
  // one byte.
  std::vector<uint8_t> buffer(std::max<std::size_t>(1, idatChunkBytes));
  std::vector<uint8_t> row(std::size_t(std::max(0, bitmap.RowBytes())) + 1);
  for (int y = 0; y < bitmap.Height; ++y) {
    row[0] = 0;
    if (row.size() > 1) std::memcpy(row.data() + 1, bitmap.Row(y), row.size() - 1);
    if (!palette)
      for (std::size_t i = 1; i + 2 < row.size(); i += 3) std::swap(row[i], row[i + 2]);
    deflater.Add(out, row.data(), row.size(), false, buffer);
  }
  deflater.Add(out, nullptr, 0, true, buffer);
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

void WritePngFile(const std::string& path, const DecodedImage& bitmap) { WriteFile(path, EncodePng(bitmap)); }

DecodedImage BitmapFromBoard(const ScreenBoard& board) {
  DecodedImage bitmap;
  bitmap.Width = board.Width();
  bitmap.Height = board.Height();
  bitmap.BitsPerPixel = 24;
  bitmap.Pixels.resize(std::size_t(bitmap.RowBytes()) * bitmap.Height);
  for (int y = 0; y < bitmap.Height; ++y) {
    const uint16_t* src = board.ScanLine(y);
    uint8_t* dst = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width; ++x) {
      uint16_t p = src[x];
      // Each field's top bits are repeated below it to reach the full range: red 31 becomes 248 +
      // 7 = 255, and green 32 becomes 128 + 2 = 130.
      int r = p >> 11, g = p >> 5 & 0x3F, b = p & 0x1F;
      dst[3 * x] = uint8_t(b << 3 | b >> 2);  // BGR, as decoded truecolour rows are
      dst[3 * x + 1] = uint8_t(g << 2 | g >> 4);
      dst[3 * x + 2] = uint8_t(r << 3 | r >> 2);
    }
  }
  return bitmap;
}

std::string EncodeBoardPng(const ScreenBoard& board) { return EncodePng(BitmapFromBoard(board)); }

void WriteBoardPngFile(const std::string& path, const ScreenBoard& board) {
  WriteFile(path, EncodeBoardPng(board));
}

}  // namespace veskan
