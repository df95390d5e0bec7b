/*
 * Turns a shop command's parameters into the list of item ids on sale, passing over each id the
 * database does not hold after reporting it.
 */
#include "script/ShopStock.h"

#include "data/Database.h"
#include "data/EventCommand.h"
#include "data/FixedMessages.h"
#include "data/MissingRecord.h"
#include "game/GameContext.h"
#include "script/Interpreter.h"
#include "script/MissingReferences.h"

namespace veskan {

std::vector<int32_t> ShopStock(const Interpreter& s, const EventCommand& line) {
  const Database* db = s.Game().Database;
  std::vector<int32_t> goods;
  for (int32_t i = 4; i < line.ParamCount(); ++i) {
    const int32_t itemId = line.Param(i);
    // With no database there is nothing to check against, so the ids are kept as given.
    if (db && !db->Items.FindById(itemId)) {
      ReportMissingRecord(kMissingItem, "item", itemId, CommandSite(s) + ", the shop's goods",
                          "the shop does not sell it");
      continue;
    }
    goods.push_back(itemId);
  }
  return goods;
}

}  // namespace veskan
