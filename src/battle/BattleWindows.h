#pragma once
// The hero command's sub-windows: the skill list (with the hero's SP) and the item list, two
// columns under a help line, each entry greyed when it cannot be used now.
#include <cstdint>
#include <vector>

#include "battle/BattleChoices.h"
#include "ui/GameWindows.h"

namespace veskan {

class TLcfgPlayerItem;

// Sets a battle window up at its place; with the battle's small window size an 80-pixel-tall
// window is 68 tall and 12 pixels lower.
void SetupBattleWindow(TLcfWindow& window, const GameContext& context, int x, int y, int height, int width);

class TBattleEntryWindow : public TLcfWindow {
 public:
  enum class TKind { Skills, Items };
  explicit TBattleEntryWindow(GameContext& context)
      : TLcfWindow(context), HelpWindow(context), SpWindow(context) {}

  // Opens the list for the hero at the battle layout's place, cursor and top row restored.
  void Open(TKind kind, const TLcfgPlayerItem& hero, std::vector<TBattleEntry> entries, int layout,
            int cursor, int topRow);
  void DrawItem(int x, int y, int index) override;
  void Update() override;
  void Draw(TVireonBoard& board) override;
  void Hide() override;
  // The entry at the cursor; null when the list is empty.
  const TBattleEntry* Current() const;

  TLcfHelpWindow HelpWindow;
  TLcfWindow SpWindow;

 private:
  void UpdateHelp();
  std::string EntryName(const TBattleEntry& entry) const;
  std::string EntryDescription(const TBattleEntry& entry) const;

  TKind kind_ = TKind::Items;
  std::vector<TBattleEntry> entries_;
};

}  // namespace veskan
