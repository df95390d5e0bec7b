// Where a character may go: collisions between characters, the passage bits of the tiles it
// leaves and enters, and the steps that follow from them.
#include "map/Passability.h"

#include <cstdint>
#include <cstdlib>

#include "data/ChipSetRecord.h"
#include "map/Character.h"
#include "map/GameMap.h"

namespace veskan {
namespace {

constexpr int kStarBit = 0x10;

}  // namespace

int Character::DirectionBit(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
  const GameMap& map = Map();
  int64_t dx = x2 - x1, dy = y2 - y1;
  if (dx < -1)
    dx += map.Width();
  else if (dx > 1)
    dx -= map.Width();
  if (dy < -1)
    dy += map.Height();
  else if (dy > 1)
    dy -= map.Height();
  if (dx != 0 && dy != 0) return 4;
  if (dy > 0) return 0;
  if (dy < 0) return 3;
  if (dx > 0) return 2;
  if (dx < 0) return 1;
  return 4;
}

bool Character::CollidesWith(const Character& other, bool belowBlocks) const {
  if (!Active || !other.Active || Flying || other.Flying || Through || other.Through) return false;
  if (Id > 0 && other.Id > 0 && (OverlapForbidden || other.OverlapForbidden)) return true;
  return other.DrawLayer == DrawLayer || (belowBlocks && other.DrawLayer == kLayerSame);
}

bool Character::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  GameMap& map = Map();
  if (!map.IsOnMap(toX, toY)) return false;
  if (Through) return true;
  const bool destinationOnly = fromX == kNoSource;
  bool belowBlocks = false;
  int64_t fx = 0, fy = 0;
  const int64_t tx = map.WrapX(toX), ty = map.WrapY(toY);
  if (!destinationOnly) {
    fx = map.WrapX(fromX);
    fy = map.WrapY(fromY);
    const int bit = DirectionBit(fx, fy, tx, ty);
    // A tile shown on the below layer blocks same-level characters where its own tile would.
    if (DrawLayer == kLayerBelow && SpriteName.empty())
      belowBlocks = !(map.UpperPassage(10000 + SpriteIndex) & (1 << bit));
    if (!map.IsPassable(static_cast<int32_t>(fx), static_cast<int32_t>(fy), Id, bit)) return false;
  }
  const CharacterHost& host = Host();
  for (int32_t i = 0, n = host.CharacterCount(); i < n; ++i) {
    Character* c = host.CharacterAt(i);
    if (!c || c == this || c->X != tx || c->Y != ty) continue;
    // One already stepping away this frame no longer stands in the way.
    if (!c->UpdatedThisFrame) c->Update();
    if (c->X == tx && c->Y == ty && CollidesWith(*c, belowBlocks)) return false;
  }
  // A landing is tested from every side; the bit of the missing source would be that of a
  // step from the row above on row 0 and from nowhere elsewhere.
  const int bit = destinationOnly ? 4 : DirectionBit(tx, ty, fx, fy);
  return map.IsPassable(static_cast<int32_t>(tx), static_cast<int32_t>(ty), Id, bit);
}

bool Character::MoveDiagonal(int direction) {
  const int dx = DeltaX(direction), dy = DeltaY(direction);
  const int32_t x = X, y = Y;
  // Tiles beyond the int32 range are off every map.
  if (x == INT32_MIN || x == INT32_MAX || y == INT32_MIN || y == INT32_MAX) return false;
  // One of the two L-shaped paths must be open: vertical first, then horizontal first.
  const bool open = (CanMove(x, y, x, y + dy) && CanMove(x, y + dy, x + dx, y + dy)) ||
                    (CanMove(x, y, x + dx, y) && CanMove(x + dx, y, x + dx, y + dy));
  if (!open) return false;
  X = static_cast<int32_t>(Map().WrapX(int64_t{x} + dx));
  Y = static_cast<int32_t>(Map().WrapY(int64_t{y} + dy));
  Remaining = kStepUnits;
  return true;
}

void Character::Move(int direction) {
  if (Remaining > 0) return;
  Direction = static_cast<uint8_t>(direction);
  UpdateFacing();
  if (direction < 0 || direction > 7) {
    Remaining = kStepUnits;
    return;
  }
  if (direction >= 4) {
    MoveDiagonal(direction);
    return;
  }
  const int64_t nx = int64_t{X} + DeltaX(direction), ny = int64_t{Y} + DeltaY(direction);
  // Tiles beyond the int32 range are off every map.
  if (std::llabs(nx) > 0x7fffffff || std::llabs(ny) > 0x7fffffff) return;
  if (!CanMove(X, Y, static_cast<int32_t>(nx), static_cast<int32_t>(ny))) return;
  X = static_cast<int32_t>(Map().WrapX(nx));
  Y = static_cast<int32_t>(Map().WrapY(ny));
  Remaining = kStepUnits;
}

bool Character::SharesStillTileWith(const Character& vehicle) const {
  return vehicle.MapId == MapId && vehicle.X == X && vehicle.Y == Y && Remaining == 0 &&
         vehicle.Remaining == 0;
}

int32_t Character::TerrainId() const {
  const GameMap& map = Map();
  if (!map.Tileset) return 0;
  return map.Tileset->TerrainOf(map.LowerTileAt(X, Y));
}

bool IsStarTile(const GameMap& map, int32_t upperTileId) {
  return (map.UpperPassage(upperTileId) & kStarBit) != 0;
}

}  // namespace veskan
