#pragma once
// The shop's own windows: the goods with their prices, the party's items for sale in two
// columns, and the quantity with its total price.
#include <cstdint>
#include <vector>

#include "window/Window.h"

namespace veskan {

class ItemRecord;

class ShopBuyWindow : public Window {
 public:
  ShopBuyWindow(GameContext& context, const std::vector<int32_t>& goods)
      : Window(context), goods_(goods) {}
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  // The goods at the cursor; 0 when the list is empty.
  int32_t CurrentItem() const;

 private:
  const std::vector<int32_t>& goods_;
};

class ShopSellWindow : public Window {
 public:
  using Window::Window;
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  // The inventory's item at the cursor; 0 when the party carries nothing.
  int32_t CurrentItem() const;
};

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

// The item record by id; raises the missing-item message for an id the database lacks.
const ItemRecord& ShopItemRecord(const GameContext& context, int32_t itemId);
// What a price of `price` buys with `gold` when `carried` are already carried (at most 99 held).
int32_t ShopBuyLimit(int32_t gold, int32_t price, int32_t carried);

}  // namespace veskan
