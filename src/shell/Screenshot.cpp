#include "shell/Screenshot.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "graphics/VireonBoard.h"
#include "shell/Errors.h"

namespace veskan {
namespace {

void PutBE32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBE32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBE32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

void SaveScreenshot(const TVireonBoard& board, const std::string& path) {
  // 5-6-5 widened to 8 bits per channel by repeating the high bits.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(board.Height()) * (board.Width() * 3 + 1));
  for (int y = 0; y < board.Height(); ++y) {
    raw.push_back(0);
    const uint16_t* row = board.ScanLine(y);
    for (int x = 0; x < board.Width(); ++x) {
      unsigned r = row[x] >> 11, g = (row[x] >> 5) & 63, b = row[x] & 31;
      raw.push_back(static_cast<uint8_t>((r << 3) | (r >> 2)));
      raw.push_back(static_cast<uint8_t>((g << 2) | (g >> 4)));
      raw.push_back(static_cast<uint8_t>((b << 3) | (b >> 2)));
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  PutBE32(ihdr, static_cast<uint32_t>(board.Width()));
  PutBE32(ihdr, static_cast<uint32_t>(board.Height()));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  if (!out) throw EVeskanError(path + ": cannot write the screenshot");
}

std::string ScreenshotFolder() {
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return std::string(pictures) + "/veskan";
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/veskan/screenshots";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/veskan/screenshots";
  return "screenshots";
}

}  // namespace veskan
