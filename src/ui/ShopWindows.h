#pragma once
// Gathers the shop's own windows (the goods with their prices, the party's items for sale in two
// columns, and the quantity with its total price) and its look-ups of the goods.
#include "ui/ShopBuyWindow.h"
#include "ui/ShopGoods.h"
#include "ui/ShopNumberWindow.h"
#include "ui/ShopSellWindow.h"
