/*
 * Gives the boat, the ship and the airship their own rules as map characters. VehicleType, from 1
 * to 3, picks the start position, the default sheet and the terrain flag; less one it is an array
 * index, so it must stay in that range. A vehicle decides its own moves from a forced route alone,
 * while FollowParty copies the party's place and step onto it. A change of type or graphic has to
 * end in RefreshSprite, which hands the resulting sheet to the base class.
 */
#include "map/LGD_Ship.h"

#include <algorithm>

#include "data/LD_ChipSet.h"
#include "data/LD_Database.h"
#include "data/LD_MapTree.h"
#include "map/LGD_Map.h"
#include "map/Passability.h"

namespace veskan {
namespace {

// A tile whose terrain record is gone is taken as plain land.
const TLcfGroundItem& TerrainRecord(const TLcfDatabaseFile* db, int32_t id) {
  // Static because a reference to it is returned; a plain local would be gone before the caller
  // read it.
  static const TLcfGroundItem kPlainLand;
  const TLcfGroundItem* t = db ? db->Terrain.FindById(id) : nullptr;
  return t ? *t : kPlainLand;
}

}  // namespace

TLcfgShip::TLcfgShip(TCharacterHost& host, int32_t vehicleType)
    : TLcfgCharacter(host), VehicleType(std::clamp(vehicleType, 1, 3)) {
  // VehicleType is already set by the initialiser list, and Reset needs it for the position, the
  // speed and the sheet.
  TLcfgShip::Reset();
}

void TLcfgShip::Reset() {
  TLcfgCharacter::Reset();
  AscentCount = DescentCount = 0;
  GraphicName.clear();
  GraphicIndex = 0;
  if (const TLcfMapInfoList* tree = Host().MapTreeList()) {
    MapId = tree->StartPosition.MapId(VehicleType);
    X = tree->StartPosition.X(VehicleType);
    Y = tree->StartPosition.Y(VehicleType);
  }
  Speed = VehicleType == kAirship ? 5 : 4;
  FaceLeft();
  RefreshSprite();
}

void TLcfgShip::BindChunk(uint32_t id, TCatalogVarData& d, bool reading) {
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
      TLcfgCharacter::BindChunk(id, d, reading);
      break;
  }
}

void TLcfgShip::ReadFromStream(TCatalogReader& in) {
  // Chunk 101 may overwrite the type. A vehicle built as 2 that reads a stored 7 goes back to 2.
  const int32_t type = VehicleType;
  TLcfgCharacter::ReadFromStream(in);
  // Each slot of the save holds one kind; a stored type outside 1..3 would pick no rules.
  if (VehicleType < kBoat || VehicleType > kAirship) VehicleType = type;
  RefreshSprite();
}

void TLcfgShip::FaceLeft() { Direction = Facing = kLeft; }

// An empty GraphicName means the database's sheet. The index getter tests the name too, so sheet
// and index come from the same source.
std::string TLcfgShip::EffectiveGraphicName() const {
  if (!GraphicName.empty()) return GraphicName;
  const TLcfDatabaseFile* db = Host().Database();
  return db ? db->System.VehicleSheet[static_cast<size_t>(VehicleType - 1)] : std::string();
}

int32_t TLcfgShip::EffectiveGraphicIndex() const {
  if (!GraphicName.empty()) return GraphicIndex;
  const TLcfDatabaseFile* db = Host().Database();
  return db ? db->System.VehicleIndex[static_cast<size_t>(VehicleType - 1)] : 0;
}

// A graphic equal to the database's own is stored as no override, so the vehicle goes on following
// the database entry.
void TLcfgShip::ChangeGraphic(const std::string& name, int32_t index) {
  GraphicName = name;
  GraphicIndex = index;
  if (const TLcfDatabaseFile* db = Host().Database()) {
    const size_t i = static_cast<size_t>(VehicleType - 1);
    if (name == db->System.VehicleSheet[i] && index == db->System.VehicleIndex[i]) {
      GraphicName.clear();
      GraphicIndex = 0;
    }
  }
  RefreshSprite();
}

void TLcfgShip::RefreshSprite() { SetSprite(EffectiveGraphicName(), EffectiveGraphicIndex()); }

bool TLcfgShip::IsVisibleOnScreen() const {
  return MapId == Host().Hero().MapId && TLcfgCharacter::IsVisibleOnScreen();
}

bool TLcfgShip::CollidesWith(const TLcfgCharacter& other, bool belowBlocks) const {
  if (other.IsParty()) return false;
  return TLcfgCharacter::CollidesWith(other, belowBlocks);
}

bool TLcfgShip::CanMove(int32_t, int32_t, int32_t toX, int32_t toY) {
  TLcfgMap& map = Map();
  if (!map.IsOnMap(toX, toY)) return false;
  // Through lifts the character and terrain checks, but not the map's edge, which is tested before
  // it.
  if (Through) return true;
  const int32_t tx = static_cast<int32_t>(map.WrapX(toX)), ty = static_cast<int32_t>(map.WrapY(toY));
  const bool onWater = VehicleType != kAirship;
  if (onWater) {
    const TCharacterHost& host = Host();
    for (int32_t i = 0, n = host.CharacterCount(); i < n; ++i) {
      TLcfgCharacter* c = host.CharacterAt(i);
      if (!c || c == this || c->X != tx || c->Y != ty) continue;
      // A character that has not had its turn this frame may be about to leave the tile, so it is
      // updated first and its position tested again.
      if (!c->UpdatedThisFrame) c->Update();
      if (c->X == tx && c->Y == ty && CollidesWith(*c, false)) return false;
    }
  }
  const int32_t terrain = map.Tileset ? map.Tileset->TerrainOf(map.LowerTileAt(tx, ty)) : 0;
  const TLcfGroundItem& ground = TerrainRecord(Host().Database(), terrain);
  const bool passes = VehicleType == kBoat   ? ground.BoatPasses
                      : VehicleType == kShip ? ground.ShipPasses
                                             : ground.AirshipPasses;
  if (!passes) return false;
  if (!onWater) return true;
  // Water is open only beneath a star tile: a bridge or a solid tile event blocks the boat.
  int32_t upper = map.UpperTileAt(tx, ty);
  const int32_t event = map.TileEventAt(tx, ty, 0);
  // A tile event with a star tile leaves the decision to the map's own upper tile; one without
  // takes its place and makes the last test fail.
  if (event > 0 && !IsStarTile(map, event)) upper = event;
  return IsStarTile(map, upper);
}

void TLcfgShip::Animate() {
  const bool grounded = VehicleType == kAirship && !Flying;
  if (!grounded) {
    ++AnimationCount;
    // The count is raised before the test, so a pattern lasts 12 calls while StopCount is 0 and 16
    // once it is above.
    if ((StopCount == 0 && AnimationCount > 11) || (StopCount > 0 && AnimationCount > 15)) {
      Pattern = (Pattern + 1) & 3;
      AnimationCount = 0;
    }
  }
  if (Jumping || grounded) {
    Pattern = 1;
    AnimationCount = 0;
  }
}

void TLcfgShip::DecideMove() { RunRoute(ForcedRoute, ForcedRouteIndex, true); }

void TLcfgShip::FollowParty(const TLcfgCharacter& party) {
  // Marks the turn as taken, so that the check in another vehicle's CanMove does not update this
  // one again.
  UpdatedThisFrame = true;
  MapId = party.MapId;
  X = party.X;
  Y = party.Y;
  Direction = party.Direction;
  Facing = party.Facing;
  // With the same distance left to go, the vehicle stays level with the party between two tiles.
  Remaining = party.Remaining;
  Animate();
  EndForcedRoute();
}

void TLcfgShip::Draw(TVireonBoard& board) {
  if (!Active) return;
  if (!Flying) {
    TLcfgCharacter::Draw(board);
    return;
  }
  const int x = ScreenX(), y = ScreenY() - JumpHeight();
  // While descending, the level is DescentCount itself; otherwise it rises from 0 to kAscentStart
  // as AscentCount falls to 0. The clamp holds counts read from a save within that range.
  const int32_t level = DescentCount > 0 ? DescentCount : kAscentStart - AscentCount;
  const int32_t strength = std::clamp(level, 0, kAscentStart);
  Host().DrawVehicleShadow(board, x - 8, y - 16, strength);
  DrawSprite(board, JumpHeight() + strength / 16);
}

}  // namespace veskan
