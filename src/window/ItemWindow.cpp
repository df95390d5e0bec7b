/*
 * Lists the party's items and keeps the help line in step with the cursor. SetupForMenu lays out
 * both windows, and Refresh takes the item count from the party. CurrentItem links the two:
 * UpdateHelp looks up its item and passes on the description.
 */
#include "window/ItemWindow.h"

#include "base/AsciiText.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "window/ListName.h"

namespace veskan {
namespace {

constexpr int kColorNormal = 0, kColorDisabled = 3;

}  // namespace

void ItemWindow::SetupForMenu() {
  // Set before Setup, which derives the column width from it: 320 / 2 = 160.
  Columns = 2;
  HelpWindow.Setup(0, 0, false, 32, 320);
  Setup(0, 32, false, 208, 320);
  // Must follow Setup, which sets ItemCount to the number of visible rows.
  Refresh();
  SetCursorActive(true);
}

void ItemWindow::Refresh() {
  ItemCount = Context().Party->ItemKinds();
  // When the last of 5 items is used up, the cursor goes from 4 to 3.
  if (CursorIndex >= ItemCount) CursorIndex = ItemCount > 0 ? ItemCount - 1 : 0;
  Window::Refresh();
  UpdateHelp();
}

void ItemWindow::DrawItem(int x, int y, int index) {
  const Party& party = *Context().Party;
  if (index < 0 || index >= party.ItemKinds()) return;
  const int32_t id = party.ItemIdAt(index);
  // The party never carries an item the database lacks; nothing is drawn should one slip in.
  const ItemRecord* item = Context().Database->Items.FindById(id);
  if (!item) return;
  const int color = party.CanUseItem(id) ? kColorNormal : kColorDisabled;
  DrawText(x, y, false, color, CutName(Context(), item->Name, kListNameBytes));
  // A name of 19 bytes is 114 pixels wide, so it ends before the count at 120.
  DrawText(x + 120, y, false, color, FormatNumber(": %2d", party.ItemCountAt(index)));
}

int32_t ItemWindow::CurrentItem() const {
  const Party& party = *Context().Party;
  return CursorIndex >= 0 && CursorIndex < party.ItemKinds() ? party.ItemIdAt(CursorIndex) : 0;
}

void ItemWindow::UpdateHelp() {
  const int32_t id = CurrentItem();
  const ItemRecord* item = id > 0 ? Context().Database->Items.FindById(id) : nullptr;
  HelpWindow.SetHelpText(item ? item->Description : "");
}

void ItemWindow::Update() {
  Window::Update();
  HelpWindow.Update();
  // After the base update, so that a cursor move changes the help in the same frame.
  UpdateHelp();
}

void ItemWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  HelpWindow.Draw(board);
}

void ItemWindow::Hide() {
  Window::Hide();
  HelpWindow.Hide();
}

}  // namespace veskan
