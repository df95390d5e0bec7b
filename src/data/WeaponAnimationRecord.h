#pragma once
// A weapon animation of a battler animation set: the 192 x 64 strip at y = row x 64 of a
// "BattleWeapon" graphic.
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace veskan {

class WeaponAnimationRecord : public CatalogItem {
 public:
  std::string Name;
  std::string FileName;
  int32_t Row = 0;

  void Reset() override {
    Name.clear();
    FileName.clear();
    Row = 0;
  }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 1:
        d.String("name", Name, true);
        break;
      case 2:
        d.String("file", FileName, true);
        break;
      case 3:
        d.Integer("row", Row, 0);
        break;
    }
  }
};

class WeaponAnimationCatalog : public Catalog<WeaponAnimationRecord> {
 public:
  WeaponAnimationCatalog() : Catalog(kMissingWeaponAnimation) {}
  bool ReusesItems() const override { return true; }
};

}  // namespace veskan
