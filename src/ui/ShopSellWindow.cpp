/*
 * Lists the party's inventory for sale, reading it afresh on each call, so a sale shows after the
 * next Refresh.
 */
#include "ui/ShopSellWindow.h"

#include <algorithm>

#include "base/AsciiText.h"
#include "data/ItemRecord.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "ui/ShopGoods.h"
#include "ui/ShopText.h"

namespace veskan {

void ShopSellWindow::Refresh() {
  SetCursorActive(true);
  ItemCount = Context().Party->ItemKinds();
  // Selling out a kind shortens the list: a cursor on row 4 with four kinds left moves to row 3.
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
  // The cursor may still point past a list that has just shrunk. The empty case comes first
  // because clamp needs an upper bound of at least 0.
  return party.ItemKinds() == 0 ? 0 : party.ItemIdAt(std::clamp(CursorIndex, 0, party.ItemKinds() - 1));
}

}  // namespace veskan
