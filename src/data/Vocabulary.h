#pragma once
// Every term and message of the game, by chunk, with the shop and inn message sets folded into
// the vocabulary's own chunk numbers.
#include <array>
#include <string>

#include "data/Catalog.h"

namespace veskan {

// 11 texts in chunk order: greeting, returning greeting, buy, sell, leave, choose to buy,
// quantity to buy, after buying, choose to sell, quantity to sell, after selling.
struct ShopTerms {
  std::array<std::string, 11> Texts;
};

// 5 texts: before the price, after the price, question, stay, leave.
struct InnTerms {
  std::array<std::string, 5> Texts;
};

class Vocabulary : public CatalogBaseItem {
 public:
  // Plain texts by chunk id; ids that hold no plain text stay empty.
  std::array<std::string, 154> Texts;
  std::array<ShopTerms, 3> Shops;  // chunks 41..51, 54..64, 67..77
  std::array<InnTerms, 2> Inns;    // chunks 80..84, 85..89

  // The plain text of `chunk`; empty for any other id.
  const std::string& Text(int chunk) const;
  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

}  // namespace veskan
