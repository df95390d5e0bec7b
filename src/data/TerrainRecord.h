#pragma once
// Terrain: damage, encounters, vehicles, battle backgrounds and the battle grid.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/SystemRecord.h"

namespace veskan {

class TerrainRecord : public CatalogItem {
 public:
  std::string Name;
  int32_t Damage = 0;
  int32_t EncounterRate = 100;
  std::string Backdrop;
  bool BoatPasses = false, ShipPasses = false, AirshipPasses = true, AirshipLands = true;
  uint8_t BushDepth = 0;
  SoundRecord StepSound;
  bool SoundOnDamageOnly = false;
  int32_t BackgroundType = 0;
  std::string FrameA;
  bool FrameAScrollH = false, FrameAScrollV = false;
  int32_t FrameASpeedH = 0, FrameASpeedV = 0;
  bool FrameBUsed = false;
  std::string FrameB;
  bool FrameBScrollH = false, FrameBScrollV = false;
  int32_t FrameBSpeedH = 0, FrameBSpeedV = 0;
  int32_t SpecialFlags = 0;
  std::array<int32_t, 4> SpecialChance{15, 10, 10, 5};
  int32_t GridMode = 0, GridTop = 120, GridTilt = 392, GridSpread = 16000;

  TerrainRecord() { Reset(); }
  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  // The special battle kind 1..4 for random numbers 0..99 drawn by `draw`, tested in order;
  // 0 when none is taken.
  template <class Draw>
  int32_t ChooseSpecialBattle(Draw&& draw) const {
    for (int k = 0; k < 4; ++k)
      if ((SpecialFlags >> k & 1) && draw() < SpecialChance[k]) return k + 1;
    return 0;
  }
};

class TerrainCatalog : public Catalog<TerrainRecord> {
 public:
  TerrainCatalog() : Catalog(kMissingTerrain) {}

  // A tile whose terrain record is gone, or a game without terrain, is taken as plain land.
  static const TerrainRecord& FindOrPlainLand(const TerrainCatalog* terrain, int32_t id);
};

}  // namespace veskan
