/*
 * Shows one page of the character table and moves a cursor over its cells with the arrow keys. The
 * window has a single cursor item, and MoveTo shifts that item's position and width to the chosen
 * cell. SetupTable must supply the pages before the current cell is read, since CurrentPage
 * indexes them unchecked.
 */
#include "ui/NameInputWindow.h"

#include <algorithm>
#include <utility>

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

constexpr int kRows = NameCharPage::kRows, kColumns = NameCharPage::kColumns;

// Columns are 24 apart, with 6 more between the two halves: column 4 is at 104, column 5 at 134.
int CellX(int column) { return 24 * column + (column <= 4 ? 8 : 14); }

}  // namespace

void NameInputWindow::SetupTable(std::vector<NameCharPage> pages) {
  pages_ = std::move(pages);
  Setup(32, 72, false, 160, 256);
  SetCursorActive(true);
  // The same values MoveTo(0, 0) would give for a one-character cell, set without drawing.
  TextX = 8;
  FirstRowY = 8;
  CursorWidth = 12;
  CursorHeight = 16;
  ItemCount = 1;
  CellColumn = CellRow = 0;
  Page = 0;
}

void NameInputWindow::SetPage(int page) {
  Page = pages_.empty() ? 0 : std::clamp(page, 0, PageCount() - 1);
  Refresh();
}

void NameInputWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible() || pages_.empty()) return;
  const NameCharPage& page = CurrentPage();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (!page.IsEmpty(c, r)) DrawText(CellX(c), 16 * r + 8, true, 0, page.At(c, r));
  DrawCursorItem(0, true);
}

void NameInputWindow::MoveTo(int column, int row) {
  // The old cursor is handled before the fields change, the new one after. For column 8, row 8
  // they become x 206, y 136 and width 36, as the label starts with '<'.
  DrawCursorItem(0, false);
  CellColumn = column;
  CellRow = row;
  TextX = CellX(column);
  FirstRowY = 16 * row + 8;
  CursorWidth = CellText().rfind('<', 0) == 0 ? 36 : 12;
  CursorIndex = 0;
  BlinkCount = 0;
  DrawCursorItem(0, true);
}

void NameInputWindow::Update() {
  Window::Update();
  if (!IsReady() || pages_.empty()) return;
  const MultiInput& input = *Context().Input;
  const NameCharPage& page = CurrentPage();
  int c = CellColumn, r = CellRow;
  const bool right = input.IsRepeated(liRight), left = input.IsRepeated(liLeft);
  if (input.IsRepeated(liDown)) r = (r + 1) % kRows;
  if (input.IsRepeated(liUp)) r = (r + kRows - 1) % kRows;
  if (right) c = (c + 1) % kColumns;
  if (left) c = (c + kColumns - 1) % kColumns;
  // Sideways moves jump the gap: right from column 8 meets empty 9 and wraps to 0. A move down
  // from row 7, column 9 has no direction to continue in, so it steps left onto column 8.
  if (page.IsEmpty(c, r)) {
    if (right) c = (c + 1) % kColumns;
    if (left) c = (c + kColumns - 1) % kColumns;
    if (page.IsEmpty(c, r)) c = (c + kColumns - 1) % kColumns;
  }
  if (c == CellColumn && r == CellRow) return;
  System().PlaySystemSound(0);
  MoveTo(c, r);
}

}  // namespace veskan
