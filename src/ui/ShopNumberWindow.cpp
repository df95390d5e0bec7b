/*
 * Lets the player choose how many of one item to trade and shows the total. The scene sets
 * Selling, Item, Quantity and MaxQuantity and then calls Refresh; from there Update moves Quantity
 * between 1 and MaxQuantity and redraws only when it changed.
 */
#include "ui/ShopNumberWindow.h"

#include <algorithm>
#include <string>

#include "base/AsciiText.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "ui/ShopGoods.h"
#include "ui/ShopText.h"

namespace veskan {
namespace {

constexpr int kCurrencyText = 95;

}  // namespace

void ShopNumberWindow::SetupOnce() {
  Setup(0, 32, false, 128, 184);
  SetCursorActive(true);
  TextX = 158;
  FirstRowY = 40;
  CursorWidth = 12;
  ItemCount = 1;
}

int32_t ShopNumberWindow::TotalPrice() const {
  if (Item <= 0) return 0;
  const int32_t price = ShopItemRecord(Context(), Item).Price;
  // Halving comes before multiplying: at price 25, three pieces sell for 12 x 3 = 36, not 37.
  return (Selling ? price / 2 : price) * Quantity;
}

void ShopNumberWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible() || Item <= 0) return;
  DrawCursorItem(0, true);
  const std::string& currency = Context().Database->Vocabulary.Text(kCurrencyText);
  const int length = static_cast<int>(currency.size());
  DrawText(8, 40, true, kColorNormal, ShopItemRecord(Context(), Item).Name);
  DrawText(140, 40, true, kColorNormal, "x ");
  DrawText(158, 40, true, kColorNormal, FormatNumber("%2d", Quantity));
  // Amount and currency move left by 6 pixels per byte of the currency text, so it ends at 176:
  // one byte puts them at 122 and 170.
  DrawText(128 - 6 * length, 72, true, kColorNormal, FormatNumber("%8d", TotalPrice()));
  DrawText(176 - 6 * length, 72, true, kColorSystem, currency);
}

void ShopNumberWindow::Update() {
  Window::Update();
  const MultiInput& input = *Context().Input;
  int32_t n = Quantity;
  if (input.IsRepeated(liRight)) n += 1;
  if (input.IsRepeated(liLeft)) n -= 1;
  if (input.IsRepeated(liUp)) n += 10;
  if (input.IsRepeated(liDown)) n -= 10;
  // The lower bound is applied last, so 1 wins even over a MaxQuantity of 0.
  n = std::max(std::min(n, MaxQuantity), 1);
  if (n == Quantity) return;
  System().PlaySystemSound(0);
  Quantity = n;
  Refresh();
}

}  // namespace veskan
