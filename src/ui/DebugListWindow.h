#pragma once
// The blocks of ten switches or variables, one page of ten blocks at a time.
#include "ui/DebugPosition.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class DebugListWindow : public Window {
 public:
  DebugListWindow(GameContext& context, DebugPosition& position) : Window(context), position_(position) {}
  void Refresh() override;

 private:
  DebugPosition& position_;
};

}  // namespace veskan
