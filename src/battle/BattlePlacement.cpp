/*
 * Turns a battler's slot, the number of battlers and the battle kind into screen coordinates.
 * BattleGrid::Of picks the grid first; the X functions then use its spread and the Y functions its
 * top and depth, scaled by a fraction looked up by count and slot. Nothing is stored between
 * calls.
 */
#include "battle/BattlePlacement.h"

#include <algorithm>
#include <cmath>

#include "data/TerrainRecord.h"

namespace veskan {
namespace {

using Table = double[8][8];

// Row n - 1 holds the fractions for n battlers in slot order; the entries left out are zero.
const Table kT1 = {{0.5},
                   {0, 1},
                   {0, 0.5, 1},
                   {0, 0.33, 0.66, 1},
                   {0, 0.25, 0.5, 0.75, 1},
                   {0, 0, 0.5, 0.5, 1, 1},
                   {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
                   {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1}};
const Table kT2 = {{0.5},
                   {0.5, 0.5},
                   {0, 0.5, 1},
                   {0, 0, 1, 1},
                   {0, 0.33, 0.5, 0.66, 1},
                   {0, 0, 0.5, 0.5, 1, 1},
                   {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
                   {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1}};
// Neighbouring slots are kept apart in depth: four monsters stand at 0, 0.75, 0.25 and 1 of it.
const Table kT3 = {{0.5},
                   {0, 1},
                   {0, 1, 0.5},
                   {0, 0.75, 0.25, 1},
                   {0, 0.5, 1, 0.25, 0.75},
                   {0, 0.4, 0.8, 0.2, 0.6, 1},
                   {0, 0.33, 0.66, 1, 0.25, 0.5, 1},
                   {0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98}};
const int32_t kX2[8][8] = {{0},
                           {24, 0},
                           {48, 48, 0},
                           {48, 48, 0, 0},
                           {56, 56, 56, 8, 8},
                           {56, 56, 56, 8, 8, 0},
                           {64, 64, 64, 64, 16, 16, 16},
                           {64, 64, 64, 64, 16, 16, 16, 16}};
const int32_t kS3[8] = {-1, 1, -1, 1, -1, 1, -1, 1};
const int32_t kS4[8] = {1, -1, 1, -1, 1, -1, 1, -1};

// Game data may place more than eight battlers (or none); the tables have rows for 1..8.
int Row(int32_t count) { return std::clamp(count, 1, 8) - 1; }
int Column(int32_t slot) { return std::clamp(slot, 0, 7); }

double Fraction(const Table& table, int32_t slot, int32_t count) { return table[Row(count)][Column(slot)]; }

// The fraction is turned round, so low slots get the wider offsets. With two battlers and a spread
// of 16000 the offsets are 16 and 0; a lone battler gets 8.
int32_t Spread(const BattleGrid& grid, int32_t slot, int32_t count) {
  return static_cast<int32_t>((1.0 - Fraction(kT1, slot, count)) * grid.Spread / 1000.0);
}

// On the default grid the depth is about 45.8, so a lone battler stands at 112 + 22 = 134.
int32_t GridY(const BattleGrid& grid, const Table& table, int32_t slot, int32_t count) {
  return grid.Top + static_cast<int32_t>(grid.Depth() * Fraction(table, slot, count));
}

}  // namespace

BattleGrid BattleGrid::Of(const TerrainRecord* terrain, int32_t style) {
  BattleGrid grid;
  if (terrain) {
    grid.Top = terrain->GridTop;
    grid.Tilt = terrain->GridTilt;
    grid.Spread = terrain->GridSpread;
    grid.HasTerrain = true;
  } else if (style == 2) {
    grid.Top = 132;
    grid.Tilt = 196;
    grid.Spread = 24000;
  }
  return grid;
}

double BattleGrid::Depth() const { return std::sin(Tilt / 1000.0) * 120.0; }

// Here r shifts a front-row hero by 24 pixels. In the default case a lone hero on the default grid
// stands at 320 - (8 + 24) = 288 in the back row and at 264 in the front row.
int32_t HeroX(int32_t kind, const BattleGrid& grid, bool frontRow, int32_t slot, int32_t count) {
  const int32_t r = frontRow ? 24 : 0;
  const int32_t d = Spread(grid, slot, count);
  switch (kind) {
    case 2:
      return d + 48 - r;
    case 3:
      // Kind 3 splits the party: odd slots go to the left side, even ones to the right.
      return kS4[Column(slot)] < 0 ? d + 24 + r : 320 - (d + 24 + r);
    case 4:
      return 172 - r;
    default:
      return 320 - (d + 24 + r);
  }
}

int32_t HeroY(int32_t kind, const BattleGrid& grid, int32_t slot, int32_t count) {
  return GridY(grid, kind == 3 ? kT2 : kT1, slot, count);
}

int32_t MonsterX(int32_t kind, const BattleGrid& grid, int32_t halfWidth, int32_t slot, int32_t count) {
  const int32_t d = Spread(grid, slot, count);
  const int32_t offset = kX2[Row(count)][Column(slot)];
  switch (kind) {
    case 2:
      return 320 - (d + offset + halfWidth);
    case 3:
      // Monsters alternate about the middle, at 144 for even slots and 176 for odd ones.
      return 160 + 16 * kS3[Column(slot)];
    case 4:
      return kS4[Column(slot)] < 0 ? d + 16 + halfWidth : 320 - (d + 16 + halfWidth);
    default:
      return d + offset + halfWidth;
  }
}

int32_t MonsterY(int32_t kind, const BattleGrid& grid, int32_t slot, int32_t count) {
  return GridY(grid, kind == 4 && grid.HasTerrain ? kT2 : kT3, slot, count);
}

}  // namespace veskan
