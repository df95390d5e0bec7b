/*
 * Runs move routes, lists of commands that move, turn or otherwise change a character.
 * StartForcedRoute copies a route and remembers the frequency, and EndForcedRoute puts that
 * frequency back. RunRoute carries out commands from the index its caller keeps until a move
 * starts, a pause is due or the route has gone round once, so a route can spread over many frames.
 * RunJump gathers the commands between a jump's begin and end into one landing tile, and Jump
 * tests that tile and starts the leap.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "base/Log.h"
#include "map/Character.h"
#include "map/GameMap.h"

namespace veskan {
namespace {

// RunRoute tells moves (0 to 11) from turns (12 to 22) by these bounds, so the codes must stay in
// this order.
enum : int32_t {
  kRouteMoveForward = 11,
  kRouteFirstTurn = 12,
  kRouteLastTurn = 22,
  kRouteWait = 23,
  kRouteJumpBegin = 24,
  kRouteJumpEnd = 25,
};

}  // namespace

void Character::StartForcedRoute(const MoveRoute& route, int32_t frequency) {
  // A route forced over another keeps the first saved value, so the frequency from before both
  // comes back at the end.
  if (!ForcedRouteActive) SavedFrequency = Frequency;
  Running = false;
  ForcedRouteIndex = 0;
  ForcedRouteActive = true;
  ForcedRouteDone = false;
  // Lets the first command run without a pause for StopLimit values up to 65535.
  StopCount = 65535;
  Frequency = ClampFrequency(frequency);
  if (Frequency != SavedFrequency) StopLimit = StopTable(Frequency);
  if (&route != &ForcedRoute) ForcedRoute.Assign(route);
  ForcedRoute.Repeat = route.Repeat;
  ForcedRoute.Skip = route.Skip;
  // RunRoute returns at once for an empty route and would not end it.
  if (ForcedRoute.Count() == 0) EndForcedRoute();
}

void Character::StartForcedRoute(std::string_view data, int32_t frequency, bool repeat, bool skip) {
  MoveRoute route;
  try {
    route.SetCommands(data);
  } catch (const std::exception& e) {
    Log::Warn(std::string("a move route that does not decode is not run: ") + e.what());
    route.Commands.clear();
  }
  route.Repeat = repeat;
  route.Skip = skip;
  StartForcedRoute(route, frequency);
}

void Character::EndForcedRoute() {
  // Only an active route may restore the frequency; a second call would otherwise bring back an
  // old value.
  if (ForcedRouteActive) {
    Frequency = ClampFrequency(SavedFrequency);
    StopLimit = StopTable(Frequency);
  }
  ForcedRouteActive = false;
  ForcedRouteDone = false;
}

void Character::TurnByCode(int32_t code) {
  switch (code) {
    case 12:
    case 13:
    case 14:
    case 15:
      Direction = static_cast<uint8_t>(code - 12);
      break;
    case 16:
      TurnRight();
      break;
    case 17:
      TurnLeft();
      break;
    case 18:
      TurnAround();
      break;
    case 19:
      TurnRandomly();
      break;
    case 20:
      FaceRandomDirection();
      break;
    case 21:
      FaceHero();
      break;
    case 22:
      FaceAwayFromHero();
      break;
    default:
      break;
  }
}

void Character::RunRoute(const MoveRoute& route, int32_t& index, bool forced) {
  if ((forced && !ForcedRouteActive) || route.Count() == 0) return;
  const int32_t size = static_cast<int32_t>(route.Count());
  // A counter from a save that lies outside the route continues at its end.
  if (index < 0 || index > size) index = size;
  const int32_t start = index;
  // A run never passes its start twice; the bound only guards against a route changed under it.
  for (int32_t guard = 0; guard <= 2 * size + 2; ++guard) {
    // Tested before each command, so a turn or wait, which clears StopCount, stops the loop here
    // while its limit is above 0.
    if (Remaining > 0 || StopCount < StopLimit) return;
    if (index >= size) {
      if (forced) ForcedRouteDone = true;
      if (!route.Repeat) {
        if (forced) EndForcedRoute();
        return;
      }
      index = 0;
      if (start == 0) return;
    }
    const uint8_t savedDirection = Direction, savedFacing = Facing;
    const int32_t c = index;
    const MoveCommand& command = route.Commands[static_cast<size_t>(index)];
    const int32_t code = command.Code;
    if (code >= 0 && code <= kRouteMoveForward) {
      switch (code) {
        case 8:
          FaceRandomDirection();
          Move(Direction);
          break;
        case 9:
          FaceHero();
          Move(Direction);
          break;
        case 10:
          FaceAwayFromHero();
          Move(Direction);
          break;
        case kRouteMoveForward:
          Move(Direction);
          break;
        default:
          Move(code);
          break;
      }
      const bool moved = Remaining > 0;
      // A blocked move without Skip keeps the index, so the same command is tried again at a later
      // call.
      if (moved || route.Skip) ++index;
      if (!moved && route.Skip) {
        Direction = savedDirection;
        Facing = savedFacing;
      }
      StopLimit = StopTable(Frequency);
      if (code == kRouteMoveForward) Facing = savedFacing;
    } else if (code >= kRouteFirstTurn && code <= kRouteLastTurn) {
      // Turns start from what the sprite shows. After a move up-left with the sprite facing left,
      // a right turn gives up, where the diagonal Direction would give down.
      Direction = Facing;
      TurnByCode(code);
      Facing = Direction;
      ++index;
      StopLimit = StopTable(Frequency) / 2;
      StopCount = 0;
    } else {
      switch (code) {
        case kRouteWait:
          // With a table value of 64 this waits for a count of 52, against 32 for a turn.
          StopLimit = StopTable(Frequency) / 2 + 20;
          StopCount = 0;
          ++index;
          break;
        case kRouteJumpBegin:
          RunJump(route, index, c, savedDirection, savedFacing);
          break;
        case 26:
          FixedDirection = true;
          ++index;
          break;
        case 27:
          if (AnimationType != kAnimFixedWalk && AnimationType != kAnimFixedStep &&
              AnimationType != kAnimFixed)
            FixedDirection = false;
          ++index;
          break;
        case 28:
          Speed = std::min(Speed + 1, 6);
          ++index;
          break;
        case 29:
          Speed = std::max(Speed - 1, 1);
          ++index;
          break;
        case 30:
          // StopLimit keeps its value until the next move, turn, wait or jump, and the end of a
          // forced route undoes the change to Frequency.
          Frequency = std::min(Frequency + 1, 8);
          ++index;
          break;
        case 31:
          Frequency = std::max(Frequency - 1, 1);
          ++index;
          break;
        case kRouteSwitchOn:
        case kRouteSwitchOff:
          host_.SetSwitch(command.SwitchId, code == kRouteSwitchOn);
          // Must come before RefreshPages, which may set index to 0; added afterwards, it would
          // skip the new page's first command.
          ++index;
          host_.RefreshPages();
          // The event's page changed and reset its route counter.
          if (index == 0) return;
          break;
        case kRouteChangeGraphic:
          SetSprite(command.SpriteName, command.SpriteIndex);
          ++index;
          break;
        case kRoutePlaySound:
          host_.PlaySound(command);
          ++index;
          break;
        case 36:
          RouteThrough = Through = true;
          ++index;
          break;
        case 37:
          RouteThrough = Through = false;
          ++index;
          break;
        case 38:
          AnimationStopped = true;
          ++index;
          break;
        case 39:
          AnimationStopped = false;
          ++index;
          break;
        case 40:
          Transparency = std::min(Transparency + 1, 7);
          ++index;
          break;
        case 41:
          Transparency = std::max(Transparency - 1, 0);
          ++index;
          break;
        default:
          ++index;
          break;
      }
    }
    // A page change or a halt may have ended the route under us.
    if (forced && !ForcedRouteActive) return;
    if (index == c || index == start) return;
  }
}

void Character::RunJump(const MoveRoute& route, int32_t& index, int32_t commandIndex, uint8_t savedDirection,
                        uint8_t savedFacing) {
  const int32_t size = static_cast<int32_t>(route.Count());
  ++index;
  int64_t tx = X, ty = Y;
  for (;;) {
    // Without a jump end there is no jump, and the index is left at the end of the route.
    if (index >= size) return;
    const int32_t code = route.Commands[static_cast<size_t>(index)].Code;
    ++index;
    if (code == kRouteJumpEnd) break;
    // Inside a jump, moves only turn the character; each of them moves the landing one tile.
    if (code >= 0 && code <= 10) {
      switch (code) {
        case 8:
          FaceRandomDirection();
          break;
        case 9:
          FaceHero();
          break;
        case 10:
          FaceAwayFromHero();
          break;
        default:
          Direction = static_cast<uint8_t>(code);
          break;
      }
    } else if (code >= kRouteFirstTurn && code <= kRouteLastTurn) {
      Direction = Facing;
      TurnByCode(code);
      Facing = Direction;
    }
    if (code >= 0 && code < kRouteFirstTurn) {
      // Forward (11) counts too: from (5, 5), right, forward, turn up, forward lands on (7, 4).
      tx += DeltaX(Direction);
      ty += DeltaY(Direction);
    }
  }
  StopLimit = StopTable(Frequency);
  if (Jump(tx, ty)) return;
  if (route.Skip) {
    Direction = savedDirection;
    Facing = savedFacing;
  } else {
    // Back to the jump's begin, so the whole jump is worked out and tried again.
    index = commandIndex;
  }
}

bool Character::Jump(int64_t x, int64_t y) {
  FaceToward(x, y);
  // A jump to the own tile needs no test and keeps the facing; it still leaves the ground.
  if (x != X || y != Y) {
    if (!FixedDirection) Facing = Direction;
    // Off the map (past an edge, or beyond what a tile number can hold) is no landing.
    if (x < INT32_MIN || x > INT32_MAX - 1 || y < INT32_MIN || y > INT32_MAX) return false;
    if (!CanMove(kNoSource, 0, static_cast<int32_t>(x), static_cast<int32_t>(y))) return false;
  }
  const GameMap& map = Map();
  const int64_t wx = map.WrapX(x), wy = map.WrapY(y);
  // The start moves by the same distance as the wrapped landing, so the leap crosses the seam. On
  // width 20, a jump from 18 to 21 lands on 1 and starts at -2. X and Y must still hold the old
  // tile here.
  JumpFromX = static_cast<int32_t>(wx + X - x);
  JumpFromY = static_cast<int32_t>(wy + Y - y);
  Jumping = true;
  Remaining = kStepUnits;
  X = static_cast<int32_t>(wx);
  Y = static_cast<int32_t>(wy);
  return true;
}

}  // namespace veskan
