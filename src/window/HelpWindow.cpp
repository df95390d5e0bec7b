/*
 * Keeps one line of text and redraws it on change.
 */
#include "window/HelpWindow.h"

#include <algorithm>
#include <utility>

namespace veskan {

void HelpWindow::SetHelpText(std::string_view text) {
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), ' ', '\x01');
  // Compared after the replacement, because text_ holds the replaced form.
  if (spaced == text_) return;
  text_ = std::move(spaced);
  Refresh();
}

void HelpWindow::Refresh() {
  Window::Refresh();
  if (IsVisible()) DrawText(8, 8, true, 0, text_);
}

void HelpWindow::Hide() {
  Window::Hide();
  // Makes the same text count as new next time.
  text_.clear();
}

}  // namespace veskan
