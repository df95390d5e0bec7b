/*
 * Draws the ten entries of the block that the shared position points at, as switches or variables
 * by its mode. Refresh repaints all rows from the live system state, so it has to be called again
 * after a value, the block or the mode changes.
 */
#include "ui/DebugEntryWindow.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/Database.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "ui/DebugText.h"

namespace veskan {

void DebugEntryWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible()) return;
  const Database* db = Context().Database;
  const SystemState& system = *Context().System;
  const bool switches = position_.DebugMode == 0;
  // Without a database the count is 0, so each row is skipped below and db is not dereferenced.
  const int64_t count =
      db ? static_cast<int64_t>(switches ? db->Switches.Count() : db->Variables.Count()) : 0;
  for (int i = 0; i < 10; ++i) {
    // Ids start at 1: block 3, row 4 gives id 35, drawn as "0035:". Rows past the last id stay
    // blank.
    const int64_t n = int64_t{position_.Block()} * 10 + i + 1;
    if (n > count) continue;
    const int32_t id = static_cast<int32_t>(n);
    const std::string name = switches ? db->Switches.FindById(id) ? db->Switches.FindById(id)->Name : ""
                             : db->Variables.FindById(id) ? db->Variables.FindById(id)->Name
                                                          : "";
    char head[16];
    std::snprintf(head, sizeof head, "%.4d:", id);
    DrawText(8, 16 * i + 8, true, 0, head + name);
    if (switches) {
      const std::string off = std::string("[") + kSpace + "OFF" + kSpace + "]";
      DrawText(180, 16 * i + 8, true, 0, system.GetSwitch(id) ? "[ ON ]" : off);
    } else {
      char value[16];
      std::snprintf(value, sizeof value, "%8d", system.GetVariable(id));
      DrawText(168, 16 * i + 8, true, 0, value);
    }
  }
}

}  // namespace veskan
