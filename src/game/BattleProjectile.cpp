#include "game/BattleProjectile.h"

#include <cmath>

#include "graphics/Sheet.h"

namespace veskan {

BattlePoint ProjectilePosition(BattlePoint h, BattlePoint a, int32_t t, int32_t time, bool looping) {
  if (time <= 0) return a;
  if (!looping) {
    return {static_cast<int32_t>(h.X + int64_t{a.X - h.X} * t / time),
            static_cast<int32_t>(h.Y + int64_t{a.Y - h.Y} * t / time)};
  }
  // Half the distance is the radius of the loop; the angle byte runs once round over the flight.
  const double dx = h.X - a.X, dy = a.Y - h.Y;
  const double e = std::sqrt(dx * dx + dy * dy) * 0.5;
  const int64_t f = int64_t{t} * 255 / time;
  const int32_t across = static_cast<int32_t>(std::trunc(CosByte(f) * e));
  const int32_t x = (a.X + h.X) / 2 + (a.X < h.X ? across : -across);
  const int32_t y = (a.Y + h.Y) / 2 - static_cast<int32_t>(std::trunc(e * SinByte(f) * 0.5));
  return {x, y};
}

}  // namespace veskan
