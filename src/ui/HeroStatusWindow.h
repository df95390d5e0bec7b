#pragma once
// The hero's status: face, row, name, class, title, condition and level; HP, SP and experience;
// the four parameters; the equipment.
#include <cstdint>
#include <functional>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class HeroStatusWindow : public Window {
 public:
  explicit HeroStatusWindow(GameContext& context)
      : Window(context), HpWindow(context), AbirityWindow(context), EquipWindow(context) {}
  void SetupFor(int32_t heroId);
  void Refresh() override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;
  std::function<void()> FadeOut, FadeIn;

  int32_t HeroId = 0;
  Window HpWindow;       // HP, SP, experience
  Window AbirityWindow;  // the four parameters
  Window EquipWindow;    // the five slots

 private:
  void DrawLabels();
};

}  // namespace veskan
