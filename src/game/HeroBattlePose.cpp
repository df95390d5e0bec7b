// A hero's poses in battle from frame to frame: timed poses that end by themselves, the row
// change, and the steps forward to a strike and back home.
#include <algorithm>

#include "data/BattlerLookRecord.h"
#include "data/ItemRecord.h"
#include "game/Hero.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

// Carries a hero's battle pose forward one frame at a time. UpdateBattlePose applies a pending row
// change first, then acts on PoseState with AnimationFrame as its clock. Poses that run out are
// set to psEnd, and the shared tail of the same call turns that into the resting pose from
// RefreshPose. The steps to a strike and back recompute X and Y from the home and target points on
// each call.
enum : uint8_t {
  psStrikeRight = 1,
  psStrikeLeft = 2,
  psSkill = 5,
  psItem = 6,
  psDamage = 8,
  psBadCondition = 9,
  psDefend = 10,
  psRowChange = 11,
  psForward = 12,
  psReturn = 13,
  psEnd = 15,
  psNothing = 17
};
constexpr int32_t kTimedPoseTicks = 60;
constexpr int32_t kMoveTicks = 25;

}  // namespace

int32_t Hero::JumpLift(int32_t ticks) const {
  if (StrikeMovement != 2) return 0;
  // Ticks 0 to 25 map to angles 0 to 128, so tick 12 gives 1536 / 25 = 61. Callers subtract the
  // result from Y.
  return static_cast<int32_t>(SinByte(int64_t{ticks} * 128 / kMoveTicks) * 16);
}

void Hero::ShowDamagePose() {
  // A second hit during the damage pose must not store that pose as the one to come back to.
  if (PoseState != psDamage) PoseBeforeDamage = PoseState;
  SetPose(psDamage);
}

const BattlerLookRecord* Hero::StrikeAnimationData() const {
  const ItemRecord* weapon = AttackingWeapon();
  return weapon ? weapon->BattlerAnimations.FindById(Id) : nullptr;
}

void Hero::UpdateBattlePose(bool flipped) {
  ApplyRowChange(flipped);
  switch (PoseState) {
    case psItem:
    case psDamage:
      if (AnimationFrame < kTimedPoseTicks) break;
      {
        const uint8_t before = PoseBeforeDamage;
        const bool resumes = PoseState == psDamage && (before == psStrikeRight || before == psStrikeLeft ||
                                                       before == psSkill || before == psReturn);
        SetPose(resumes ? before : static_cast<uint8_t>(psEnd));
      }
      break;
    case psRowChange:
      SetPose(psEnd);
      break;
    case psDefend:
    case psBadCondition:
      if (ActState == 2) ActState = 0;
      break;
    case psForward: {
      const int32_t t = std::min(AnimationFrame, kMoveTicks);
      // Integer steps from the fixed endpoints, so no rounding error builds up: home 200, target
      // 150, tick 10 gives 200 - 500 / 25 = 180.
      X = HomeX + (MoveX - HomeX) * t / kMoveTicks;
      Y = HomeY + (MoveY - HomeY) * t / kMoveTicks - JumpLift(t);
      break;
    }
    case psReturn: {
      // The return starts with the tick counter at 25.
      const int32_t t = std::clamp(AnimationFrame - kMoveTicks, 0, kMoveTicks);
      X = MoveX + (HomeX - MoveX) * t / kMoveTicks;
      Y = MoveY + (HomeY - MoveY) * t / kMoveTicks - JumpLift(t);
      if (t >= kMoveTicks) SetPose(psEnd);
      break;
    }
    default:
      break;
  }
  if (PoseState == psEnd || PoseState == psNothing) {
    ActState = 0;
    RefreshPose();
    AnimationFrame = 0;
  }
}

}  // namespace veskan
