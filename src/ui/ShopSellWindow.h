#pragma once
// The party's items for sale in two columns.
#include <cstdint>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class ShopSellWindow : public Window {
 public:
  using Window::Window;
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  // The inventory's item at the cursor; 0 when the party carries nothing.
  int32_t CurrentItem() const;
};

}  // namespace veskan
