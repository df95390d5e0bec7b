#pragma once
// The equipment screen's parameter preview: the hero's four parameters, now and with the
// candidate worn.
#include <cstdint>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class EquipItemWindow;

class EquipPreviewWindow : public Window {
 public:
  EquipPreviewWindow(GameContext& context, EquipItemWindow& owner) : Window(context), owner_(owner) {}
  void Refresh() override;
  void ShowComparison();
  int32_t OldAttack = 0, OldDefense = 0, OldSpirit = 0, OldAgility = 0;

 private:
  EquipItemWindow& owner_;
};

}  // namespace veskan
