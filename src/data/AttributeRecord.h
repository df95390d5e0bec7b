/*
 * Stores five damage rates per attribute and looks them up by rank number.
 */
#pragma once
// Attributes (elements): damage rates by resistance rank A..E.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace veskan {

class AttributeRecord : public CatalogItem {
 public:
  std::string Name;
  uint8_t Kind = 0;  // 0 physical, 1 magical
  std::array<int32_t, 5> Rates{300, 200, 100, 50, 0};

  void Reset() override {
    Name.clear();
    Kind = 0;
    Rates = {300, 200, 100, 50, 0};
  }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    static const char* const kRates[5] = {"rate_a", "rate_b", "rate_c", "rate_d", "rate_e"};
    static const int32_t kDefaults[5] = {300, 200, 100, 50, 0};
    if (id == 1) d.String("name", Name, true);
    if (id == 2) d.Block("kind", Kind);
    // Ids 11 to 15 become indexes 0 to 4: id 13 binds "rate_c" to Rates[2] with default 100. Keep
    // kDefaults equal to the rates in Reset, because a chunk at its default is left out when a
    // record made in memory is written.
    if (id >= 11 && id <= 15) d.Integer(kRates[id - 11], Rates[id - 11], kDefaults[id - 11]);
  }
  // A rank outside 0..4 gives 0.
  int32_t RateOfRank(int64_t rank) const { return rank < 0 || rank > 4 ? 0 : Rates[rank]; }
};

class AttributeCatalog : public Catalog<AttributeRecord> {
 public:
  AttributeCatalog() : Catalog(kMissingAttribute) {}
};

}  // namespace veskan
