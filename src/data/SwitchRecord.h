#pragma once
// Switch and variable names: the lists give how many switches and variables the game has.
#include <string>

#include "data/Catalog.h"

namespace veskan {

class SwitchRecord : public CatalogItem {
 public:
  std::string Name;
  void Reset() override { Name.clear(); }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.String("name", Name, true);
  }
};

class SwitchCatalog : public Catalog<SwitchRecord> {
 public:
  SwitchCatalog() : Catalog(kMissingSwitch) {}
};

}  // namespace veskan
