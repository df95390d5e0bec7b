#pragma once
// One line of help text at the top of a menu.
#include <string>
#include <string_view>

#include "window/GoldWindow.h"
#include "window/Window.h"

namespace veskan {

class HelpWindow : public Window {
 public:
  using Window::Window;
  // Spaces become the half-width spacer; the window redraws only when the text changes.
  void SetHelpText(std::string_view text);
  const std::string& HelpText() const { return text_; }
  void Refresh() override;
  void Hide() override;

 private:
  std::string text_;
};

}  // namespace veskan
