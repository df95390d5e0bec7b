#pragma once
// The goods with their prices.
#include <cstdint>
#include <vector>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class ShopBuyWindow : public Window {
 public:
  ShopBuyWindow(GameContext& context, const std::vector<int32_t>& goods) : Window(context), goods_(goods) {}
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  // The goods at the cursor; 0 when the list is empty.
  int32_t CurrentItem() const;

 private:
  const std::vector<int32_t>& goods_;
};

}  // namespace veskan
