#pragma once
// The debug screen of test play: switches and variables in blocks of ten, a switch toggled with
// the decision key and a variable edited digit by digit.
#include <cstdint>

#include "game/Scene.h"
#include "window/Window.h"

namespace veskan {

// Which page, block and row the screen shows; kept from one visit to the next for the whole run.
struct DebugPosition {
  uint8_t DebugMode = 0;  // 0 switches, 1 variables
  int32_t SwitchBlock = 0;
  int32_t VariableBlock = 0;
  int32_t EntryCursor = 0;
  int32_t& Block() { return DebugMode == 0 ? SwitchBlock : VariableBlock; }
};

class DebugListWindow : public Window {
 public:
  DebugListWindow(GameContext& context, DebugPosition& position)
      : Window(context), position_(position) {}
  void Refresh() override;

 private:
  DebugPosition& position_;
};

class DebugEntryWindow : public Window {
 public:
  DebugEntryWindow(GameContext& context, DebugPosition& position)
      : Window(context), position_(position) {}
  void Refresh() override;

 private:
  DebugPosition& position_;
};

class DebugValueWindow : public Window {
 public:
  using Window::Window;
  void Refresh() override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  // The eight characters: the sign and seven digits.
  void Text(char out[9]) const;

  int32_t EditValue = 0;
};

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
