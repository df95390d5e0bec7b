#pragma once
// The character table, one page at a time, with the cell the cursor stands on.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/NameCharPage.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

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
