#pragma once
#include "base/Rect.h"
#include "ui/MenuUse.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

// The party with faces and statistics, one 58-pixel row per member.
class MenuStatusWindow : public Window {
 public:
  // `wide` is the command screen's party window; otherwise the narrower target window.
  MenuStatusWindow(GameContext& context, bool wide) : Window(context), wide_(wide) {}
  void SetupStatus();
  void Refresh() override;
  Rect ItemRect(int index) const override;
  // The text of the members stays where it is drawn: no ring of rows.
  Rect ContentsRect(int index) const override { return ItemRect(index); }
  void Draw(ScreenBoard& board) override;
  // The target cursor: one member, the whole party, or fixed on one slot.
  void SetTargetCursor(MenuTargetKind cursor, int fixedSlot);

  MenuTargetKind TargetCursor = MenuTargetKind::OneMember;
  int FixedSlot = 0;

 private:
  void DrawMember(int slot);
  bool wide_;
};
using MenuStatusWindowLayout1 = MenuStatusWindow;
using MenuStatusWindowLayout2 = MenuStatusWindow;

}  // namespace veskan
