#include "map/MapAnimation.h"

#include "audio/LGD_System.h"
#include "data/LD_Animation.h"
#include "data/LD_Database.h"
#include "graphics/LGD_Screen.h"
#include "map/FieldWorld.h"
#include "map/LGD_Character.h"
#include "map/LGD_Event.h"
#include "map/LGD_Map.h"
#include "map/LGD_Party.h"
#include "map/LGD_Ship.h"
#include "shell/GameContext.h"
#include "shell/Log.h"

namespace veskan {
namespace {

// A target flash lasts until the next animation frame replaces it.
constexpr int kTargetFlashFrames = 2;
// Above a character's feet by its placement: top, middle, bottom.
constexpr int kPlacementRaise[3] = {24, 12, 0};

}  // namespace

TLcfgCharacter* TMapAnimation::ResolveTarget(const TFieldWorld& world, int32_t code) {
  return world.CharacterByCode(code);
}

bool TMapAnimation::RestoreAfterLoad(GameContext& game, const TFieldWorld& world) {
  TLcfgScreen* screen = game.Screen;
  if (!screen || !screen->AnimationPlaying) return true;
  const bool recordThere = game.Database && game.Database->Animations.FindById(screen->AnimationId);
  if (recordThere && ResolveTarget(world, screen->AnimationTarget)) return true;
  Log::Warn("the saved battle animation on the map has lost its " +
            std::string(recordThere ? "target" : "record") + "; it stops");
  screen->AnimationPlaying = false;
  return false;
}

bool TMapAnimation::EnsureGraphic(GameContext& game) {
  TLcfgScreen& screen = *game.Screen;
  const TLcfAnimationItem* record =
      game.Database ? game.Database->Animations.FindById(screen.AnimationId) : nullptr;
  if (!record) {
    screen.AnimationPlaying = false;
    return false;
  }
  if (loadedId_ != screen.AnimationId || graphic_.Animation() != record) {
    graphic_.SetLocator(game.Resources);
    graphic_.SetAnimation(record, false, false);
    loadedId_ = screen.AnimationId;
  }
  return true;
}

void TMapAnimation::Update(GameContext& game, const TFieldWorld& world) {
  TLcfgScreen* screen = game.Screen;
  if (!screen || !screen->AnimationPlaying || !EnsureGraphic(game)) return;
  const TAnimationClock clock{++screen->AnimationCounter, graphic_.FrameCount()};
  if (clock.Done()) {
    screen->AnimationPlaying = false;
    return;
  }
  const int frame = clock.Frame();
  if (const TAnimationFlash f = graphic_.ScreenFlash(frame); f.Level > 0)
    screen->Flash(f.Red, f.Green, f.Blue, f.Level, 0, TLcfgScreen::kFlashOnce);
  if (const TAnimationFlash f = graphic_.TargetFlash(frame); f.Level > 0)
    if (TLcfgCharacter* target = ResolveTarget(world, screen->AnimationTarget))
      target->StartFlash(f.Red, f.Green, f.Blue, f.Level, kTargetFlashFrames);
  if (clock.SoundDue() && game.System) graphic_.PlaySounds(frame, *game.System);
}

void TMapAnimation::Draw(TVireonBoard& board, GameContext& game, const TFieldWorld& world) {
  TLcfgScreen* screen = game.Screen;
  if (!screen || !screen->AnimationPlaying || !EnsureGraphic(game)) return;
  const int frame = screen->AnimationCounter / 2;
  const TLcfAnimationItem& record = *graphic_.Animation();
  if (screen->AnimationGlobal) {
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
  const TLcfgCharacter* target = ResolveTarget(world, screen->AnimationTarget);
  if (!target) return;
  const int raise = kPlacementRaise[record.Position <= 2 ? record.Position : 2];
  graphic_.DrawFrame(board, target->ScreenX() + screen->ShakeX, frame,
                     target->ScreenY() + screen->ShakeY - raise);
}

}  // namespace veskan
