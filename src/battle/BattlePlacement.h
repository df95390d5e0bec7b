#pragma once
// Where battlers stand on the battle screen: the fixed placement tables for 1..8 battlers, read
// through the grid of the terrain (or of the backdrop when there is none).
#include <cstdint>

namespace veskan {

class TerrainRecord;

// The battle grid: its top line, its tilt (a thousandth of a radian) and its spread.
struct BattleGrid {
  int32_t Top = 112;
  int32_t Tilt = 392;
  int32_t Spread = 16000;
  bool HasTerrain = false;

  // The terrain's grid, or the backdrop's by placement style (2 is the wider one).
  static BattleGrid Of(const TerrainRecord* terrain, int32_t style);
  // The grid's depth in pixels.
  double Depth() const;
};

// Slot i of count battlers; counts outside 1..8 are clamped into the tables, slots beyond the
// count stand where the table has no entry (at its start).
int32_t HeroX(int32_t kind, const BattleGrid& grid, bool frontRow, int32_t slot, int32_t count);
int32_t HeroY(int32_t kind, const BattleGrid& grid, int32_t slot, int32_t count);
int32_t MonsterX(int32_t kind, const BattleGrid& grid, int32_t halfWidth, int32_t slot, int32_t count);
int32_t MonsterY(int32_t kind, const BattleGrid& grid, int32_t slot, int32_t count);

}  // namespace veskan
