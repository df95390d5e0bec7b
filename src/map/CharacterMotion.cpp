/*
 * Turns characters and moves them on by one frame. The turning methods change only Direction,
 * where the character heads; UpdateFacing carries it over to Facing, which the sprite shows.
 * Update lets a character with no move under way choose one, uses up Remaining through AdvanceMove
 * or counts the frames it stands, and then animates. StopCount links these steps: Animate reads 0
 * as moving and more as standing.
 */
#include <cstdlib>

#include "base/Random.h"
#include "map/Character.h"
#include "map/GameMap.h"

namespace veskan {

// --- Directions

void Character::FaceToward(int64_t x, int64_t y) {
  const GameMap& map = Map();
  auto nearer = [](int64_t target, int64_t own, int64_t size) {
    int64_t best = target;
    for (int64_t candidate : {target + size, target - size})
      if (std::llabs(candidate - own) < std::llabs(best - own)) best = candidate;
    return best;
  };
  // On a looping map the way over the edge may be shorter: with width 20, own 1 and target 18, the
  // target counts as -2, so the character faces left. Ties go to the vertical, and the own tile
  // gives down.
  if (map.LoopsHorizontally()) x = nearer(x, X, map.Width());
  if (map.LoopsVertically()) y = nearer(y, Y, map.Height());
  const int64_t dx = x - X, dy = y - Y;
  if (std::llabs(dy) < std::llabs(dx))
    Direction = dx < 0 ? kLeft : kRight;
  else
    Direction = dy < 0 ? kUp : kDown;
}

void Character::TurnRight() {
  static constexpr uint8_t kNext[4] = {kRight, kDown, kLeft, kUp};
  // The table is indexed in the order up, right, down, left; a diagonal (4 and above) becomes
  // down.
  Direction = Direction < 4 ? kNext[Direction] : static_cast<uint8_t>(kDown);
}

void Character::TurnLeft() {
  static constexpr uint8_t kNext[4] = {kLeft, kUp, kRight, kDown};
  Direction = Direction < 4 ? kNext[Direction] : static_cast<uint8_t>(kDown);
}

void Character::TurnAround() {
  // Flipping bit 1 swaps 0 with 2 and 1 with 3, the opposite directions.
  Direction = Direction < 4 ? static_cast<uint8_t>(Direction ^ 2) : static_cast<uint8_t>(kDown);
}

void Character::TurnRandomly() {
  if (host_.Random().Next(2) == 1)
    TurnRight();
  else
    TurnLeft();
}

void Character::FaceRandomDirection() {
  static constexpr uint8_t kByDraw[4] = {kUp, kRight, kLeft, kDown};
  Direction = kByDraw[host_.Random().Next(4)];
}

void Character::FaceHero() {
  const Character& hero = host_.Hero();
  FaceToward(hero.X, hero.Y);
}

void Character::FaceAwayFromHero() {
  FaceHero();
  TurnAround();
}

void Character::UpdateFacing() {
  if (FixedDirection) return;
  switch (Direction) {
    case kUp:
    case kRight:
    case kDown:
    case kLeft:
      Facing = Direction;
      break;
    // A diagonal changes the facing only when it points away from both of its components.
    case kUpRight:
      if (Facing == kDown)
        Facing = kUp;
      else if (Facing == kLeft)
        Facing = kRight;
      break;
    case kDownRight:
      if (Facing == kUp)
        Facing = kDown;
      else if (Facing == kLeft)
        Facing = kRight;
      break;
    case kDownLeft:
      if (Facing == kUp)
        Facing = kDown;
      else if (Facing == kRight)
        Facing = kLeft;
      break;
    case kUpLeft:
      if (Facing == kRight)
        Facing = kLeft;
      else if (Facing == kDown)
        Facing = kUp;
      break;
    default:
      break;
  }
}

// --- One frame

void Character::AdvanceMove(int32_t amount) {
  Remaining -= amount;
  if (Remaining <= 0) {
    Remaining = 0;
    Jumping = false;
    // The index passes the last command as soon as its move starts, so the route ends here, once
    // that move is over.
    if (ForcedRouteActive && ForcedRouteIndex >= static_cast<int32_t>(ForcedRoute.Count())) {
      ForcedRouteDone = true;
      ForcedRouteIndex = 0;
      if (!ForcedRoute.Repeat) EndForcedRoute();
    }
  }
  StopCount = 0;
}

void Character::Update() {
  UpdatedThisFrame = true;
  if (!Active) return;
  if (Remaining == 0) DecideMove();
  if (FlashFrames > 0) --FlashFrames;
  // Fades evenly to 0 on the last frame: level 30 with 3 frames goes 20, 10, 0.
  FlashLevel -= FlashLevel / (FlashFrames + 1.0);
  if (Remaining > 0) {
    AdvanceMove(Jumping ? JumpStepTable(Speed) : MoveStepTable(Speed));
  } else if (ForcedRouteActive ||
             (!Running && (!host_.EventRunning() || host_.MessageKeepsEventsRunning())) || StopCount == 0) {
    // The test for StopCount == 0 lets the first frame after a move count even while an event
    // runs, so Animate sees the character standing.
    if (StopCount < 0x7fffffff) ++StopCount;
  }
  Animate();
}

void Character::Animate() {
  const int t = AnimationType;
  const int32_t moveAnim = MoveAnimTable(Speed);
  switch (t) {
    case kAnimWalk:
    case kAnimFixedWalk:
      // A walker that stops finishes its step pose and rests on an odd pattern.
      if (!Jumping && !(StopCount > 0 && (Pattern & 1) && AnimationCount >= moveAnim - 1)) ++AnimationCount;
      break;
    case kAnimStep:
    case kAnimFixedStep:
      if (!Jumping) ++AnimationCount;
      break;
    case kAnimSpin:
      ++AnimationCount;
      break;
    default:
      break;
  }
  if (t <= kAnimFixedStep) {
    // A resting walker's count is held from moveAnim - 1 on, so at an unchanged speed its first
    // moving frame, which sets StopCount to 0, changes the pattern at once.
    if ((StopCount == 0 && AnimationCount >= moveAnim) ||
        (StopCount > 0 && AnimationCount >= StandAnimTable(Speed))) {
      Pattern = (Pattern + 1) & 3;
      AnimationCount = 0;
    }
    if (Jumping || AnimationStopped) {
      Pattern = 1;
      AnimationCount = 0;
    }
  } else if (t == kAnimSpin && AnimationCount >= SpinTable(Speed)) {
    Facing = static_cast<uint8_t>((Facing + 1) & 3);
    AnimationCount = 0;
  }
}

}  // namespace veskan
