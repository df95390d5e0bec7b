#pragma once
// The party's names, conditions, HP and time gauges.
#include "window/Window.h"

namespace veskan {

class BattleCore;
class SystemGraphic;

class BattleStatusWindow : public Window {
 public:
  using Window::Window;
  void Show(const BattleCore& core, int layout);
  // The same window choosing a hero: the ally target of skills and items.
  void ShowAsTarget(const BattleCore& core, int layout, int slot);
  void Redraw(const BattleCore& core);
  void DrawItem(int x, int y, int index) override;
  void DrawGauges(ScreenBoard& board, SystemGraphic& skin) const;

 private:
  int layout_ = 0;
  const BattleCore* core_ = nullptr;
};

}  // namespace veskan
