/*
 * Lists the goods with their prices and greys those the party can't buy, by the same gold and
 * carried-count test that ShopScene applies when one is chosen.
 */
#include "ui/ShopBuyWindow.h"

#include <algorithm>
#include <cstddef>

#include "base/AsciiText.h"
#include "data/ItemRecord.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "ui/ShopGoods.h"
#include "ui/ShopText.h"

namespace veskan {

void ShopBuyWindow::Refresh() {
  SetCursorActive(true);
  // Keeps one row even without goods. DrawItem and CurrentItem check the index against goods_, so
  // that row stays blank and yields 0.
  ItemCount = std::max(1, static_cast<int>(goods_.size()));
  Window::Refresh();
}

void ShopBuyWindow::DrawItem(int x, int y, int index) {
  if (index < 0 || index >= static_cast<int>(goods_.size())) return;
  const ItemRecord& item = ShopItemRecord(Context(), goods_[static_cast<size_t>(index)]);
  const Party& party = *Context().Party;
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

}  // namespace veskan
