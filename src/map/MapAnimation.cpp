/*
 * Steps, sounds and draws the battle animation that ScreenEffects describes. Update moves the
 * counter on and sets off flashes and sounds, and Draw only reads the counter. Both go through
 * EnsureGraphic first, which loads the graphic when needed and stops the animation if its record
 * is gone. The target is looked up by its code on each use, so no pointer to a character is kept
 * between frames.
 */
#include "map/MapAnimation.h"

#include "base/Counter.h"
#include "base/Log.h"
#include "data/AnimationRecord.h"
#include "data/Database.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ScreenEffects.h"
#include "map/Character.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "map/PartyCharacter.h"
#include "map/Vehicle.h"

namespace veskan {
namespace {

// A target flash lasts until the next animation frame replaces it.
constexpr int kTargetFlashFrames = 2;
// Above a character's feet by its placement: top, middle, bottom.
constexpr int kPlacementRaise[3] = {24, 12, 0};

}  // namespace

Character* MapAnimation::ResolveTarget(const FieldWorld& world, int32_t code) {
  return world.CharacterByCode(code);
}

bool MapAnimation::RestoreAfterLoad(GameContext& game, const FieldWorld& world) {
  ScreenEffects* screen = game.Screen;
  if (!screen || !screen->AnimationPlaying) return true;
  // A game without a database counts as a lost record. The target is required even when the
  // animation covers the whole screen.
  const bool recordThere = game.Database && game.Database->Animations.FindById(screen->AnimationId);
  if (recordThere && ResolveTarget(world, screen->AnimationTarget)) return true;
  Log::Warn("the saved battle animation on the map has lost its " +
            std::string(recordThere ? "target" : "record") + "; it stops");
  screen->AnimationPlaying = false;
  return false;
}

bool MapAnimation::EnsureGraphic(GameContext& game) {
  ScreenEffects& screen = *game.Screen;
  const AnimationRecord* record =
      game.Database ? game.Database->Animations.FindById(screen.AnimationId) : nullptr;
  if (!record) {
    screen.AnimationPlaying = false;
    return false;
  }
  // The record's address is compared as well as the id, because the graphic holds a pointer to the
  // record and the same id may later lead to another one.
  if (loadedId_ != screen.AnimationId || graphic_.Animation() != record) {
    graphic_.SetLocator(game.Resources);
    graphic_.SetAnimation(record, false, false);
    loadedId_ = screen.AnimationId;
  }
  return true;
}

void MapAnimation::Update(GameContext& game, const FieldWorld& world) {
  ScreenEffects* screen = game.Screen;
  if (!screen || !screen->AnimationPlaying || !EnsureGraphic(game)) return;
  CountUp(screen->AnimationCounter);
  const AnimationClock clock{screen->AnimationCounter, graphic_.FrameCount()};
  if (clock.Done()) {
    screen->AnimationPlaying = false;
    return;
  }
  const int frame = clock.Frame();
  if (const AnimationFlash f = graphic_.ScreenFlash(frame); f.Level > 0)
    screen->Flash(f.Red, f.Green, f.Blue, f.Level, 0, ScreenEffects::kFlashOnce);
  // With the target gone only its flash is left out; the counter and the sounds go on.
  if (const AnimationFlash f = graphic_.TargetFlash(frame); f.Level > 0)
    if (Character* target = ResolveTarget(world, screen->AnimationTarget))
      target->StartFlash(f.Red, f.Green, f.Blue, f.Level, kTargetFlashFrames);
  if (clock.SoundDue() && game.System)
    graphic_.PlaySounds(frame, [&game](const SoundRecord& sound) { game.System->PlaySound(sound); });
}

void MapAnimation::Draw(ScreenBoard& board, GameContext& game, const FieldWorld& world) {
  ScreenEffects* screen = game.Screen;
  if (!screen || !screen->AnimationPlaying || !EnsureGraphic(game)) return;
  // Each frame is shown for two counts: counters 4 and 5 both give frame 2.
  const int frame = screen->AnimationCounter / 2;
  const AnimationRecord& record = *graphic_.Animation();
  if (screen->AnimationGlobal) {
    // Twelve copies, 320 pixels apart across and 160 down, cover the screen. The pan is in
    // sixteenths of a pixel, so a PanX of 160 puts the columns at -310, 10 and 330.
    for (int k = -1; k <= 1; ++k)
      for (int j = -1; j <= 2; ++j)
        graphic_.DrawFrame(board, screen->PanX / 16 + 320 * k + screen->ShakeX, frame,
                           screen->PanY / 16 + 160 * j + screen->ShakeY);
    return;
  }
  if (record.Scope == 1) {
    graphic_.DrawFrame(board, 160 + screen->ShakeX, frame, 120 + screen->ShakeY);
    return;
  }
  const Character* target = ResolveTarget(world, screen->AnimationTarget);
  if (!target) return;
  // Placements above 2 are read as 2, which keeps the index inside the table. Placement 0 with the
  // feet at y 100 draws at y 76.
  const int raise = kPlacementRaise[record.Position <= 2 ? record.Position : 2];
  graphic_.DrawFrame(board, target->ScreenX() + screen->ShakeX, frame,
                     target->ScreenY() + screen->ShakeY - raise);
}

}  // namespace veskan
