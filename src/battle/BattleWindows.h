#pragma once
// The hero command's sub-windows: the skill list (with the hero's SP) and the item list, two
// columns under a help line, each entry greyed when it cannot be used now.
#include <cstdint>
#include <vector>

#include "battle/BattleChoices.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class Hero;

// Sets a battle window up at its place; with the battle's small window size an 80-pixel-tall
// window is 68 tall and 12 pixels lower.
void SetupBattleWindow(Window& window, const GameContext& context, int x, int y, int height, int width);

class BattleEntryWindow : public Window {
 public:
  enum class Kind { Skills, Items };
  explicit BattleEntryWindow(GameContext& context)
      : Window(context), HelpWindow(context), SpWindow(context) {}

  // Opens the list for the hero at the battle layout's place, cursor and top row restored.
  void Open(Kind kind, const Hero& hero, std::vector<BattleEntry> entries, int layout, int cursor,
            int topRow);
  void DrawItem(int x, int y, int index) override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;
  // The entry at the cursor; null when the list is empty.
  const BattleEntry* Current() const;

  veskan::HelpWindow HelpWindow;
  Window SpWindow;

 private:
  void UpdateHelp();
  std::string EntryName(const BattleEntry& entry) const;
  std::string EntryDescription(const BattleEntry& entry) const;

  Kind kind_ = Kind::Items;
  std::vector<BattleEntry> entries_;
};

}  // namespace veskan
