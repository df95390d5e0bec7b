/*
 * Lists the teleport targets by map name, asking the game context for them anew on each refresh
 * and each drawn row.
 */
#include "ui/TeleportWindow.h"

#include <string>
#include <vector>

#include "data/MapTree.h"
#include "game/GameContext.h"
#include "map/TeleportTargets.h"
#include "ui/MenuText.h"

namespace veskan {

void TeleportWindow::SetupTargets() {
  Columns = 2;
  Setup(0, 160, false, 80, 320);
  Refresh();
  SetCursorActive(true);
}

void TeleportWindow::Refresh() {
  // Without a target list the window has no rows.
  ItemCount = Context().Teleports ? static_cast<int>(Context().Teleports->Targets().size()) : 0;
  Window::Refresh();
}

void TeleportWindow::DrawItem(int x, int y, int index) {
  const std::vector<const TeleportTarget*> targets = Context().Teleports->Targets();
  if (index < 0 || index >= static_cast<int>(targets.size())) return;
  const MapInfo* map =
      Context().MapTree ? Context().MapTree->FindById(targets[static_cast<size_t>(index)]->MapId) : nullptr;
  // A target whose map isn't found keeps its row with an empty name, so rows still match target
  // indexes.
  DrawText(x, y, false, kColorNormal, Cut(Context(), map ? map->Name : std::string(), 24));
}

}  // namespace veskan
