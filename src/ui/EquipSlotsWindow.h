#pragma once
// The equipment screen's five slots and what the hero wears in them.
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class EquipItemWindow;

class EquipSlotsWindow : public Window {
 public:
  EquipSlotsWindow(GameContext& context, EquipItemWindow& owner) : Window(context), owner_(owner) {}
  void Refresh() override;

 private:
  EquipItemWindow& owner_;
};

}  // namespace veskan
