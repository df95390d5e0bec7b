#pragma once
// Small crafted sheets and boards for the drawing tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/ScreenBoard.h"
#include "graphics/Sheet.h"

namespace veskan::testing {

constexpr uint16_t kBackground = 0xFFFF;  // a board word no fixture sheet produces

struct RgbWord {
  int r, g, b;
  friend bool operator==(const RgbWord&, const RgbWord&) = default;
};
inline RgbWord Split(uint16_t w) { return {w >> 11, (w >> 5) & 63, w & 31}; }
inline std::string ToString(const RgbWord& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A sheet whose pixel (x, y) holds index 1 + x + w * y and whose colour word for index i is i,
// so that a board word tells which source pixel landed there. Needs w * h <= 254.
inline void MakeNumberedSheet(Sheet& sheet, int w, int h) {
  sheet.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sheet.ScanLine(y)[x] = static_cast<uint8_t>(1 + x + w * y);
  for (int i = 0; i < 256; ++i) sheet.ColorTable[i] = static_cast<uint16_t>(i);
}

inline uint16_t Numbered(int w, int sx, int sy) { return static_cast<uint16_t>(1 + sx + w * sy); }

inline void FillBoard(ScreenBoard& board, uint16_t word) {
  for (int y = 0; y < board.Height(); ++y)
    for (int x = 0; x < board.Width(); ++x) board.ScanLine(y)[x] = word;
}

inline std::vector<uint16_t> Snapshot(const ScreenBoard& board) {
  std::vector<uint16_t> words;
  for (int y = 0; y < board.Height(); ++y)
    words.insert(words.end(), board.ScanLine(y), board.ScanLine(y) + board.Width());
  return words;
}

// The board as rows of hex words, for readable failure messages.
inline std::string Dump(const ScreenBoard& board) {
  std::string s;
  char buf[8];
  for (int y = 0; y < board.Height(); ++y) {
    for (int x = 0; x < board.Width(); ++x) {
      std::snprintf(buf, sizeof buf, "%4x ", board.Pixel(x, y));
      s += buf;
    }
    s += '\n';
  }
  return s;
}

}  // namespace veskan::testing
