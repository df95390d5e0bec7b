// Battle animations on the battlers: one player for the monsters' side (and the whole screen)
// and one for the heroes, stepped by the common update and drawn over the battlers.
#include "battle/BattleScene.h"
#include "battle/Monster.h"
#include "data/AnimationRecord.h"
#include "data/Database.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/SystemState.h"
#include "graphics/ScreenEffects.h"

namespace veskan {
namespace {

// The shake an animation frame asks for: strength 3, speed 4, 30 frames.
constexpr int kShakePower = 3, kShakeSpeed = 4, kShakeFrames = 30;
// A target flash lasts until the next animation frame replaces it.
constexpr int kTargetFlashFrames = 2;
// How high above a hero's position an animation placed at the top or bottom stands.
constexpr int kHeroPlacement = 24;
// How long an attack without an animation pauses.
constexpr int kSilentFrames = 20;
constexpr int kEnemyAttackSound = 6;

}  // namespace

bool BattleScene::AnimationPlaying() const { return animations_[0].Playing || animations_[1].Playing; }

void BattleScene::StopAnimations() {
  for (AnimationPlayer& p : animations_) {
    p.Playing = false;
    p.Targets.clear();
  }
}

void BattleScene::StartAnimation(int32_t animationId, const std::vector<Battler*>& targets) {
  const Database* db = Context().Database;
  const AnimationRecord* record = db && animationId > 0 ? db->Animations.FindById(animationId) : nullptr;
  if (animationId > 0 && (!record || record->Frames.Count() == 0)) return;
  const bool onHeroes = !targets.empty() && targets.front() && targets.front()->IsHero();
  AnimationPlayer& player = animations_[onHeroes ? 1 : 0];
  player.Graphic.SetLocator(Context().Resources);
  player.Graphic.SetAnimation(record, false, false);
  // Without an animation the attack is heard instead: its sound, then a pause of 20 frames.
  player.Clock = {0, record ? static_cast<int32_t>(record->Frames.Count()) : kSilentFrames / 2};
  player.Targets.clear();
  for (Battler* t : targets)
    if (t) player.Targets.push_back(t);
  player.Playing = true;
}

void BattleScene::StepAnimations() {
  for (AnimationPlayer& p : animations_)
    if (p.Playing) StepAnimation(p);
}

void BattleScene::StepAnimation(AnimationPlayer& player) {
  ++player.Clock.Counter;
  if (player.Clock.Done()) {
    player.Playing = false;
    return;
  }
  const int frame = player.Clock.Frame();
  const AnimationGraphic& g = player.Graphic;
  if (!g.Animation()) {
    if (player.Clock.Counter == 1) Context().System->PlaySystemSound(kEnemyAttackSound);
    return;
  }
  ScreenEffects* screen = Context().Screen;
  if (const AnimationFlash f = g.ScreenFlash(frame); f.Level > 0 && screen)
    screen->Flash(f.Red, f.Green, f.Blue, f.Level, 0, ScreenEffects::kFlashOnce);
  const AnimationFlash target = g.TargetFlash(frame);
  const uint16_t shake = g.Shake(frame);
  for (Battler* t : player.Targets) {
    if (target.Level > 0) t->Flash(target.Red, target.Green, target.Blue, target.Level, kTargetFlashFrames);
    if (shake == AnimationGraphic::shTarget) t->Shake(kShakePower, kShakeSpeed, kShakeFrames);
  }
  if (shake == AnimationGraphic::shScreen && screen)
    screen->Shake(kShakePower, kShakeSpeed, kShakeFrames, ScreenEffects::kShakeOnce);
  if (player.Clock.SoundDue())
    g.PlaySounds(frame, [this](const SoundRecord& sound) { Context().System->PlaySound(sound); });
}

void BattleScene::DrawAnimations(ScreenBoard& board) {
  DrawAnimation(board, animations_[0], false);
  DrawAnimation(board, animations_[1], true);
}

void BattleScene::DrawAnimation(ScreenBoard& board, AnimationPlayer& player, bool onHeroes) {
  if (!player.Playing) return;
  const AnimationRecord* record = player.Graphic.Animation();
  if (!record) return;
  const int frame = player.Clock.Frame();
  if (record->Scope == 1 || player.Targets.empty()) {
    player.Graphic.DrawFrame(board, 160, frame, 80);
    return;
  }
  for (Battler* t : player.Targets) {
    int y = t->Y;
    if (onHeroes) {
      y += record->Position == 0 ? -kHeroPlacement : record->Position == 2 ? kHeroPlacement : 0;
    } else {
      const int half = static_cast<const Monster*>(t)->PictureHeight / 2;
      y += record->Position == 0 ? -half : record->Position == 2 ? half : 0;
    }
    player.Graphic.DrawFrame(board, t->X, frame, y);
  }
}

}  // namespace veskan
