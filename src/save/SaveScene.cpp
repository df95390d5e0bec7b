/*
 * Runs the slot list as a scene, from choosing a slot to handing over to the map, the menu or the
 * title. The mode is set first; the next Update then calls SetUp, which reads the slots and picks
 * the starting one, and later Updates move the scroll, poll a save in progress or act on keys.
 * Leave takes the screen down and clears IsSetUp, so the next visit builds the list anew.
 * CurrentScene is changed separately from Leave, by whichever step knows where to go.
 */
#include "save/SaveScene.h"

#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/Database.h"
#include "game/GameContext.h"
#include "game/GameTerm.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "save/SaveGame.h"

namespace veskan {
namespace {

constexpr int kSaveHelpText = 146;
constexpr int kLoadHelpText = 147;
constexpr int kCursorSound = 0, kDecisionSound = 1, kCancelSound = 2, kBuzzerSound = 3;
constexpr int kFadeStep = 20;

SaveScene* SaveSceneOf(GameContext& game) {
  // The cast gives null both for an absent scene and for one of another type, so one check covers
  // both.
  auto* scene = dynamic_cast<SaveScene*>(game.Scene(scSaveLoad));
  if (!scene) throw GameError("Assertion failure (SaveFile): no save screen");
  return scene;
}

}  // namespace

// --- The scene

SaveScene::SaveScene(GameContext& context) : Scene(context), HelpWindow(context) {
  for (int slot = 1; slot <= kSaveSlotCount; ++slot)
    SlotWindows[static_cast<size_t>(slot - 1)] = std::make_unique<SaveSlotWindow>(context, slot);
}

void SaveScene::Reset() {
  // A save going on when the game returns to the title still ends, and is said to.
  if (writing_) writing_->Wait(Context());
  writing_.reset();
  Scene::Reset();
  IsSetUp = false;
  HelpWindow.Hide();
  for (auto& window : SlotWindows) window->Hide();
  SaveMode = ReturnToMenu = false;
  TopSlot = SelectedSlot = 1;
  BlinkCounter = ScrollOffset = 0;
}

void SaveScene::SetMode(bool saveMode, bool returnToMenu) {
  SaveMode = saveMode;
  ReturnToMenu = returnToMenu;
}

// Reads SaveMode for the help text, the slot labels and the starting slot, so the mode must be
// settled before the first Update.
void SaveScene::SetUp() {
  Display& display = *Context().Display;
  display.ScreenBoard.Clear();
  display.Present();
  IsSetUp = true;
  HelpWindow.Setup(0, 0, false, 32, 320);
  HelpWindow.SetHelpText(GameTerm(Context(), SaveMode ? kSaveHelpText : kLoadHelpText));
  for (auto& window : SlotWindows) window->SetupSlot(SaveMode);
  if (SaveMode) {
    // The clamp keeps SlotWindow's index inside the array: a last slot of 0 becomes 1.
    SelectedSlot = std::clamp(Context().System->LastSaveSlot, 1, kSaveSlotCount);
  } else {
    // The newest save; the lowest slot wins a tie, slot 1 when none is used.
    double best = -1;
    // An empty slot's stamp of 0 still beats the starting -1, and later slots need a strictly
    // greater stamp to take over.
    SelectedSlot = 1;
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
      if (SlotWindow(slot).TimeStamp > best) {
        best = SlotWindow(slot).TimeStamp;
        SelectedSlot = slot;
      }
    }
  }
  // Puts the chosen slot lowest of the three in view where it can: slot 9 gives top slot 7, slot 1
  // gives -1 and is raised to 1.
  TopSlot = std::clamp(SelectedSlot - 2, 1, kLastTopSlot);
  SlotWindow(SelectedSlot).SetCursorActive(true);
  BlinkCounter = 0;
  FadeIn(kFadeStep);
}

void SaveScene::Update() {
  if (!IsSetUp) SetUp();
  HelpWindow.Update();
  for (auto& window : SlotWindows) window->Update();
  ++BlinkCounter;
  // A step of 8 brings a full slot height of 64 to rest in 8 updates.
  if (ScrollOffset > 0) ScrollOffset = std::max(ScrollOffset - kScrollStep, 0);
  if (ScrollOffset < 0) ScrollOffset = std::min(ScrollOffset + kScrollStep, 0);

  if (writing_) {
    FinishWriting();
    return;
  }
  const MultiInput& input = *Context().Input;
  // The cursor waits until a scroll has come to rest; decision and cancel are taken even while it
  // runs.
  if (ScrollOffset == 0) {
    if (input.IsRepeated(liDown) && SelectedSlot < kSaveSlotCount) {
      MoveCursor(1);
    } else if (input.IsRepeated(liUp) && SelectedSlot > 1) {
      MoveCursor(-1);
    }
  }
  if (input.IsPressed(liDecision)) {
    Decide();
  } else if (input.IsPressed(liCancel)) {
    Cancel();
  }
}

void SaveScene::MoveCursor(int delta) {
  Context().System->PlaySystemSound(kCursorSound);
  SlotWindow(SelectedSlot).SetCursorVisible(false);
  SelectedSlot += delta;
  SlotWindow(SelectedSlot).SetCursorActive(true);
  // With top slot 1, moving from slot 3 to 4 makes 4 - 3 >= 1 true: the top becomes 2 and the
  // offset -64, which draws the slots where they were before they slide up.
  if (delta > 0 && SelectedSlot - 3 >= TopSlot) {
    ++TopSlot;
    ScrollOffset = -kSlotHeight;
  } else if (delta < 0 && SelectedSlot < TopSlot) {
    --TopSlot;
    ScrollOffset = kSlotHeight;
  }
}

void SaveScene::Decide() {
  SystemState& system = *Context().System;
  if (SaveMode) {
    system.PlaySystemSound(kDecisionSound);
    writing_ = PendingSave::Begin(Context(), SelectedSlot);
    // Asked at once, so a save that is already finished closes the screen in this update. When
    // Begin gives nothing, the screen simply stays.
    if (writing_) FinishWriting();
    return;
  }
  if (!SlotWindow(SelectedSlot).HasGame()) {
    system.PlaySystemSound(kBuzzerSound);
    return;
  }
  system.PlaySystemSound(kDecisionSound);
  LoadSelectedSlot();
}

void SaveScene::FinishWriting() {
  std::optional<bool> saved = writing_->Finished(Context());
  // No value means the write is still going on; Update asks again next time.
  if (!saved) return;
  writing_.reset();
  // A save that cannot be written has played the buzzer and left the slot as it was: the
  // player stays here and may choose another slot.
  if (!*saved) return;
  const bool toMenu = ReturnToMenu;
  Leave();
  Context().System->CurrentScene = toMenu ? scMenu : scField;
}

void SaveScene::LoadSelectedSlot() {
  SystemState& system = *Context().System;
  const int slot = SelectedSlot;
  system.FadeOutMusic(800);
  Leave();
  // The music was given 800 ms to fade, which is 48 frames at 60 frames a second, before it is
  // stopped.
  WaitFrames(48);
  system.StopMusic();
  WaitFrames(16);
  try {
    // A file that vanished after the list was built only returns false; throwing here sends it
    // through the same handler as a damaged one.
    if (!LoadGameFromSlot(Context(), slot)) throw ReadError(SaveFileName(slot) + ": the save is gone");
  } catch (const ReadError& e) {
    // One damaged slot must not end the game: the list comes back and the others can be loaded.
    Log::Warn(std::string("the game was not loaded: ") + e.what());
    Context().System->PlaySystemSound(kBuzzerSound);
    // Leave has cleared IsSetUp, so the next Update builds the list again, in load mode and with
    // the slots read afresh.
    Context().System->CurrentScene = scSaveLoad;
    SaveMode = ReturnToMenu = false;
    return;
  }
  ResumeLoadedGame(Context());
  if (Scene* field = Context().Scene(scField)) field->FadeIn(3);
}

void SaveScene::Cancel() {
  SystemState& system = *Context().System;
  system.PlaySystemSound(kCancelSound);
  const bool saveMode = SaveMode, toMenu = ReturnToMenu;
  Leave();
  if (!saveMode) {
    system.CurrentScene = scTitle;
  } else {
    system.CurrentScene = toMenu ? scMenu : scField;
  }
}

void SaveScene::Leave() {
  // The fade comes first, while IsSetUp still holds, because Draw shows nothing once it is
  // cleared.
  FadeOut(kFadeStep);
  Display& display = *Context().Display;
  display.ScreenBoard.Clear();
  display.Present();
  IsSetUp = false;
  HelpWindow.Hide();
  for (auto& window : SlotWindows) window->Hide();
  BlinkCounter = ScrollOffset = 0;
}

void SaveScene::WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) RenderFrame();
}

void SaveScene::Draw() {
  if (!IsSetUp) return;
  ScreenBoard& screen = Context().Display->ScreenBoard;
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    // With top slot 1 and no scroll, slot 3 starts at 2 * 64 + 40 = 168 and ends at 232, where the
    // bottom strip begins.
    const int top = (slot - TopSlot) * kSlotHeight + kListTop - ScrollOffset;
    // Only the slots that reach into the list's strip are drawn.
    if (top >= 240 || top + kSlotHeight <= 0) continue;
    SaveSlotWindow& window = SlotWindow(slot);
    window.WindowY = top;
    window.Draw(screen);
  }
  HelpWindow.Draw(screen);
  SystemGraphic& skin = Context().System->SystemGraphic();
  // Slots scrolling under the help window or past the bottom edge are cut off.
  screen.FillRect({0, 32, 320, 40}, skin.BackgroundColor());  // left, top, right, bottom
  screen.FillRect({0, 232, 320, 240}, skin.BackgroundColor());
  // The arrows show for 20 updates and are hidden for the next 20; they are drawn after the
  // strips, which would otherwise cover them.
  if ((BlinkCounter / 20) % 2 == 0) {
    if (TopSlot > 1) skin.DrawUpArrow(screen, 152, 32);
    if (TopSlot < kLastTopSlot) skin.DrawDownArrow(screen, 152, 232);
  }
}

// --- Entry points

void OpenSaveScreen(GameContext& game, bool returnToMenu) {
  // Only the mode and the scene change here; the slots are read when the scene is first updated.
  SaveSceneOf(game)->SetMode(true, returnToMenu);
  game.System->CurrentScene = scSaveLoad;
}

void OpenLoadScreen(GameContext& game) {
  SaveSceneOf(game)->SetMode(false, false);
  game.System->CurrentScene = scSaveLoad;
}

}  // namespace veskan
