/*
 * Looks up item records and works out how many of an item the party can take.
 */
#include "ui/ShopGoods.h"

#include <algorithm>

#include "data/Database.h"
#include "game/GameContext.h"
#include "ui/ShopText.h"

namespace veskan {

const ItemRecord& ShopItemRecord(const GameContext& context, int32_t itemId) {
  return context.Database->Items.LookupById(itemId);
}

int32_t ShopBuyLimit(int32_t gold, int32_t price, int32_t carried) {
  // A price below 1 can't serve as a divisor, so only the room left sets the limit.
  const int32_t affordable = price < 1 ? kMaxCarried : gold / price;
  return std::max(std::min(affordable, kMaxCarried - carried), 0);
}

}  // namespace veskan
