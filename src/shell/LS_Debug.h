#pragma once
// The debug screen of test play: switches and variables in blocks of ten, a switch toggled with
// the decision key and a variable edited digit by digit.
#include <cstdint>

#include "shell/LS_Base.h"
#include "ui/GameWindows.h"

namespace veskan {

// Which page, block and row the screen shows; kept from one visit to the next for the whole run.
struct TDebugPosition {
  uint8_t DebugMode = 0;  // 0 switches, 1 variables
  int32_t SwitchBlock = 0;
  int32_t VariableBlock = 0;
  int32_t EntryCursor = 0;
  int32_t& Block() { return DebugMode == 0 ? SwitchBlock : VariableBlock; }
};

class TLcfDebugLeftWindow : public TLcfWindow {
 public:
  TLcfDebugLeftWindow(GameContext& context, TDebugPosition& position)
      : TLcfWindow(context), position_(position) {}
  void Refresh() override;

 private:
  TDebugPosition& position_;
};

class TLcfDebugRightWindow : public TLcfWindow {
 public:
  TLcfDebugRightWindow(GameContext& context, TDebugPosition& position)
      : TLcfWindow(context), position_(position) {}
  void Refresh() override;

 private:
  TDebugPosition& position_;
};

class TLcfDebugValueWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;
  void Refresh() override;
  void Update() override;
  void Draw(TVireonBoard& board) override;
  // The eight characters: the sign and seven digits.
  void Text(char out[9]) const;

  int32_t EditValue = 0;
};

class TLcfDebugScene : public TLcfScene {
 public:
  explicit TLcfDebugScene(GameContext& context);
  void Reset() override;
  void Update() override;
  void Draw() override;

  const TDebugPosition& Position() const { return position_; }
  TLcfDebugLeftWindow BlockWindow;
  TLcfDebugRightWindow EntryWindow;
  TLcfDebugValueWindow ValueWindow;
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

  TDebugPosition position_;
};

}  // namespace veskan
