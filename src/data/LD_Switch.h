#pragma once
// Switch and variable names: the lists give how many switches and variables the game has.
#include <string>

#include "data/Catalog.h"

namespace veskan {

class TLcfSwitchItem : public TCatalogItem {
 public:
  std::string Name;
  void Reset() override { Name.clear(); }
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 1) d.String("name", Name, true);
  }
};

class TLcfSwitch : public TCatalog<TLcfSwitchItem> {
 public:
  TLcfSwitch() : TCatalog(kMissingSwitch) {}
};

}  // namespace veskan
