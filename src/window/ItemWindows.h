#pragma once
// The item and skill lists of the menu: two columns below a help line (and, for skills, a line
// about the hero), each entry greyed when it cannot be used now.
#include <cstdint>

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

class SkillWindow : public Window {
 public:
  explicit SkillWindow(GameContext& context)
      : Window(context), HelpWindow(context), InfoWindow(context) {}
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

// Names that would run under the count or cost beside them are cut at a character boundary.
inline constexpr int kListNameBytes = 19;

}  // namespace veskan
