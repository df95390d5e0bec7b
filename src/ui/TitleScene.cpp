/*
 * Shows the title screen: an optional logo, the title picture and a window with new game, continue
 * and quit. The first Update of a visit calls SetUp, which looks for saves and builds the window;
 * later ones pass a decision to Decide. Choosing a new game or continue goes through LeaveTitle,
 * which resets the scene and marks later visits as returns, without logo or slow fade and with the
 * cursor on continue. Save files are judged by a time stamp in their header.
 */
#include "ui/TitleScene.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/Catalog.h"
#include "data/Database.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/ImageLoader.h"
#include "graphics/SystemGraphic.h"
#include "graphics/SystemGraphicBuiltin.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

constexpr int kNewGameText = 114;
constexpr int kContinueText = 115;
constexpr int kQuitText = 117;
constexpr int kColorNormal = 0;
constexpr int kColorDisabled = 3;
constexpr int kSaveSlots = 15;
// A save file holds far more than its header; reading this much finds the header in any of them.
constexpr std::streamsize kSaveHeaderReadLimit = 1 << 16;

// The save header's one chunk the title needs: 1, the time stamp of saving.
class SaveStamp : public CatalogBaseItem {
 public:
  double TimeStamp = 0;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.Real("time_stamp", TimeStamp, 0);
  }
};

}  // namespace

// Walks the chunks, each an id, a length and that many bytes, until it meets id 100, and accepts
// the save if the stamp inside is above 0. A wrong signature, a missing chunk or a GameError from
// reading all count as no game.
bool SaveBytesHaveGame(std::string_view bytes, const std::string& name) {
  try {
    CatalogReader reader(bytes, name);
    if (reader.ReadPackedString() != "LcfSaveData") return false;
    while (!reader.AtEnd()) {
      uint32_t id = reader.ReadPackedInt();
      uint32_t length = reader.ReadPackedInt();
      std::string_view block = reader.ReadBytes(length);
      if (id != 100) continue;
      SaveStamp stamp;
      CatalogReader blockReader(block, name);
      stamp.ReadFromStream(blockReader);
      return stamp.TimeStamp > 0;
    }
  } catch (const GameError&) {
  }
  return false;
}

bool SaveSlotHasGame(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes(static_cast<size_t>(kSaveHeaderReadLimit), '\0');
  in.read(bytes.data(), kSaveHeaderReadLimit);
  // Cuts the buffer to what was read; a file of 5000 bytes would otherwise be parsed with zeros up
  // to 65536.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return SaveBytesHaveGame(bytes, path);
}

// --- title scene ----------------------------------------------------------------------------

TitleScene::TitleScene(GameContext& context, const Database& database, SystemState& system,
                       TitleActions actions)
    : Scene(context),
      database_(database),
      system_(system),
      actions_(std::move(actions)),
      commandWindow_(context, system) {}

void TitleScene::Reset() {
  Scene::Reset();
  isSetUp_ = false;
  firstEntry_ = true;
  titlePictureSheet_.FreeImage();
  hasPicture_ = false;
  commandWindow_.Reset();
}

void TitleScene::Draw() {
  if (!isSetUp_) return;
  ScreenBoard& screen = Context().Display->ScreenBoard;
  screen.FillRect({0, 0, 320, 240}, system_.SystemGraphic().BackgroundColor());
  const GameFlags& flags = Context().Flags;
  if ((flags.ShowLogo || flags.ShowTitle) && hasPicture_)
    screen.Draw(0, 0, {0, 0, 320, 240}, titlePictureSheet_);
  commandWindow_.Draw(screen);
}

void TitleScene::Update() {
  if (!isSetUp_) SetUp();
  commandWindow_.Update();
  // The window has been updated already, so a decision takes the row the cursor reached in this
  // frame. Until the window reports ready, decisions are ignored.
  if (commandWindow_.IsReady() && Context().Input->IsPressed(liDecision))
    Decide(commandWindow_.CursorIndex());
}

void TitleScene::WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) RenderFrame();
}

void TitleScene::SetUp() {
  GameFlags& flags = Context().Flags;
  // Draw returns at once while this is false, so it is set before the logo and the fades.
  isSetUp_ = true;
  titlePictureSheet_.SetSize(320, 240);
  if (firstEntry_ && flags.ShowLogo) ShowLogo();
  anySaveExists_ = FindAnySave();
  LoadTitlePicture();
  if (flags.ShowTitle) system_.PlaySystemMusic(0);

  const Vocabulary& words = database_.Vocabulary;
  const std::string& newGame = words.Text(kNewGameText);
  const std::string& resume = words.Text(kContinueText);
  const std::string& quit = words.Text(kQuitText);
  const size_t longest = std::max({newGame.size(), resume.size(), quit.size()});
  // A hostile vocabulary could ask for a window wider than the screen; the screen is the limit.
  const int width = std::min(6 * static_cast<int>(longest) + 16, 320);
  // Centres the window on the 320-pixel screen: a longest text of 8 bytes gives 6 x 8 + 16 = 64
  // wide and a left edge of 128.
  const int left = 160 - width / 2;
  if (flags.ShowTitle && firstEntry_) FadeIn(3);
  if (flags.ShowTitle)
    commandWindow_.Setup(left, 148, firstEntry_, 64, width);
  else
    commandWindow_.Setup(left, 88, false, 64, width);
  commandWindow_.DrawText(8, 8, newGame, kColorNormal);
  commandWindow_.DrawText(8, 24, resume, anySaveExists_ ? kColorNormal : kColorDisabled);
  commandWindow_.DrawText(8, 40, quit, kColorNormal);
  commandWindow_.SetCursorActive(true);
  // A return to the title starts on continue, even if no save exists; Decide refuses it then.
  if (!firstEntry_) commandWindow_.SetCursor(1);
  FadeIn(20);
}

void TitleScene::ShowLogo() {
  GameFlags& flags = Context().Flags;
  Display& display = *Context().Display;
  WaitFrames(10);
  titlePictureSheet_.LoadFromBitmap(BuiltinLogo());
  hasPicture_ = true;
  FadeIn(10);
  display.ResetTiming();
  WaitFrames(20);
  // Holds the logo for at most 60 frames. Input is polled here because this loop runs inside
  // SetUp, before Update gets to read it.
  for (int i = 0; i < 60; ++i) {
    Context().Input->Poll();
    if (Context().Input->IsHeld(liDecision)) break;
    RenderFrame();
  }
  // Drops the press that ended the logo, so it can't also choose a command.
  ClearInput();
  FadeOut(10);
  // Cleared for good, so the logo is shown once per run unless other code sets the flag again.
  flags.ShowLogo = false;
}

bool TitleScene::FindAnySave() {
  const ResourceLocator* locator = system_.Services().Locator;
  for (int slot = 1; slot <= kSaveSlots; ++slot) {
    // If the caller supplies its own slot test, that alone decides and no file is looked up.
    if (actions_.SlotHasGame) {
      if (actions_.SlotHasGame(slot)) return true;
      continue;
    }
    char name[16];
    // Slots are padded to two digits: slot 3 is Save03.lsd.
    std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
    std::optional<std::string> path = locator
                                          ? locator->FindGameFile(name)
                                          : std::optional<std::string>(Context().Flags.GameFolderPath + name);
    if (path && SaveSlotHasGame(*path)) return true;
  }
  return false;
}

void TitleScene::LoadTitlePicture() {
  // Also removes the logo, which was loaded into the same sheet.
  titlePictureSheet_.Clear();
  // Without a picture the skin's background colour shows instead of a black sheet.
  hasPicture_ = false;
  const ResourceLocator* locator = system_.Services().Locator;
  const std::string& name = database_.System.TitlePicture;
  if (!locator || name.empty()) return;
  std::optional<std::string> path = locator->FindResourceFile(name, kTitleFolder, kPictureExtensions);
  if (!path) return;
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    titlePictureSheet_.LoadFromBitmap(bitmap);
    // Set only after a full load, so a picture that fails to decode is logged and the title goes
    // on without it.
    hasPicture_ = true;
  } catch (const GameError& e) {
    titlePictureSheet_.Clear();
    Log::Lenient(*path, *path + ": " + e.what());
  }
}

void TitleScene::LeaveTitle() {
  FadeOut(20);
  Display& display = *Context().Display;
  display.ScreenBoard.Clear();
  display.Present();
  Reset();
  // Must follow Reset, which sets the flag back to true.
  firstEntry_ = false;
}

void TitleScene::Decide(int row) {
  switch (row) {
    case 0: {
      system_.PlaySystemSound(1);
      if (actions_.PrepareNewGame) actions_.PrepareNewGame();
      system_.FadeOutMusic(800);
      LeaveTitle();
      // The title is already reset and draws nothing, so the screen stays empty while the music
      // fades; the scene changes only after both waits.
      WaitFrames(48);
      system_.StopMusic();
      WaitFrames(16);
      system_.CurrentScene = scField;
      if (actions_.StartNewGame) actions_.StartNewGame();
      // Set again because the action may have changed it; the field is current afterwards either
      // way.
      system_.CurrentScene = scField;
      if (Scene* field = Context().Scene(scField)) field->FadeIn(3);
      break;
    }
    case 1:
      // Continue can be selected in grey, but without a save it only buzzes and the title stays.
      if (!anySaveExists_) {
        system_.PlaySystemSound(3);
        break;
      }
      system_.PlaySystemSound(1);
      LeaveTitle();
      system_.CurrentScene = scSaveLoad;
      if (actions_.OpenLoadScreen) actions_.OpenLoadScreen();
      break;
    case 2:
      if (Context().Flags.MenuQuitRefused) {
        system_.PlaySystemSound(3);
        break;
      }
      system_.PlaySystemSound(1);
      system_.FadeOutMusic(400);
      FadeOut(4);
      if (actions_.Quit) {
        actions_.Quit();
      } else {
        // With no quit action, the exception carries the request out of the scene to whoever
        // handles it.
        throw DisplayAbort{};
      }
      break;
  }
}

}  // namespace veskan
