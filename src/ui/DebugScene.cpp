/*
 * Runs the debug screen as three windows that hand the active cursor on: blocks, then the entries
 * of a block, then the value of a variable. The windows are laid out on the first Update after a
 * Reset, and Draw paints nothing before that. The block and entry windows share position_ with the
 * scene, so a change to it shows once they are refreshed. Switches and variables are written
 * straight into the system state, and leaving the screen refreshes the event pages.
 */
#include "ui/DebugScene.h"

#include <algorithm>
#include <cstdint>

#include "data/Database.h"
#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"
#include "ui/DebugText.h"

namespace veskan {

// position_ is declared after the windows and so is constructed after them; their constructors may
// only bind the reference, not read through it.
DebugScene::DebugScene(GameContext& context)
    : Scene(context),
      BlockWindow(context, position_),
      EntryWindow(context, position_),
      ValueWindow(context) {}

int32_t DebugScene::SwitchCount() const {
  return Context().Database ? static_cast<int32_t>(Context().Database->Switches.Count()) : 0;
}

int32_t DebugScene::VariableCount() const {
  return Context().Database ? static_cast<int32_t>(Context().Database->Variables.Count()) : 0;
}

// The const_cast is there because Block() returns a writable reference; the value is only read.
// Block 3 with the cursor on row 4 gives id 35.
int32_t DebugScene::SelectedId() const {
  return static_cast<int32_t>(int64_t{const_cast<DebugPosition&>(position_).Block()} * 10 +
                              EntryWindow.CursorIndex + 1);
}

// position_ is left as it is, so the next Setup reopens the same list, block and entry row.
void DebugScene::Reset() {
  Scene::Reset();
  IsSetUp = false;
  BlockWindow.Hide();
  EntryWindow.Hide();
  ValueWindow.Hide();
}

void DebugScene::Setup() {
  IsSetUp = true;
  BlockWindow.Setup(0, 32, false, 176, 96);
  BlockWindow.ItemCount = 10;
  BlockWindow.SetCursorActive(true);
  // The list shows one page, so block 37 puts the cursor on row 7.
  BlockWindow.SetCursor(position_.Block() % 10);
  BlockWindow.Refresh();
  EntryWindow.Setup(96, 32, false, 176, 224);
  EntryWindow.ItemCount = 10;
  EntryWindow.SetCursor(position_.EntryCursor);
  EntryWindow.Refresh();
}

void DebugScene::Update() {
  if (!IsSetUp) Setup();
  BlockWindow.Update();
  EntryWindow.Update();
  ValueWindow.Update();
  // The windows have already moved their cursors for this frame. Only one handler runs, the
  // innermost active window first, so a key press that opens the next window isn't also handled by
  // it in the same frame.
  if (ValueWindow.IsVisible() && ValueWindow.CursorActive)
    UpdateValue();
  else if (EntryWindow.CursorActive)
    UpdateEntries();
  else if (BlockWindow.CursorActive)
    UpdateBlocks();
}

// Moves one page of ten blocks, which is 100 ids, and keeps the cursor row. Past either end it
// changes to the other list: forward enters at its first page, backward at its last. With 250
// switches the last page is (250 - 1) / 100 = 2; with none, -1 / 100 rounds to 0.
void DebugScene::TurnPage(bool forward) {
  SystemState& system = *Context().System;
  system.PlaySystemSound(sndCursor);
  const int32_t row = BlockWindow.CursorIndex;
  // The last page of each list; with no ids at all there is still one page.
  const int32_t lastSwitchPage = (SwitchCount() - 1) / 100, lastVariablePage = (VariableCount() - 1) / 100;
  const bool switches = position_.DebugMode == 0;
  const int32_t lastPage = switches ? lastSwitchPage : lastVariablePage;
  const int32_t otherLastPage = switches ? lastVariablePage : lastSwitchPage;
  // This reference stays bound to the list that was current here. After DebugMode changes, Block()
  // has to be called again to reach the other list, and the old list keeps its block.
  int32_t& block = position_.Block();
  if (forward) {
    if (block / 10 < lastPage) {
      block += 10;
    } else {
      position_.DebugMode = switches ? 1 : 0;
      position_.Block() = row;
    }
  } else {
    if (block / 10 > 0) {
      block -= 10;
    } else {
      position_.DebugMode = switches ? 1 : 0;
      position_.Block() = otherLastPage * 10 + row;
    }
  }
  BlockWindow.Refresh();
  EntryWindow.Refresh();
  BlockWindow.SetCursorActive(true);
}

void DebugScene::UpdateBlocks() {
  const MultiInput& input = *Context().Input;
  SystemState& system = *Context().System;
  int32_t& block = position_.Block();
  // Keeps the page and takes the row from the cursor: block 37 with the cursor on row 2 becomes
  // 32.
  const int32_t chosen = block / 10 * 10 + BlockWindow.CursorIndex;
  if (chosen != block) {
    block = chosen;
    EntryWindow.Refresh();
  }
  if (input.IsRepeated(liRight)) {
    TurnPage(true);
  } else if (input.IsRepeated(liLeft)) {
    TurnPage(false);
  } else if (input.IsPressed(liDecision)) {
    system.PlaySystemSound(sndDecision);
    BlockWindow.SetCursorActive(false);
    EntryWindow.SetCursorActive(true);
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    Leave();
  }
}

void DebugScene::UpdateEntries() {
  const MultiInput& input = *Context().Input;
  SystemState& system = *Context().System;
  // The last block may have fewer than ten ids. The count checks below make the decision key do
  // nothing on its blank rows.
  const int32_t n = SelectedId();
  if (input.IsPressed(liDecision)) {
    if (position_.DebugMode == 0 && n <= SwitchCount()) {
      system.PlaySystemSound(sndDecision);
      system.SetSwitch(n, !system.GetSwitch(n));
      EntryWindow.Refresh();
      EntryWindow.SetCursorActive(true);
    } else if (position_.DebugMode == 1 && n <= VariableCount()) {
      system.PlaySystemSound(sndDecision);
      EntryWindow.SetCursorActive(false);
      // A value from outside the editor's range (a script, a save) is shown as the nearest it can hold.
      ValueWindow.EditValue = std::clamp(system.GetVariable(n), -kLimit, kLimit);
      ValueWindow.Setup(120, 104, false, 32, 110);
      ValueWindow.Columns = 8;
      ValueWindow.ItemCount = 8;
      ValueWindow.CursorWidth = 6;
      ValueWindow.ColumnWidth = 12;
      // Index 0 is the sign and 1 to 7 are the digits, so editing starts at the ones digit.
      ValueWindow.CursorIndex = 7;
      ValueWindow.SetCursorActive(true);
      ValueWindow.Refresh();
    }
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    BlockWindow.SetCursorActive(true);
    EntryWindow.SetCursorActive(false);
    EntryWindow.SetCursorVisible(false);
  }
}

void DebugScene::UpdateValue() {
  const MultiInput& input = *Context().Input;
  SystemState& system = *Context().System;
  if (input.IsPressed(liDecision)) {
    system.PlaySystemSound(sndDecision);
    ValueWindow.Hide();
    // The value window opens only in variable mode, so the variable block can be used directly.
    // EditValue reaches the system state only here; cancelling drops it.
    system.SetVariable(
        static_cast<int32_t>(int64_t{position_.VariableBlock} * 10 + EntryWindow.CursorIndex + 1),
        ValueWindow.EditValue);
    EntryWindow.Refresh();
    EntryWindow.SetCursorActive(true);
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    ValueWindow.Hide();
    EntryWindow.SetCursorActive(true);
  }
}

void DebugScene::Leave() {
  // Kept for the next Setup, which puts the entry cursor back on this row.
  position_.EntryCursor = EntryWindow.CursorIndex;
  Reset();
  GameContext& c = Context();
  // A troop that isn't empty means a battle is under way, so the screen returns there instead of
  // to the field.
  const bool inBattle = c.BattleEnv && !c.BattleEnv->Troop.empty();
  c.System->CurrentScene = inBattle ? scBattle : scField;
  // Changed switches and variables take effect on the map at once.
  if (c.Interpreter) c.Interpreter->RefreshPages();
}

void DebugScene::Draw() {
  if (!IsSetUp) return;
  ScreenBoard& board = Context().Display->ScreenBoard;
  // Covers the full 320 by 240 screen first; the value window is drawn last because it overlaps
  // the entries.
  board.FillRect({0, 0, 320, 240}, Context().System->SystemGraphic().BackgroundColor());
  BlockWindow.Draw(board);
  EntryWindow.Draw(board);
  ValueWindow.Draw(board);
}

}  // namespace veskan
