#pragma once
// The battle settings record: layout, defeat handling and the battle commands.
#include <cstdint>

#include "data/BattleCommandRecord.h"
#include "data/Catalog.h"

namespace veskan {

class BattleSettings : public CatalogBaseItem {
 public:
  int32_t AutoPlacement = 0;
  int32_t DefeatContinues = 0;  // chunks 4 and 15 fill this one field
  int32_t Unused6 = 0;
  int32_t Layout = 0;
  bool Unused9 = true;
  BattleCommandCatalog Commands;
  int32_t DefeatCommonEvent = 1;
  int32_t WindowSize = 0;
  bool GaugeStyle = false;
  bool DefeatMoves = false;
  int32_t DefeatMap = 1, DefeatX = 0, DefeatY = 0, DefeatDirection = 0;

  BattleSettings() { Reset(); }
  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

}  // namespace veskan
