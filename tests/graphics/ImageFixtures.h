/*
 * Builds PNG files in memory as byte strings, by two routes. Chunk frames any payload, and its
 * results are joined after the signature to form a file by hand, while WritePngWithLibpng encodes
 * the samples of a PngRecipe. IdatStream takes a finished PNG apart, and ResplitIdat uses it to
 * put the same data back together with other chunk borders. The functions share no state.
 */
#pragma once
// Small images built in the tests: PNG chunks by hand for crafted faults, and libpng-written
// files for the kinds our own writer never makes.
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace veskan::testing {

// The span only points into the string, which must outlive it and stay unchanged while the span is
// in use.
inline std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Most significant byte first, as PNG stores its integers: 0x01020304 is appended as 01 02 03 04.
inline void PutU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift & 0xFF));
}

// The length field counts the data alone, while the CRC covers type and data. Empty data therefore
// still gives a 12-byte chunk. The type must have at least four characters, since exactly four are
// read.
inline std::string Chunk(const char* type, const std::string& data) {
  std::string out;
  PutU32(out, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
  return out;
}

inline std::string PngSignature() { return std::string("\x89PNG\r\n\x1A\n", 8); }

// The values go in unchecked, so a header that no encoder would write can be made too. The two
// zero bytes are the compression and filter methods, which brings the data to 13 bytes.
inline std::string Ihdr(uint32_t w, uint32_t h, int depth, int colourType, int interlace = 0) {
  std::string d;
  PutU32(d, w);
  PutU32(d, h);
  d += char(depth);
  d += char(colourType);
  d += '\0';
  d += '\0';
  d += char(interlace);
  return Chunk("IHDR", d);
}

// compressBound gives the worst-case size to allocate. compress2 then sets size to the bytes
// really written, and the string is cut to that.
inline std::string Deflate(const std::string& raw, int level = 9) {
  uLongf size = compressBound(raw.size());
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            raw.size(), level);
  out.resize(size);
  return out;
}

inline std::string IendChunk() { return Chunk("IEND", ""); }

// The IDAT payloads of a PNG, concatenated.
inline std::string IdatStream(const std::string& png, std::string* head = nullptr,
                              std::string* tail = nullptr) {
  std::string stream;
  // Starts behind the 8-byte signature, which ends up in neither head nor tail.
  std::size_t pos = 8;
  bool seen = false;
  // 12 bytes are the length, type and CRC around the data, so this is the smallest possible chunk.
  while (pos + 12 <= png.size()) {
    // The casts to uint8_t matter where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and spoil the higher bits.
    uint32_t len = uint32_t(uint8_t(png[pos])) << 24 | uint32_t(uint8_t(png[pos + 1])) << 16 |
                   uint32_t(uint8_t(png[pos + 2])) << 8 | uint8_t(png[pos + 3]);
    std::string type = png.substr(pos + 4, 4);
    std::string whole = png.substr(pos, 12 + len);
    if (type == "IDAT") {
      stream += png.substr(pos + 8, len);
      seen = true;
    } else if (!seen && head) {
      *head += whole;
    } else if (seen && tail) {
      *tail += whole;
    }
    pos += 12 + len;
  }
  return stream;
}

// The same PNG with its image data cut at the given offsets into separate IDAT chunks.
inline std::string ResplitIdat(const std::string& png, const std::vector<std::size_t>& cuts) {
  std::string head, tail;
  std::string stream = IdatStream(png, &head, &tail);
  std::string out = PngSignature() + head;
  std::size_t from = 0;
  // The cuts are offsets into the joined stream and must ascend without passing its end. Cuts 3
  // and 10 in 25 bytes give chunks of 3, 7 and 15 bytes, and a repeated cut gives an empty IDAT
  // chunk.
  for (std::size_t cut : cuts) {
    out += Chunk("IDAT", stream.substr(from, cut - from));
    from = cut;
  }
  out += Chunk("IDAT", stream.substr(from));
  return out + tail;
}

struct PngRecipe {
  int width = 0, height = 0;
  int colourType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  // Must hold width * height * channels values, so a 2 x 2 RGB image needs 12. A palette image has
  // one index per pixel.
  std::vector<uint16_t> samples;  // per pixel, per channel, row after row
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // tRNS for palette images
  bool hasKey = false;                // tRNS colour for grey / RGB
  png_color_16 key{};
};

inline void AppendToString(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// Without a flush function libpng would fall back on its default, which expects a FILE and not a
// string.
inline void NoFlush(png_structp) {}

// Written by libpng itself: any colour type, bit depth and interlacing.
inline std::string WritePngWithLibpng(const PngRecipe& recipe) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error jumps back to this point, and the caller gets an empty string.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colourType,
               recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!recipe.palette.empty())
    png_set_PLTE(png, info, const_cast<png_colorp>(recipe.palette.data()), int(recipe.palette.size()));
  if (!recipe.paletteAlpha.empty())
    png_set_tRNS(png, info, const_cast<png_bytep>(recipe.paletteAlpha.data()),
                 int(recipe.paletteAlpha.size()), nullptr);
  if (recipe.hasKey) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16p>(&recipe.key));
  // Writes the chunks that come before the image data, so palette and transparency have to be set
  // by now.
  png_write_info(png, info);
  if (recipe.bitDepth == 16) png_set_swap(png);  // samples are given in host order
  int channels = png_get_channels(png, info);
  std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<std::vector<uint8_t>> rows(recipe.height, std::vector<uint8_t>(rowBytes, 0));
  for (int y = 0; y < recipe.height; ++y)
    for (int x = 0; x < recipe.width; ++x)
      for (int c = 0; c < channels; ++c) {
        uint16_t v = recipe.samples[(std::size_t(y) * recipe.width + x) * channels + c];
        std::size_t sample = std::size_t(x) * channels + c;
        if (recipe.bitDepth == 16) {
          std::memcpy(&rows[y][2 * sample], &v, 2);
        } else if (recipe.bitDepth == 8) {
          rows[y][sample] = uint8_t(v);
        } else {
          // Packs samples from the high bits down. At depth 2, sample 5 starts at bit 10, so it
          // goes to byte 1, shifted left by 4. A value too large for the depth would spill into
          // the sample before it.
          std::size_t bit = sample * recipe.bitDepth;
          rows[y][bit / 8] |= uint8_t(v << (8 - recipe.bitDepth - bit % 8));
        }
      }
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  // Takes all rows at once because an interlaced image is written in several passes over them.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace veskan::testing
