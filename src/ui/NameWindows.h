#pragma once
// Name entry's windows and its character table: pages of 9 rows x 10 cells, each cell a text
// that a choice appends or nothing; row 8 holds the page switch (column 6) and done (column 8).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "window/Window.h"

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

class NameViewWindow : public Window {
 public:
  using Window::Window;
  void SetupView();
  void SetEnteredName(std::string_view text);
  void Refresh() override;

  std::string EnteredName;

 private:
  // The name in units of at most two bytes, 16 pixels apart, each ending between characters.
  std::vector<std::string_view> Units() const;
};

class NameInputWindow : public Window {
 public:
  using Window::Window;
  void SetupTable(std::vector<NameCharPage> pages);
  void SetPage(int page);
  void MoveTo(int column, int row);
  void Refresh() override;
  void Update() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const std::string& CellText() const { return CurrentPage().At(CellColumn, CellRow); }
  const NameCharPage& CurrentPage() const { return pages_[static_cast<size_t>(Page)]; }

  int32_t CellColumn = 0;
  int32_t CellRow = 0;
  int32_t Page = 0;

 private:
  std::vector<NameCharPage> pages_;
};

}  // namespace veskan
