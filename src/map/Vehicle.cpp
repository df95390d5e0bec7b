/*
 * Gives the boat, ship and airship their own rules on top of Character: where they start, which
 * picture they show, what ground they may enter and how they are animated and drawn. VehicleType,
 * 1 to 3, selects the rules and, less one, indexes the database's sheets. The picture shown is
 * derived from GraphicName and GraphicIndex, so whatever changes these ends with RefreshSprite.
 * While carrying the party, a vehicle copies its position through FollowParty instead of moving by
 * itself.
 */
#include "map/Vehicle.h"

#include <algorithm>

#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/MapTree.h"
#include "map/GameMap.h"
#include "map/Passability.h"

namespace veskan {

Vehicle::Vehicle(CharacterHost& host, int32_t vehicleType)
    : Character(host), VehicleType(std::clamp(vehicleType, 1, 3)) {
  // Runs after the base is built and the type is clamped, since Reset looks up the start position
  // and picture by type.
  Vehicle::Reset();
}

void Vehicle::Reset() {
  Character::Reset();
  AscentCount = DescentCount = 0;
  GraphicName.clear();
  GraphicIndex = 0;
  // Without a map tree the position stays as the base reset left it.
  if (const MapTree* tree = Host().MapTreeList()) {
    MapId = tree->StartPosition.MapId(VehicleType);
    X = tree->StartPosition.X(VehicleType);
    Y = tree->StartPosition.Y(VehicleType);
  }
  Speed = VehicleType == kAirship ? 5 : 4;
  FaceLeft();
  RefreshSprite();
}

void Vehicle::BindChunk(uint32_t id, CatalogVarData& d, bool reading) {
  switch (id) {
    case 101:
      d.Integer("vehicle_type", VehicleType);
      break;
    case 106:
      d.Integer("ascent", AscentCount);
      break;
    case 107:
      d.Integer("descent", DescentCount);
      break;
    case 111:
      d.String("graphic", GraphicName, true);
      break;
    case 112:
      d.Integer("graphic_index", GraphicIndex);
      break;
    default:
      Character::BindChunk(id, d, reading);
      break;
  }
}

void Vehicle::ReadFromStream(CatalogReader& in) {
  // Remembered before reading, because the stream can overwrite it.
  const int32_t type = VehicleType;
  Character::ReadFromStream(in);
  // Each slot of the save holds one kind; a stored type outside 1..3 would pick no rules.
  if (VehicleType < kBoat || VehicleType > kAirship) VehicleType = type;
  RefreshSprite();
}

void Vehicle::FaceLeft() { Direction = Facing = kLeft; }

// An empty GraphicName means the database's picture. The index follows the same test, so
// GraphicIndex has no effect while the name is empty.
std::string Vehicle::EffectiveGraphicName() const {
  if (!GraphicName.empty()) return GraphicName;
  const Database* db = Host().Database();
  return db ? db->System.VehicleSheet[static_cast<size_t>(VehicleType - 1)] : std::string();
}

int32_t Vehicle::EffectiveGraphicIndex() const {
  if (!GraphicName.empty()) return GraphicIndex;
  const Database* db = Host().Database();
  return db ? db->System.VehicleIndex[static_cast<size_t>(VehicleType - 1)] : 0;
}

void Vehicle::ChangeGraphic(const std::string& name, int32_t index) {
  GraphicName = name;
  GraphicIndex = index;
  if (const Database* db = Host().Database()) {
    const size_t i = static_cast<size_t>(VehicleType - 1);
    // A picture equal to the database's is stored as none, so the vehicle keeps following the
    // database.
    if (name == db->System.VehicleSheet[i] && index == db->System.VehicleIndex[i]) {
      GraphicName.clear();
      GraphicIndex = 0;
    }
  }
  RefreshSprite();
}

void Vehicle::RefreshSprite() { SetSprite(EffectiveGraphicName(), EffectiveGraphicIndex()); }

bool Vehicle::IsVisibleOnScreen() const {
  return MapId == Host().Hero().MapId && Character::IsVisibleOnScreen();
}

bool Vehicle::CollidesWith(const Character& other, bool belowBlocks) const {
  // The party never blocks a vehicle, even when both stand on the same tile.
  if (other.IsParty()) return false;
  return Character::CollidesWith(other, belowBlocks);
}

// The source tile is ignored: only the destination's terrain, characters and upper tile count, not
// the sides crossed. An airship is tested for terrain alone.
bool Vehicle::CanMove(int32_t, int32_t, int32_t toX, int32_t toY) {
  GameMap& map = Map();
  if (!map.IsOnMap(toX, toY)) return false;
  if (Through) return true;
  const int32_t tx = static_cast<int32_t>(map.WrapX(toX)), ty = static_cast<int32_t>(map.WrapY(toY));
  const bool onWater = VehicleType != kAirship;
  if (onWater) {
    const CharacterHost& host = Host();
    for (int32_t i = 0, n = host.CharacterCount(); i < n; ++i) {
      Character* c = host.CharacterAt(i);
      if (!c || c == this || c->X != tx || c->Y != ty) continue;
      if (!c->UpdatedThisFrame) c->Update();
      // The update may have moved the character off the tile, so its position is compared again.
      if (c->X == tx && c->Y == ty && CollidesWith(*c, false)) return false;
    }
  }
  const int32_t terrain = map.Tileset ? map.Tileset->TerrainOf(map.LowerTileAt(tx, ty)) : 0;
  const Database* db = Host().Database();
  const TerrainRecord& ground = TerrainCatalog::FindOrPlainLand(db ? &db->Terrain : nullptr, terrain);
  const bool passes = VehicleType == kBoat   ? ground.BoatPasses
                      : VehicleType == kShip ? ground.ShipPasses
                                             : ground.AirshipPasses;
  if (!passes) return false;
  if (!onWater) return true;
  // Water is open only beneath a star tile: a bridge or a solid tile event blocks the boat.
  int32_t upper = map.UpperTileAt(tx, ty);
  const int32_t event = map.TileEventAt(tx, ty, 0);
  // A star tile event leaves the map's own upper tile to decide; any other tile event takes its
  // place and closes the water.
  if (event > 0 && !IsStarTile(map, event)) upper = event;
  return IsStarTile(map, upper);
}

void Vehicle::Animate() {
  const bool grounded = VehicleType == kAirship && !Flying;
  if (!grounded) {
    ++AnimationCount;
    // The picture changes every 12th call while moving and every 16th while standing; the mask
    // takes pattern 3 back to 0.
    if ((StopCount == 0 && AnimationCount > 11) || (StopCount > 0 && AnimationCount > 15)) {
      Pattern = (Pattern + 1) & 3;
      AnimationCount = 0;
    }
  }
  // Comes after the counting so that a jump or a landed airship overrides it and holds pattern 1.
  if (Jumping || grounded) {
    Pattern = 1;
    AnimationCount = 0;
  }
}

void Vehicle::DecideMove() { RunRoute(ForcedRoute, ForcedRouteIndex, true); }

void Vehicle::FollowParty(const Character& party) {
  // Marks the vehicle as done for this frame, so that a collision scan does not update it again.
  UpdatedThisFrame = true;
  MapId = party.MapId;
  X = party.X;
  Y = party.Y;
  Direction = party.Direction;
  Facing = party.Facing;
  // Copying the rest of the step keeps the vehicle sliding exactly with the party between tiles.
  Remaining = party.Remaining;
  Animate();
  EndForcedRoute();
}

void Vehicle::Draw(ScreenBoard& board) {
  if (!Active) return;
  if (!Flying) {
    Character::Draw(board);
    return;
  }
  const int x = ScreenX(), y = ScreenY() - JumpHeight();
  // During a descent the count itself is the level. Otherwise the level is what AscentCount leaves
  // of kAscentStart, so a count of 0 gives full height.
  const int32_t level = DescentCount > 0 ? DescentCount : kAscentStart - AscentCount;
  const int32_t strength = std::clamp(level, 0, kAscentStart);
  Host().DrawVehicleShadow(board, x - 8, y - 16, strength);
  // The level lifts the sprite by a sixteenth, so 128 raises it 8 pixels, while the shadow stays
  // below and takes the level as its strength.
  DrawSprite(board, JumpHeight() + strength / 16);
}

}  // namespace veskan
