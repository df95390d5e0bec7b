/*
 * Shows a full-screen picture until decision or cancel is pressed. The picture is loaded on the
 * first Update after a Reset, followed by a fade-in; a key press fades out, resets the scene and
 * then the display. A missing or unreadable picture doesn't stop the scene, which then shows a
 * blank sheet.
 */
#include "ui/GameOverScene.h"

#include <optional>
#include <string>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/ImageLoader.h"
#include "input/MultiInput.h"

namespace veskan {

GameOverScene::GameOverScene(GameContext& context, const Database& database, SystemState& system)
    : Scene(context), database_(database), system_(system) {}

void GameOverScene::Reset() {
  Scene::Reset();
  isSetUp_ = false;
  pictureSheet_.FreeImage();
}

void GameOverScene::LoadPicture() {
  pictureSheet_.SetSize(320, 240);
  // Cleared before the early returns, so no name, no locator or no file leaves a blank sheet.
  pictureSheet_.Clear();
  const ResourceLocator* locator = system_.Services().Locator;
  const std::string& name = database_.System.GameOverPicture;
  if (!locator || name.empty()) return;
  std::optional<std::string> path = locator->FindResourceFile(name, kGameOverFolder, kPictureExtensions);
  if (!path) return;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    pictureSheet_.LoadFromBitmap(bitmap);
  } catch (const GameError& e) {
    // Loading may fail after the sheet was touched, so it is blanked again; the error is only
    // logged.
    pictureSheet_.Clear();
    Log::Lenient(*path, *path + ": " + e.what());
  }
}

void GameOverScene::Update() {
  if (!isSetUp_) {
    LoadPicture();
    // Set before the fade-in, because Draw paints nothing until then.
    isSetUp_ = true;
    FadeIn(1);
  }
  const MultiInput& input = *Context().Input;
  if (input.IsPressed(liDecision) || input.IsPressed(liCancel)) {
    // The fade comes before Reset, which frees the picture and stops Draw from painting.
    FadeOut(1);
    Reset();
    Context().Display->Reset();
  }
}

void GameOverScene::Draw() {
  if (!isSetUp_) return;
  ScreenBoard& screen = Context().Display->ScreenBoard;
  screen.FillRect({0, 0, 320, 240}, 0x000000);
  screen.Draw(0, 0, {0, 0, 320, 240}, pictureSheet_);
}

}  // namespace veskan
