/*
 * Holds the drawing and arithmetic of the shop's three windows. The goods and inventory windows
 * each turn a cursor row into an item id, with 0 for none; the scene passes that id to the number
 * window along with a direction and a limit. The number window then computes the total that the
 * scene pays or collects. Record look-ups go through ShopItemRecord, and the carrying limit is
 * shared by the list's greying and ShopBuyLimit.
 */
#include "ui/ShopWindows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/AsciiText.h"
#include "data/Database.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

constexpr int kCurrencyText = 95;
constexpr int kColorNormal = 0, kColorSystem = 1, kColorDisabled = 3;
constexpr int32_t kMaxCarried = Party::kMaxItemCount;

}  // namespace

const ItemRecord& ShopItemRecord(const GameContext& context, int32_t itemId) {
  return context.Database->Items.LookupById(itemId);
}

int32_t ShopBuyLimit(int32_t gold, int32_t price, int32_t carried) {
  const int32_t affordable = price < 1 ? kMaxCarried : gold / price;
  // The smaller of purse and room wins: 500 gold at price 200 buys 2, but with 98 of 99 carried
  // only 1. The outer max turns a negative result into 0.
  return std::max(std::min(affordable, kMaxCarried - carried), 0);
}

// --- goods

void ShopBuyWindow::Refresh() {
  SetCursorActive(true);
  ItemCount = std::max(1, static_cast<int>(goods_.size()));
  Window::Refresh();
}

void ShopBuyWindow::DrawItem(int x, int y, int index) {
  if (index < 0 || index >= static_cast<int>(goods_.size())) return;
  const ItemRecord& item = ShopItemRecord(Context(), goods_[static_cast<size_t>(index)]);
  const Party& party = *Context().Party;
  // Either reason is enough to grey the row: too little gold for one piece, or a full stack.
  const bool disabled = party.Gold < item.Price || party.ItemCount(item.Id) >= kMaxCarried;
  const int color = disabled ? kColorDisabled : kColorNormal;
  DrawText(x, y, false, color, item.Name);
  DrawText(x + 132, y, false, color, FormatNumber("%6d", item.Price));
}

int32_t ShopBuyWindow::CurrentItem() const {
  return CursorIndex >= 0 && CursorIndex < static_cast<int>(goods_.size())
             ? goods_[static_cast<size_t>(CursorIndex)]
             : 0;
}

// --- inventory

void ShopSellWindow::Refresh() {
  SetCursorActive(true);
  ItemCount = Context().Party->ItemKinds();
  // An empty inventory leaves the cursor as it is, since there is no last row to move to.
  if (CursorIndex >= ItemCount && ItemCount > 0) CursorIndex = ItemCount - 1;
  Window::Refresh();
}

void ShopSellWindow::DrawItem(int x, int y, int index) {
  const Party& party = *Context().Party;
  if (index < 0 || index >= party.ItemKinds()) return;
  const ItemRecord& item = ShopItemRecord(Context(), party.ItemIdAt(index));
  const int color = item.Price <= 0 ? kColorDisabled : kColorNormal;
  DrawText(x, y, false, color, item.Name);
  DrawText(x + 120, y, false, color, FormatNumber(": %2d", party.ItemCountAt(index)));
}

int32_t ShopSellWindow::CurrentItem() const {
  const Party& party = *Context().Party;
  // Clamping gives a valid row even between a sale and the next Refresh.
  return party.ItemKinds() == 0 ? 0 : party.ItemIdAt(std::clamp(CursorIndex, 0, party.ItemKinds() - 1));
}

// --- quantity

void ShopNumberWindow::SetupOnce() {
  Setup(0, 32, false, 128, 184);
  SetCursorActive(true);
  // Places the cursor on the quantity, which Refresh draws at 158, 40; a width of 12 covers its
  // two digits at 6 pixels each.
  TextX = 158;
  FirstRowY = 40;
  CursorWidth = 12;
  ItemCount = 1;
}

int32_t ShopNumberWindow::TotalPrice() const {
  if (Item <= 0) return 0;
  const int32_t price = ShopItemRecord(Context(), Item).Price;
  return (Selling ? price / 2 : price) * Quantity;
}

void ShopNumberWindow::Refresh() {
  Window::Refresh();
  // The scene clears the window by setting Item to 0 and refreshing: the base class has redrawn it
  // by now, and nothing is added.
  if (!IsVisible() || Item <= 0) return;
  DrawCursorItem(0, true);
  const std::string& currency = Context().Database->Vocabulary.Text(kCurrencyText);
  const int length = static_cast<int>(currency.size());
  DrawText(8, 40, true, kColorNormal, ShopItemRecord(Context(), Item).Name);
  DrawText(140, 40, true, kColorNormal, "x ");
  DrawText(158, 40, true, kColorNormal, FormatNumber("%2d", Quantity));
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
  // A step of 10 stops at the limits: with a maximum of 12, going up from 5 gives 12 and down from
  // 5 gives 1.
  n = std::max(std::min(n, MaxQuantity), 1);
  // At a limit nothing changes, so there is neither sound nor redraw.
  if (n == Quantity) return;
  System().PlaySystemSound(0);
  Quantity = n;
  Refresh();
}

}  // namespace veskan
