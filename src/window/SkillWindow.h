#pragma once
// The menu's skill list: two columns below a help line and a line about the hero, each entry
// greyed when it cannot be used now.
#include <cstdint>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class SkillWindow : public Window {
 public:
  explicit SkillWindow(GameContext& context) : Window(context), HelpWindow(context), InfoWindow(context) {}
  void SetupForMenu(int32_t heroId);
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;
  // The skill at the cursor; 0 when the hero knows none.
  int32_t CurrentSkill() const;
  void RefreshInfo();

  veskan::HelpWindow HelpWindow;
  Window InfoWindow;
  int32_t HeroId = 0;

 private:
  void UpdateHelp();
};

}  // namespace veskan
