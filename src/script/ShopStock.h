#pragma once
// The goods a shop command lists: an item the database lacks (deleted since the shop was made)
// is left off the shelf with one warning, under --strict the item's fixed error.
#include <cstdint>
#include <vector>

namespace veskan {

class Interpreter;
class EventCommand;

// The item ids from the command's fifth parameter on, each naming an item of the database.
std::vector<int32_t> ShopStock(const Interpreter& s, const EventCommand& line);

}  // namespace veskan
