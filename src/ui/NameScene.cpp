/*
 * Lets the player give one hero a new name and then returns to the field. Open stores the request,
 * and the first Update after it runs Setup, which loads the face, fills the windows and sets
 * IsSetUp; until then Draw paints nothing. Later updates pass a decision press to Choose, which
 * acts on the table cell under the cursor, while cancel drops the last character. The name grows
 * in NameView and reaches the hero only when Choose accepts it at the done cell, after which Leave
 * fades out and resets the scene.
 */
#include "ui/NameScene.h"

#include <optional>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/SystemState.h"
#include "graphics/CharSetGraphic.h"
#include "graphics/DecodedImage.h"
#include "graphics/Display.h"
#include "graphics/ImageLoader.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "window/GameTextChars.h"

namespace veskan {
namespace {

enum : int { sndCursor = 0, sndDecision = 1, sndCancel = 2, sndBuzzer = 3 };
constexpr double kFadeStep = 20;

}  // namespace

NameScene::NameScene(GameContext& context)
    : Scene(context), FaceFrameWindow(context), NameView(context), NameInput(context) {
  FacePicture.Transparent = true;
}

void NameScene::Open(const NameRequest& request) {
  HeroId = request.HeroId;
  CharPage = request.CharPage;
  StartWithName = request.StartWithName;
}

void NameScene::Reset() {
  Scene::Reset();
  IsSetUp = false;
  FaceFrameWindow.Hide();
  NameView.Hide();
  NameInput.Hide();
  FacePicture.FreeImage();
  HeroId = 0;
  CharPage = 0;
  StartWithName = false;
}

void NameScene::LoadFace(const std::string& faceFile, int32_t faceIndex) {
  FacePicture.SetSize(48, 48);
  FacePicture.Clear();
  if (faceFile.empty()) return;
  // The locator warns of a missing set (an error under --strict); the name entry goes on with an
  // empty frame, as it does for a set that does not decode.
  const ResourceLocator* locator = Context().Resources;
  const std::optional<std::string> path =
      locator ? locator->FindResourceFile(faceFile, kFaceSetFolder) : std::nullopt;
  if (!path) return;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    const Rect face = FaceRect(faceIndex);
    FacePicture.LoadFromBitmap(bitmap, face.Left, face.Top);
  } catch (const std::exception& e) {
    // Drawing goes on after a failed load, so the picture is emptied again whatever the attempt
    // left in it.
    FacePicture.Clear();
    Log::Lenient("faceset:" + faceFile, *path + ": " + e.what());
  }
}

void NameScene::Setup() {
  GameContext& c = Context();
  Hero& hero = c.Heroes->LookupById(HeroId);
  LoadFace(hero.FaceFile(), hero.FaceIndex());
  c.Display->ScreenBoard.Clear();
  c.Display->Present();
  IsSetUp = true;
  // The 64 by 64 frame at (32, 8) leaves 8 pixels on each side of the 48 by 48 face, which is why
  // Draw puts the face at (40, 16).
  FaceFrameWindow.Setup(32, 8, false, 64, 64);
  NameView.SetupView();
  NameInput.SetupTable(NameCharPages(c.Codec, hero.Name()));
  NameInput.SetPage(CharPage);
  // Read back from the window, so that the page switch in Choose counts on from the page the table
  // holds.
  CharPage = NameInput.Page;
  NameView.SetEnteredName(StartWithName ? hero.Name() : "");
  FadeIn(kFadeStep);
}

void NameScene::Update() {
  if (!IsSetUp) Setup();
  FaceFrameWindow.Update();
  NameView.Update();
  NameInput.Update();
  const MultiInput& input = *Context().Input;
  if (input.IsPressed(liDecision)) {
    Choose();
    // Choose may have left the scene, and Reset has then cleared HeroId and hidden the windows; a
    // cancel press in the same frame must not touch them.
    if (!IsSetUp) return;
  }
  if (input.IsPressed(liCancel)) {
    Context().System->PlaySystemSound(sndCancel);
    if (!NameView.EnteredName.empty()) {
      // The code page decides where the last character starts, so a two-byte character goes as a
      // whole and not by half.
      const GameTextChars chars(Context().Codec ? Context().Codec->CodePage() : "CP932");
      NameView.SetEnteredName(chars.DropLast(NameView.EnteredName));
    }
  }
}

void NameScene::Choose() {
  SystemState& system = *Context().System;
  Hero& hero = Context().Heroes->LookupById(HeroId);
  const int c = NameInput.CellColumn, r = NameInput.CellRow;
  if (r == NameCharPage::kCommandRow && c == NameCharPage::kDoneColumn) {
    system.PlaySystemSound(sndDecision);
    // Done on an empty name only brings the hero's present name back; a second press then accepts
    // it.
    if (NameView.EnteredName.empty()) {
      NameView.SetEnteredName(hero.Name());
      return;
    }
    hero.SetName(NameView.EnteredName);
    Leave();
  } else if (r == NameCharPage::kCommandRow && c == NameCharPage::kSwitchColumn) {
    system.PlaySystemSound(sndDecision);
    CharPage = (CharPage + 1) % NameInput.PageCount();
    NameInput.SetPage(CharPage);
    NameInput.MoveTo(c, r);  // the switch's label and width change with the page
  } else if (NameView.EnteredName.size() > kAppendLimit) {
    system.PlaySystemSound(sndBuzzer);
  } else {
    system.PlaySystemSound(sndDecision);
    NameView.SetEnteredName(NameView.EnteredName + NameInput.CellText());
    if (NameView.EnteredName.size() == kFullName)
      NameInput.MoveTo(NameCharPage::kDoneColumn, NameCharPage::kCommandRow);
  }
}

void NameScene::Leave() {
  GameContext& c = Context();
  FadeOut(kFadeStep);
  c.Display->ScreenBoard.Clear();
  c.Display->Present();
  Reset();
  c.System->CurrentScene = scField;
}

void NameScene::Draw() {
  if (!IsSetUp) return;
  ScreenBoard& board = Context().Display->ScreenBoard;
  board.FillRect({0, 0, 320, 240}, Context().System->SystemGraphic().BackgroundColor());
  FaceFrameWindow.Draw(board);
  NameView.Draw(board);
  NameInput.Draw(board);
  if (FacePicture.Width() > 0) board.Draw(40, 16, FacePicture.GetBounds(), FacePicture);
}

}  // namespace veskan
