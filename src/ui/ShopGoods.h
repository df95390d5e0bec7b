#pragma once
// The shop's look-ups of its goods: the record of an item and how many of it the party can buy.
#include <cstdint>

namespace veskan {

struct GameContext;
class ItemRecord;

// The item record by id; raises the missing-item message for an id the database lacks.
const ItemRecord& ShopItemRecord(const GameContext& context, int32_t itemId);
// What a price of `price` buys with `gold` when `carried` are already carried (at most 99 held).
int32_t ShopBuyLimit(int32_t gold, int32_t price, int32_t carried);

}  // namespace veskan
