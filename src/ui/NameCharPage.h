#pragma once
// Name entry's character table: pages of 9 rows x 10 cells, each cell a text that a choice
// appends or nothing; row 8 holds the page switch (column 6) and done (column 8).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veskan {

class TextCodec;

struct NameCharPage {
  static constexpr int kRows = 9, kColumns = 10;
  static constexpr int kSwitchColumn = 6, kDoneColumn = 8, kCommandRow = 8;
  // Game bytes; an empty text is a cell that holds nothing.
  std::array<std::array<std::string, kColumns>, kRows> Cells;
  // The label of the page switch that leads here.
  std::string Label;

  const std::string& At(int column, int row) const {
    return Cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }
  bool IsEmpty(int column, int row) const { return At(column, row).empty(); }
};

// The pages a game of this code page offers. Shift-JIS games get the letter and symbol pages;
// other single-byte games also get their own script's letters (Cyrillic and Greek first, the
// accented Latin letters third); other two-byte games get the characters of `currentName` that
// the letter page lacks on its empty row. Without a codec the game is taken as Shift-JIS.
std::vector<NameCharPage> NameCharPages(const TextCodec* codec, std::string_view currentName);

}  // namespace veskan
