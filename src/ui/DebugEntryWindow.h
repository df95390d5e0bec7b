#pragma once
// The ten switches or variables of the chosen block, with their names and values.
#include "ui/DebugPosition.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class DebugEntryWindow : public Window {
 public:
  DebugEntryWindow(GameContext& context, DebugPosition& position) : Window(context), position_(position) {}
  void Refresh() override;

 private:
  DebugPosition& position_;
};

}  // namespace veskan
