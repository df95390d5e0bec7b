#pragma once
// The party's gold and the currency word, right-aligned.
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class GoldWindow : public Window {
 public:
  using Window::Window;
  void Refresh() override;
  void Update() override;

 private:
  bool wasReady_ = false;
};

}  // namespace veskan
