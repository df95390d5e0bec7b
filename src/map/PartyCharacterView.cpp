/*
 * Keeps the map view with the party as it walks or jumps, and pans the view away from the party
 * and back. Distances are in map units, 256 to a tile; PanX and PanY hold where the party rests on
 * the screen, measured from the view's corner. PanScreen and ResetPan only set targets and a
 * speed. UpdatePan then scrolls one step towards them per call, and the two frame counts predict
 * how many such calls remain.
 */
#include <algorithm>
#include <cstdlib>

#include "base/Arith.h"
#include "map/GameMap.h"
#include "map/PartyCharacter.h"

namespace veskan {
namespace {

constexpr int32_t kPanSpeedTable[7] = {0, 4, 8, 16, 32, 64, 128};

}  // namespace

// The table is read without a further check, so ClampSpeed has to give 0 to 6. Entry 0 yields 0,
// which the panning code raises to 1.
int32_t PartyCharacter::PanSpeedTable(int32_t speed) { return kPanSpeedTable[ClampSpeed(speed)]; }

void PartyCharacter::AdvanceMove(int32_t amount) {
  // Read before the base call, which can end the jump: the landing step must still scroll as a
  // jump and then snap the view.
  const bool wasJumping = Jumping;
  Character::AdvanceMove(amount);
  if (PanFollow) FollowWithView(amount, wasJumping);
  if (!ForcedRouteActive && Remaining == 0) {
    TouchEventsHere(1, false);
    TouchEventsHere(2, false);
  }
}

void PartyCharacter::FollowWithView(int32_t amount, bool afterJump) {
  GameMap& map = Map();
  // How far the party is from its resting place on the screen: positive to the right or below, 0
  // exactly on it.
  int64_t l = int64_t{X} * 256 - map.ViewX - PanX;
  int64_t o = int64_t{Y} * 256 - map.ViewY - PanY;
  // On a repeating map the nearer copy of the party decides.
  if (map.LoopsHorizontally() && map.Width() > 0) {
    const int64_t w = int64_t{map.Width()} * 256;
    // Wraps into half a map either way: with 20 tiles, w is 5120 and an offset of 4864 becomes
    // -256, one tile to the left.
    l = FloorMod(l + w / 2, w) - w / 2;
  }
  if (map.LoopsVertically() && map.Height() > 0) {
    const int64_t h = int64_t{map.Height()} * 256;
    o = FloorMod(o + h / 2, h) - h / 2;
  }
  if (afterJump) {
    const int64_t a = amount;
    // A jump covers its whole distance in one move, so each step scales with the tiles jumped:
    // amount 32 over 3 tiles scrolls 96.
    if (o > 0 && JumpFromY < Y) map.ScrollDown(ClampToInt32(a * (int64_t{Y} - JumpFromY)));
    if (l < 0 && X < JumpFromX) map.ScrollLeft(ClampToInt32(a * (int64_t{JumpFromX} - X)));
    if (l > 0 && JumpFromX < X) map.ScrollRight(ClampToInt32(a * (int64_t{X} - JumpFromX)));
    if (o < 0 && Y < JumpFromY) map.ScrollUp(ClampToInt32(a * (int64_t{JumpFromY} - Y)));
    if (!Jumping) {
      // The arc's scrolling leaves the view between tiles; the end of the jump snaps it back.
      map.SetViewX(ClampToInt32(RoundHalfEven(map.ViewX / 256.0) * 256));
      map.SetViewY(ClampToInt32(RoundHalfEven(map.ViewY / 256.0) * 256));
    }
    return;
  }
  const int dx = DeltaX(Direction), dy = DeltaY(Direction);
  // The offset must lie on the side walked towards, so a party returning to its resting place
  // leaves the view still.
  if (dx > 0 && l > 0) map.ScrollRight(amount);
  if (dx < 0 && l < 0) map.ScrollLeft(amount);
  if (dy < 0 && o < 0) map.ScrollUp(amount);
  if (dy > 0 && o > 0) map.ScrollDown(amount);
}

void PartyCharacter::UpdatePan() {
  GameMap& map = Map();
  const int64_t speed = std::max(PanSpeed, 1);
  if (PanTargetX < PanX) {
    // The target bounds the step: from 100 to 90 at speed 16 this gives 90, not 84.
    const int32_t v = static_cast<int32_t>(std::max<int64_t>(int64_t{PanX} - speed, PanTargetX));
    // The offset follows only a scroll the map accepted; otherwise it would no longer match the
    // view.
    if (map.ScrollRight(ClampToInt32(int64_t{PanX} - v))) PanX = v;
  } else if (PanX < PanTargetX) {
    const int32_t v = static_cast<int32_t>(std::min<int64_t>(int64_t{PanX} + speed, PanTargetX));
    if (map.ScrollLeft(ClampToInt32(int64_t{v} - PanX))) PanX = v;
  }
  if (PanTargetY < PanY) {
    const int32_t v = static_cast<int32_t>(std::max<int64_t>(int64_t{PanY} - speed, PanTargetY));
    if (map.ScrollDown(ClampToInt32(int64_t{PanY} - v))) PanY = v;
  } else if (PanY < PanTargetY) {
    const int32_t v = static_cast<int32_t>(std::min<int64_t>(int64_t{PanY} + speed, PanTargetY));
    if (map.ScrollUp(ClampToInt32(int64_t{v} - PanY))) PanY = v;
  }
}

// Targets add up over successive calls. An unknown direction leaves them alone but still changes
// the speed.
void PartyCharacter::PanScreen(int direction, int32_t tiles, int32_t speed) {
  const int64_t d = int64_t{tiles} * 256;
  switch (direction) {
    case kUp:
      PanTargetY = ClampToInt32(PanTargetY + d);
      break;
    case kRight:
      PanTargetX = ClampToInt32(PanTargetX - d);
      break;
    case kDown:
      PanTargetY = ClampToInt32(PanTargetY - d);
      break;
    case kLeft:
      PanTargetX = ClampToInt32(PanTargetX + d);
      break;
    default:
      break;
  }
  PanSpeed = PanSpeedTable(speed);
}

void PartyCharacter::ResetPan(int32_t speed) {
  PanTargetX = kPanHomeX;
  PanTargetY = kPanHomeY;
  PanSpeed = PanSpeedTable(speed);
}

int32_t PartyCharacter::PanFramesLeft() const {
  const int64_t speed = std::max(PanSpeed, 1);
  // Rounds up, so 100 units at speed 32 take 4 frames. Both axes move in the same frame, so the
  // longer one decides.
  const int64_t fx = (std::llabs(int64_t{PanTargetX} - PanX) + speed - 1) / speed;
  const int64_t fy = (std::llabs(int64_t{PanTargetY} - PanY) + speed - 1) / speed;
  return ClampToInt32(std::max(fx, fy));
}

namespace {

// Map units the view can still scroll on one axis toward `sign` (+1 right or down, -1 left or
// up), as the view's clamping allows; `size` in map units, `screen` the screen's extent.
int64_t ViewRoom(int64_t view, int64_t size, int64_t screen, bool loops, int sign, int64_t wanted) {
  if (loops) return wanted;
  // On a map smaller than the screen the difference is negative and is the limit both ways.
  const int64_t farthest = sign > 0 ? size - screen : std::min<int64_t>(0, size - screen);
  return std::max<int64_t>(0, sign > 0 ? farthest - view : view - farthest);
}

int64_t PanAxisFrames(int64_t pan, int64_t target, int64_t speed, int64_t view, int64_t size, int64_t screen,
                      bool loops) {
  const int64_t wanted = std::llabs(target - pan);
  // A falling pan offset scrolls the view forward (right or down).
  const int64_t room = ViewRoom(view, size, screen, loops, target < pan ? 1 : -1, wanted);
  // Counts only the reachable part: 512 wanted with 100 of room at speed 32 gives 4 frames, not
  // 16.
  return (std::min(wanted, room) + speed - 1) / speed;
}

}  // namespace

int32_t PartyCharacter::PanFramesUntilStopped() const {
  const GameMap& map = Map();
  const int64_t speed = std::max(PanSpeed, 1);
  const int64_t fx = PanAxisFrames(PanX, PanTargetX, speed, map.ViewX, int64_t{map.Width()} * 256,
                                   GameMap::kScreenWidthUnits, map.LoopsHorizontally());
  const int64_t fy = PanAxisFrames(PanY, PanTargetY, speed, map.ViewY, int64_t{map.Height()} * 256,
                                   GameMap::kScreenHeightUnits, map.LoopsVertically());
  return ClampToInt32(std::max(fx, fy));
}

}  // namespace veskan
