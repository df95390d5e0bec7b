/*
 * Shows the name as it is built, in cells 16 pixels wide, and keeps the cursor in step with it.
 * SetEnteredName stores the text, finds the cursor's cell from the pieces that Units cuts, and
 * redraws them.
 */
#include "ui/NameViewWindow.h"

#include <cstddef>
#include <cstdint>

#include "base/TextCodec.h"
#include "game/GameContext.h"
#include "window/GameTextChars.h"

namespace veskan {

void NameViewWindow::SetupView() {
  Setup(96, 40, false, 32, 192);
  SetCursorVisible(true);
  TextX = 48;
  FirstRowY = 8;
  CursorWidth = 12;
  CursorHeight = 16;
  ItemCount = 1;
  EnteredName.clear();
}

// The views point into EnteredName and go stale as soon as it changes.
std::vector<std::string_view> NameViewWindow::Units() const {
  const GameTextChars chars(Context().Codec ? Context().Codec->CodePage() : "CP932");
  std::vector<std::string_view> units;
  const std::string_view name = EnteredName;
  size_t start = 0, end = 0;
  for (std::string_view ch : chars.Split(name)) {
    // A one-byte letter and a two-byte character after it would make 3 bytes, so the letter
    // becomes a unit of its own; two one-byte letters share a unit.
    if (end + ch.size() - start > 2) {
      units.push_back(name.substr(start, end - start));
      start = end;
    }
    end += ch.size();
  }
  if (end > start) units.push_back(name.substr(start, end - start));
  return units;
}

void NameViewWindow::SetEnteredName(std::string_view text) {
  // Comes first, while TextX still gives the cursor's old place.
  DrawCursorItem(0, false);
  EnteredName = std::string(text);
  const std::vector<std::string_view> units = Units();
  // The cursor marks where the next two bytes go: a half-filled last unit takes one more.
  size_t next = units.size();
  if (!units.empty() && units.back().size() < 2) --next;
  TextX = static_cast<int32_t>(next) * 16 + 48;
  Refresh();
}

void NameViewWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible()) return;
  const std::vector<std::string_view> units = Units();
  for (size_t i = 0; i < units.size(); ++i) DrawText(48 + 16 * static_cast<int>(i), 8, true, 0, units[i]);
}

}  // namespace veskan
