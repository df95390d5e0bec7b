#pragma once
// The save screen: fifteen slots, three in view, each with the leader's name, level and HP and
// the faces of up to four members. It saves the running game into a slot or loads one.
#include <array>
#include <memory>
#include <optional>

#include "game/Scene.h"
#include "game/SceneRequests.h"
#include "save/PendingSave.h"
#include "save/SaveFile.h"
#include "save/SaveSlotWindow.h"
#include "window/HelpWindow.h"

namespace veskan {

class SaveScene : public Scene, public SaveScreenStarter {
 public:
  static constexpr int kSlotHeight = 64;
  static constexpr int kListTop = 40;
  static constexpr int kScrollStep = 8;
  static constexpr int kLastTopSlot = kSaveSlotCount - 2;

  explicit SaveScene(GameContext& context);

  void Reset() override;
  void Update() override;
  void Draw() override;

  // Callers set the mode before switching to the scene.
  void SetMode(bool saveMode, bool returnToMenu);
  void Open(const SaveScreenRequest& request) override { SetMode(request.SaveMode, request.ReturnToMenu); }

  veskan::HelpWindow HelpWindow;
  std::array<std::unique_ptr<SaveSlotWindow>, kSaveSlotCount> SlotWindows;
  bool IsSetUp = false;
  bool SaveMode = false;
  // Set by the main menu: saving or cancelling goes back to the menu instead of the map.
  bool ReturnToMenu = false;
  int32_t SelectedSlot = 1;
  int32_t TopSlot = 1;
  int32_t ScrollOffset = 0;  // pixels of a running scroll, toward 0
  int32_t BlinkCounter = 0;

  SaveSlotWindow& SlotWindow(int slot) { return *SlotWindows[static_cast<size_t>(slot - 1)]; }
  // A save being written: the screen stays, taking no keys, until it has ended.
  bool Writing() const { return writing_.has_value(); }

 private:
  void SetUp();
  void FinishWriting();
  void MoveCursor(int delta);
  void Decide();
  void LoadSelectedSlot();
  void Cancel();
  void Leave();
  void WaitFrames(int frames);

  std::optional<PendingSave> writing_;
};

// The save screen in save mode, as the event command opens it: afterwards the map goes on.
// With `returnToMenu` (the main menu's save command) it goes back to the menu instead.
void OpenSaveScreen(GameContext& game, bool returnToMenu = false);
// The save screen in load mode, as the title's continue opens it.
void OpenLoadScreen(GameContext& game);

}  // namespace veskan
