#pragma once
// The quantity with its total price.
#include <cstdint>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class ShopNumberWindow : public Window {
 public:
  using Window::Window;
  // Placement and cursor, once per visit.
  void SetupOnce();
  void Refresh() override;
  void Update() override;
  // Price x quantity when buying; half the price (rounded down) x quantity when selling.
  int32_t TotalPrice() const;

  int32_t Item = 0;
  int32_t Quantity = 0;
  int32_t MaxQuantity = 0;
  bool Selling = false;
};

}  // namespace veskan
