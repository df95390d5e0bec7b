/*
 * Shows the game-over picture until decision or cancel is pressed. The first Update after a Reset
 * loads the picture and starts the fade in; Draw paints nothing before that, so Update has to run
 * first. Leaving fades out and resets the scene, so the next visit loads the picture afresh.
 */
#include "shell/LS_GameOver.h"

#include <optional>
#include <string>

#include "audio/LGD_System.h"
#include "data/LD_Database.h"
#include "graphics/ImageLoader.h"
#include "graphics/VireonDraw.h"
#include "input/MultiInput.h"
#include "shell/Errors.h"
#include "shell/GameContext.h"
#include "shell/Log.h"
#include "shell/ResourceLocator.h"

namespace veskan {

TLcfGameOverScene::TLcfGameOverScene(GameContext& context, const TLcfDatabaseFile& database,
                                     TLcfgSystem& system)
    : TLcfScene(context), database_(database), system_(system) {}

void TLcfGameOverScene::Reset() {
  TLcfScene::Reset();
  isSetUp_ = false;
  pictureSheet_.FreeImage();
}

void TLcfGameOverScene::LoadPicture() {
  // The sheet is sized and cleared first, so the early returns below (no locator, an empty name,
  // no file found) leave Draw a blank sheet.
  pictureSheet_.SetSize(320, 240);
  pictureSheet_.Clear();
  const TResourceLocator* locator = system_.Services().Locator;
  const std::string& name = database_.System.GameOverPicture;
  if (!locator || name.empty()) return;
  std::optional<std::string> path = locator->FindResourceFile(name, kGameOverFolder, kPictureExtensions);
  if (!path) return;
  try {
    TVireonBitmap bitmap;
    LoadImageFile(bitmap, *path);
    pictureSheet_.LoadFromBitmap(bitmap);
  } catch (const EVeskanError& e) {
    // Drops whatever the failed load left in the sheet; the error is only logged and the scene
    // goes on without its picture.
    pictureSheet_.Clear();
    Log::Lenient(*path, *path + ": " + e.what());
  }
}

void TLcfGameOverScene::Update() {
  if (!isSetUp_) {
    LoadPicture();
    isSetUp_ = true;
    FadeIn(1);
  }
  const TMultiInput& input = *Context().Input;
  if (input.IsPressed(liDecision) || input.IsPressed(liCancel)) {
    FadeOut(1);
    Reset();
    Context().Display->Reset();
  }
}

void TLcfGameOverScene::Draw() {
  if (!isSetUp_) return;
  TVireonBoard& screen = Context().Display->ScreenBoard;
  screen.FillRect({0, 0, 320, 240}, 0x000000);
  screen.Draw(0, 0, {0, 0, 320, 240}, pictureSheet_);
}

}  // namespace veskan
