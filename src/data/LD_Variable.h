/*
 * Stores the name of each game variable, bound to chunk 1, in a catalog that reports
 * kMissingVariable for a missing entry.
 */
#pragma once
#include <string>

#include "data/Catalog.h"

namespace veskan {

class TLcfVariableItem : public TCatalogItem {
 public:
  std::string Name;
  void Reset() override { Name.clear(); }
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 1) d.String("name", Name, true);
  }
};

class TLcfVariable : public TCatalog<TLcfVariableItem> {
 public:
  TLcfVariable() : TCatalog(kMissingVariable) {}
};

}  // namespace veskan
