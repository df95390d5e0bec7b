#pragma once
// A record that is an item of a list, known by its id.
#include <cstdint>

#include "data/CatalogBaseItem.h"

namespace veskan {

class CatalogItem : public CatalogBaseItem {
 public:
  int32_t Id = 0;
  virtual void SetId(int32_t id) { Id = id; }
};

}  // namespace veskan
