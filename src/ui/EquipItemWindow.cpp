/*
 * Runs the equipment screen in two modes, told apart by whether this window's own cursor is
 * active: choosing a slot, then choosing a candidate for it. Candidates are previewed by putting
 * them on the real hero, so the five worn items are saved on entering candidate mode and put back
 * before another trial, a confirmed change or a cancel. The slot and preview windows read the hero
 * through this window's HeroId, which therefore has to be set before they are refreshed.
 */
#include "ui/EquipItemWindow.h"

#include <cstddef>

#include "base/AsciiText.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "ui/MenuText.h"

namespace veskan {

// The preview and slot windows get a reference to this object while it is still being constructed;
// their constructors only store it.
EquipItemWindow::EquipItemWindow(GameContext& context)
    : Window(context), HelpWindow(context), PreviewWindow(context, *this), SlotWindow(context, *this) {}

Hero& EquipItemWindow::Hero() const { return Context().Heroes->LookupById(HeroId); }

void EquipItemWindow::SetupFor(int32_t heroId) {
  HeroId = heroId;
  Columns = 2;
  CurrentSlot = 0;
  LastCandidate = -1;
  HelpWindow.Setup(0, 0, false, 32, 320);
  PreviewWindow.Setup(0, 32, false, 96, 124);
  PreviewWindow.Refresh();
  SlotWindow.Setup(124, 32, false, 96, 196);
  SlotWindow.ItemCount = 5;
  SlotWindow.Refresh();
  SlotWindow.SetCursorActive(true);
  PreviewWindow.Refresh();
  SlotWindow.Refresh();
  Setup(0, 128, false, 112, 320);
  Refresh();
}

// Lists the candidates for CurrentSlot from the top. Locked equipment gives an empty list.
void EquipItemWindow::Refresh() {
  TopRow = 0;
  CursorIndex = 0;
  veskan::Hero& hero = Hero();
  ItemCount = hero.LockEquipment ? 0 : hero.EquippableCount(CurrentSlot);
  Window::Refresh();
  UpdateHelp();
}

void EquipItemWindow::DrawItem(int x, int y, int index) {
  const int32_t id = Hero().EquippableAt(CurrentSlot, index);
  if (id <= 0) return;
  const ItemRecord& item = Context().Database->Items.LookupById(id);
  DrawText(x, y, false, kColorNormal, Cut(Context(), item.Name, 19));
  DrawText(x + 120, y, false, kColorNormal, FormatNumber(": %2d", Context().Party->ItemCount(id)));
}

// Describes the worn item while a slot is being chosen and the item under the cursor in candidate
// mode. An empty slot, a row past the list or an unknown id clears the line.
void EquipItemWindow::UpdateHelp() {
  int32_t id = 0;
  if (!CandidateMode())
    id = Hero().EquipmentAt(CurrentSlot);
  else if (CursorIndex < ItemCount)
    id = Hero().EquippableAt(CurrentSlot, CursorIndex);
  const ItemRecord* item = id > 0 ? Context().Database->Items.FindById(id) : nullptr;
  HelpWindow.SetHelpText(item ? item->Description : "");
}

// Valid only after SavedEquipment has been filled on entering candidate mode; before that it would
// strip the hero, as the array starts as zeros.
void EquipItemWindow::PutSavedBack() {
  for (int slot = 0; slot < 5; ++slot)
    Hero().SetEquipmentDirect(slot, SavedEquipment[static_cast<size_t>(slot)]);
}

void EquipItemWindow::RefreshAll() {
  Refresh();
  PreviewWindow.Refresh();
  SlotWindow.Refresh();
}

void EquipItemWindow::Update() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  SystemState& system = *c.System;
  Window::Update();
  UpdateHelp();
  SlotWindow.Update();
  veskan::Hero& hero = Hero();
  if (CandidateMode()) {
    // LastCandidate is -1 on entry, so the first candidate is previewed at once; after that only a
    // cursor move causes a new trial. The saved items go back first, so each trial is compared
    // with the same equipment.
    if (CursorIndex != LastCandidate) {
      LastCandidate = CursorIndex;
      PutSavedBack();
      hero.SetEquipmentDirect(CurrentSlot, hero.EquippableAt(CurrentSlot, CursorIndex));
      PreviewWindow.ShowComparison();
    }
    if (input.IsPressed(liDecision)) {
      system.PlaySystemSound(sndDecision);
      const int32_t candidate = hero.EquippableAt(CurrentSlot, CursorIndex);
      SetCursorVisible(false);
      CursorActive = false;
      SlotWindow.SetCursorActive(true);
      // Equip has to start from what the hero really wore, not from the trial item. The
      // candidate's id was read before this.
      PutSavedBack();
      hero.Equip(CurrentSlot, candidate);
      RefreshAll();
    } else if (input.IsPressed(liCancel)) {
      system.PlaySystemSound(sndCancel);
      SetCursorVisible(false);
      CursorActive = false;
      SlotWindow.SetCursorActive(true);
      PutSavedBack();
      Refresh();
      // With CursorActive now false, this only wipes the column of new values.
      PreviewWindow.ShowComparison();
    }
    // Without this return the same key press would go on to the slot handling below.
    return;
  }
  // Follows the slot cursor, so the list below always belongs to the highlighted slot.
  if (SlotWindow.CursorIndex != CurrentSlot) {
    CurrentSlot = SlotWindow.CursorIndex;
    Refresh();
  }
  if (input.IsPressed(liDecision)) {
    const int32_t worn = hero.EquipmentAt(CurrentSlot);
    const ItemRecord* item = worn > 0 ? c.Database->Items.FindById(worn) : nullptr;
    // A cursed worn item blocks only its own slot; the two lock checks on the hero don't depend on
    // the slot.
    if (hero.LockEquipment || (item && item->Cursed) || hero.EquipmentLocked()) {
      system.PlaySystemSound(sndBuzzer);
      return;
    }
    system.PlaySystemSound(sndDecision);
    // Saved before the cursor moves over, since the next update already puts a trial item on.
    for (int slot = 0; slot < 5; ++slot) SavedEquipment[static_cast<size_t>(slot)] = hero.EquipmentAt(slot);
    SlotWindow.SetCursorActive(false);
    SetCursorActive(true);
    LastCandidate = -1;
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    Hide();
  } else if ((input.IsPressed(liRight) || input.IsPressed(liLeft)) && c.Party->MemberCount() >= 2) {
    // Read before the fade: its frames poll the keys again.
    const int step = input.IsPressed(liRight) ? 1 : -1;
    system.PlaySystemSound(sndCursor);
    if (FadeOut) FadeOut();
    // Changed first, because the three refreshes below look the hero up by it.
    HeroId = NeighbourMember(c, HeroId, step);
    PreviewWindow.Refresh();
    SlotWindow.Refresh();
    Refresh();
    if (FadeIn) FadeIn();
  }
}

void EquipItemWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  HelpWindow.Draw(board);
  PreviewWindow.Draw(board);
  SlotWindow.Draw(board);
}

void EquipItemWindow::Hide() {
  HelpWindow.Hide();
  PreviewWindow.Hide();
  SlotWindow.Hide();
  Window::Hide();
}

}  // namespace veskan
