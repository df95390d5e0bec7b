#pragma once
// The name being built, with the cursor where the next character goes.
#include <string>
#include <string_view>
#include <vector>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class NameViewWindow : public Window {
 public:
  using Window::Window;
  void SetupView();
  void SetEnteredName(std::string_view text);
  void Refresh() override;

  std::string EnteredName;

 private:
  // The name in units of at most two bytes, 16 pixels apart, each ending between characters.
  std::vector<std::string_view> Units() const;
};

}  // namespace veskan
