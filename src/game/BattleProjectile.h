#pragma once
// A ranged weapon's projectile: where it flies from and to, and where it is after t ticks of
// its flight, straight or looping out to the aim and back.
#include <cstdint>
#include <vector>

namespace veskan {

struct BattlePoint {
  int32_t X = 0, Y = 0;
  bool operator==(const BattlePoint&) const = default;
};

struct ProjectileFlight {
  BattlePoint From;
  std::vector<BattlePoint> Aims;  // one projectile per aim
  std::vector<int32_t> AimSlots;  // the troop slot of each aim, -1 for a point between them
  int32_t Time = 0;               // ticks of the flight: 40, 80 or 120
  int32_t Ticks = 0;              // ticks flown; 0 when nothing flies
  bool Looping = false;
  int32_t StripId = 0;  // the weapon animation of the hero's set that shows it

  bool Flying() const { return Ticks > 1 && Ticks < Time; }
};

// The flight time of a ranged weapon's speed setting (0, 1, 2).
inline int32_t ProjectileTime(int32_t speed) { return 40 * (speed < 0 ? 1 : speed > 2 ? 3 : speed + 1); }

// The projectile's position after `ticks` of `time` from `from` toward `aim`.
BattlePoint ProjectilePosition(BattlePoint from, BattlePoint aim, int32_t ticks, int32_t time, bool looping);

}  // namespace veskan
