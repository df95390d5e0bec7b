/*
 * Defines a catalog of records that hold only a name, read from chunk 1; other chunks are passed
 * over and a reset empties it.
 */
#pragma once
#include <string>

#include "data/Catalog.h"

namespace veskan {

class VariableRecord : public CatalogItem {
 public:
  std::string Name;
  void Reset() override { Name.clear(); }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.String("name", Name, true);
  }
};

class VariableCatalog : public Catalog<VariableRecord> {
 public:
  VariableCatalog() : Catalog(kMissingVariable) {}
};

}  // namespace veskan
