#pragma once
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

// The teleport targets by their maps' names, two columns.
class TeleportWindow : public Window {
 public:
  using Window::Window;
  void SetupTargets();
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
};

}  // namespace veskan
