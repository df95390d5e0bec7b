/*
 * Lets the player put the party in a new order by picking members from a left list into a right
 * one. Update works in two stages, told apart by whether ConfirmWindow's cursor is active: picking
 * and taking back, then confirming or starting over. The party itself stays untouched until the
 * confirmation, so slot numbers noted during picking remain valid. SortDone tells the owner that
 * the window has finished, whether the order was changed or not.
 */
#include "ui/OrderWindow.h"

#include <algorithm>
#include <cstddef>

#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "ui/MenuText.h"

namespace veskan {

void OrderWindow::SetupSort() {
  SortDone = false;
  NewOrderWindow.Setup(164, 48, false, 80, 88);
  Setup(68, 48, false, 80, 88);
  ConfirmWindow.Hide();
  StartOver();
  WriteNames();
}

void OrderWindow::StartOver() {
  const Party& party = *Context().Party;
  SortedCount = 0;
  Unsorted.fill(0);
  Sorted.fill(0);
  // Sorted keeps the picked ids and SortedFrom the party slots they came from; the first rebuilds
  // the party, the second serves the names and the taking back.
  SortedFrom.fill(0);
  for (int i = 0; i < party.MemberCount() && i < 4; ++i) Unsorted[static_cast<size_t>(i)] = party.MemberId(i);
  ItemCount = std::min(party.MemberCount(), 4);
  NewOrderWindow.ItemCount = 0;
  SetCursorVisible(true);
  SetCursor(0);
  SetCursorActive(true);
}

void OrderWindow::RefreshLists() {
  // WriteNames skips a slot that has been picked but erases nothing, so without this refresh the
  // picked name would stay in the left list.
  Refresh();
  NewOrderWindow.Refresh();
}

void OrderWindow::WriteNames() {
  const GameContext& c = Context();
  const Party& party = *c.Party;
  for (int i = 0; i < ItemCount; ++i)
    if (Unsorted[static_cast<size_t>(i)] != 0)
      DrawText(8, 16 * i + 8, true, kColorNormal, Cut(c, party.Member(i)->Name(), 12));
  for (int j = 0; j < SortedCount; ++j)
    NewOrderWindow.DrawText(8, 16 * j + 8, true, kColorNormal,
                            Cut(c, party.Member(SortedFrom[static_cast<size_t>(j)])->Name(), 12));
  DrawCursorItem(CursorIndex, true);
}

void OrderWindow::Update() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  SystemState& system = *c.System;
  Party& party = *c.Party;
  Window::Update();
  if (ConfirmWindow.CursorActive) {
    ConfirmWindow.Update();
    if (input.IsPressed(liDecision) && ConfirmWindow.CursorIndex == 0) {
      system.PlaySystemSound(sndDecision);
      const std::array<int32_t, 4> order = Sorted;
      // Removing from the back leaves the positions of the members still to be removed unchanged.
      for (int i = party.MemberCount() - 1; i >= 0; --i) party.RemoveMember(party.MemberId(i));
      for (int j = 0; j < SortedCount; ++j) party.AddMember(order[static_cast<size_t>(j)]);
      if (c.BattleEnv) c.BattleEnv->Hook().RefreshPartySprite();
      SortDone = true;
    } else if (input.IsPressed(liDecision) || input.IsPressed(liCancel)) {
      system.PlaySystemSound(sndCancel);
      RefreshLists();
      ConfirmWindow.Hide();
      StartOver();
      WriteNames();
    }
    return;
  }
  if (!CursorActive) return;
  const int r = CursorIndex;
  if (input.IsPressed(liDecision)) {
    // An id of 0 marks a slot already picked as well as one that never had a member, so neither
    // can be picked twice or by mistake.
    if (Unsorted[static_cast<size_t>(r)] == 0) {
      system.PlaySystemSound(sndBuzzer);
    } else {
      system.PlaySystemSound(sndDecision);
      RefreshLists();
      Sorted[static_cast<size_t>(SortedCount)] = Unsorted[static_cast<size_t>(r)];
      SortedFrom[static_cast<size_t>(SortedCount)] = r;
      Unsorted[static_cast<size_t>(r)] = 0;
      ++SortedCount;
      if (SortedCount >= ItemCount) {
        SetCursorVisible(false);
        CursorActive = false;
        ConfirmWindow.Setup(120, 144, false, 48, 80);
        ConfirmWindow.ItemCount = 2;
        ConfirmWindow.DrawText(8, 8, true, kColorNormal, "Confirm");
        ConfirmWindow.DrawText(8, 24, true, kColorNormal, "Redo");
        ConfirmWindow.SetCursor(0);
        ConfirmWindow.SetCursorActive(true);
      }
    }
  } else if (input.IsPressed(liCancel)) {
    // With nothing picked, cancel ends the window and leaves the party as it was.
    if (SortedCount == 0) {
      SortDone = true;
      return;
    }
    system.PlaySystemSound(sndCancel);
    RefreshLists();
    --SortedCount;
    // The last pick goes back to its own row: after picking slots 2 and 0, the count falls from 2
    // to 1, SortedFrom[1] is 0, and the id in Sorted[1] returns to Unsorted[0].
    Unsorted[static_cast<size_t>(SortedFrom[static_cast<size_t>(SortedCount)])] =
        Sorted[static_cast<size_t>(SortedCount)];
    Sorted[static_cast<size_t>(SortedCount)] = 0;
    NewOrderWindow.Refresh();
  }
  WriteNames();
}

void OrderWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  NewOrderWindow.Draw(board);
  ConfirmWindow.Draw(board);
}

void OrderWindow::Hide() {
  NewOrderWindow.Hide();
  ConfirmWindow.Hide();
  Window::Hide();
}

}  // namespace veskan
