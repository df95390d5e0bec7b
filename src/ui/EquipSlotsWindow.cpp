/*
 * Redraws the owner's current hero's slots, then the cursor, which the repaint would otherwise
 * leave out.
 */
#include "ui/EquipSlotsWindow.h"

#include "ui/EquipItemWindow.h"
#include "ui/MenuText.h"

namespace veskan {

void EquipSlotsWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible() || owner_.HeroId <= 0) return;
  DrawEquipmentSlots(*this, Context(), owner_.Hero());
  DrawCursorItem(CursorIndex, true);
}

}  // namespace veskan
