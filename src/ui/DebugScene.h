#pragma once
// The debug screen of test play: switches and variables in blocks of ten, a switch toggled with
// the decision key and a variable edited digit by digit.
#include <cstdint>

#include "game/Scene.h"
#include "ui/DebugEntryWindow.h"
#include "ui/DebugListWindow.h"
#include "ui/DebugPosition.h"
#include "ui/DebugValueWindow.h"

namespace veskan {

class DebugScene : public Scene {
 public:
  explicit DebugScene(GameContext& context);
  void Reset() override;
  void Update() override;
  void Draw() override;

  const DebugPosition& Position() const { return position_; }
  DebugListWindow BlockWindow;
  DebugEntryWindow EntryWindow;
  DebugValueWindow ValueWindow;
  bool IsSetUp = false;

 private:
  void Setup();
  void UpdateBlocks();
  void UpdateEntries();
  void UpdateValue();
  void TurnPage(bool forward);
  void Leave();
  int32_t SwitchCount() const;
  int32_t VariableCount() const;
  int32_t SelectedId() const;

  DebugPosition position_;
};

}  // namespace veskan
