/*
 * Draws the page of ten block ranges that contains the shared position's current block, each row
 * marked S or V by the mode.
 */
#include "ui/DebugListWindow.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "ui/DebugText.h"

namespace veskan {

void DebugListWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible()) return;
  const int32_t page = position_.Block() / 10;
  for (int i = 0; i < 10; ++i) {
    // Block 37 is on page 3, so the rows are blocks 30 to 39 and the first reads 0301-0310.
    const int64_t block = int64_t{page} * 10 + i;
    char range[32];
    std::snprintf(range, sizeof range, "%.4lld-%.4lld", static_cast<long long>(block * 10 + 1),
                  static_cast<long long>(block * 10 + 10));
    std::string row(position_.DebugMode == 0 ? "S" : "V");
    row += kSpace;
    row += '[';
    row += kSpace;
    row += range;
    row += kSpace;
    row += ']';
    DrawText(8, 16 * i + 8, true, 0, row);
  }
}

}  // namespace veskan
