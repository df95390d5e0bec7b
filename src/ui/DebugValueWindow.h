#pragma once
// A variable's new value, edited digit by digit.
#include <cstdint>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class DebugValueWindow : public Window {
 public:
  using Window::Window;
  void Refresh() override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  // The eight characters: the sign and seven digits.
  void Text(char out[9]) const;

  int32_t EditValue = 0;
};

}  // namespace veskan
