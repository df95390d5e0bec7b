/*
 * Handles getting on and off vehicles. Ships and boats are boarded by a step onto their tile,
 * which Update completes, and left by a step ashore; the airship is boarded on the spot, and
 * StepAirship counts its rise and descent frame by frame. SavedSpeed holds the walking speed for
 * the whole ride.
 */
#include <algorithm>

#include "data/TerrainRecord.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

namespace veskan {

bool PartyCharacter::BoardOrLeave() {
  GameMap& map = Map();
  if (Direction >= 4) Direction = Facing;
  // The passage tables below know the four straight directions only.
  if (Direction >= 4) return false;
  const int64_t fx = map.WrapX(int64_t{X} + DeltaX(Direction)),
                fy = map.WrapY(int64_t{Y} + DeltaY(Direction));
  // Both tables are indexed by direction: the first picks the passage bit tested on the tile ahead
  // when going ashore, the second the bit tested on the party's own tile when boarding.
  static constexpr int kEnterBit[4] = {0, 1, 3, 2};
  static constexpr int kLeaveBit[4] = {3, 2, 0, 1};
  if (Aboard && Vehicle == Vehicle::kAirship) {
    veskan::Vehicle& airship = field_.Vehicle(Vehicle::kAirship);
    if (airship.AscentCount > 0 || airship.DescentCount > 0) return false;
    Direction = Facing = kLeft;
    // Only begins the descent; the party stays aboard until StepAirship has counted it down and
    // found the ground fit to land on.
    airship.DescentCount = Vehicle::kAscentStart;
    return true;
  }
  if (Aboard) {
    veskan::Vehicle* vehicle = RiddenVehicle();
    if (!vehicle || !map.IsOnMap(fx, fy)) return false;
    if (!map.IsPassable(static_cast<int32_t>(fx), static_cast<int32_t>(fy), 0, kEnterBit[Direction]))
      return false;
    for (int32_t i = 0, n = field_.CharacterCount(); i < n; ++i) {
      const Character* e = field_.CharacterAt(i);
      if (e && e->Id > 0 && e->Active && e->HasActivePage() && e->DrawLayer == kLayerSame && e->X == fx &&
          e->Y == fy)
        return false;
    }
    vehicle->FaceLeft();
    Aboard = false;
    Leaving = true;
    Speed = ClampSpeed(SavedSpeed);
    // Passage and events were tested above, so the step is forced, then the route's setting
    // returns.
    Through = true;
    Move(Direction);
    Through = RouteThrough;
    Vehicle = kNoVehicle;
    field_.ResumeFieldMusic();
    return true;
  }
  veskan::Vehicle& airship = field_.Vehicle(Vehicle::kAirship);
  // The airship is tried first and needs no step, so Aboard is set at once and Boarding is not
  // used.
  if (SharesStillTileWith(airship)) {
    Vehicle = Vehicle::kAirship;
    Aboard = true;
    Direction = Facing = kLeft;
    airship.AscentCount = Vehicle::kAscentStart;
    Flying = airship.Flying = true;
    SavedSpeed = Speed;
    Speed = airship.Speed;
    field_.SaveFieldMusic();
    field_.PlayVehicleMusic(Vehicle::kAirship);
    return true;
  }
  if (!map.IsPassable(X, Y, 0, kLeaveBit[Direction])) return false;
  veskan::Vehicle* target = nullptr;
  // If both stand on the tile ahead, the ship is taken.
  for (int32_t type : {Vehicle::kShip, Vehicle::kBoat}) {
    veskan::Vehicle& v = field_.Vehicle(type);
    if (v.MapId == MapId && v.X == fx && v.Y == fy) {
      target = &v;
      break;
    }
  }
  if (!target) return false;
  Through = true;
  Move(Direction);
  Through = Hidden || RouteThrough;
  Boarding = true;
  // The vehicle boarded is the one followed once aboard.
  Vehicle = target->VehicleType;
  SavedSpeed = Speed;
  field_.SaveFieldMusic();
  field_.PlayVehicleMusic(target->VehicleType);
  return true;
}

// True means the airship took this frame. False leaves the party free to move, on foot or in level
// flight.
bool PartyCharacter::StepAirship() {
  if (!Flying) return false;
  veskan::Vehicle& airship = field_.Vehicle(Vehicle::kAirship);
  if (airship.AscentCount > 0) {
    airship.AscentCount = std::max(airship.AscentCount - Vehicle::kAscentStep, 0);
    return true;
  }
  if (airship.DescentCount <= 0) return false;
  airship.DescentCount = std::max(airship.DescentCount - Vehicle::kAscentStep, 0);
  if (airship.DescentCount > 0) return true;
  if (!CanLandAirship()) {
    // Landing is judged only at the bottom of the descent; on unfit ground the airship climbs
    // again with the party still aboard.
    airship.AscentCount = Vehicle::kAscentStart;
    return true;
  }
  Aboard = false;
  Direction = Facing = kDown;
  Vehicle = kNoVehicle;
  Speed = ClampSpeed(SavedSpeed);
  Flying = airship.Flying = false;
  airship.FaceLeft();
  field_.ResumeFieldMusic();
  return true;
}

bool PartyCharacter::CanLandAirship() const {
  const GameMap& map = Map();
  if (!TerrainHere().AirshipLands) return false;
  for (int32_t i = 0, n = field_.CharacterCount(); i < n; ++i) {
    const Character* c = field_.CharacterAt(i);
    if (!c || c->X != X || c->Y != Y) continue;
    if (c->Id > 0 && c->Active && c->HasActivePage()) return false;
  }
  for (int32_t type : {Vehicle::kBoat, Vehicle::kShip}) {
    const veskan::Vehicle& v = field_.Vehicle(type);
    if (v.MapId == MapId && v.X == X && v.Y == Y) return false;
  }
  // Each layer must have at least one of the four low passage bits: 0x10 alone gives 0 and refuses
  // the landing, 0x11 gives 1 and allows it.
  return (map.UpperPassage(map.UpperTileAt(X, Y)) & 0x0F) && (map.LowerPassage(map.LowerTileAt(X, Y)) & 0x0F);
}

// Ends the ride where the party is, with no step ashore and no landing test. On foot it does
// nothing, so an old SavedSpeed cannot replace the current speed.
void PartyCharacter::LeaveVehicle() {
  if (!Aboard) return;
  veskan::Vehicle* vehicle = RiddenVehicle();
  if (vehicle) {
    vehicle->DescentCount = 0;
    vehicle->FaceLeft();
    vehicle->Flying = false;
  }
  Aboard = false;
  Vehicle = kNoVehicle;
  Speed = ClampSpeed(SavedSpeed);
  Flying = false;
  field_.ResumeFieldMusic();
}

}  // namespace veskan
