#pragma once
// The menu's item list: two columns below a help line, each entry greyed when it cannot be used
// now.
#include <cstdint>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class ItemWindow : public Window {
 public:
  explicit ItemWindow(GameContext& context) : Window(context), HelpWindow(context) {}
  // The party's items, in the menu's place below the help line.
  void SetupForMenu();
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;
  // The item at the cursor; 0 when the party carries nothing.
  int32_t CurrentItem() const;

  veskan::HelpWindow HelpWindow;

 private:
  void UpdateHelp();
};

}  // namespace veskan
