/*
 * Shows the party in battle in two passes: names, conditions and figures are written as window
 * text by DrawItem, while bars, faces and layout 2's digits are painted onto the board by
 * DrawGauges. Show records the layout and the battle before it refreshes, because both passes
 * choose their contents and columns from them. The battle is held by a plain pointer that this
 * window doesn't own, so it must outlive any drawing done here.
 */
#include "battle/BattleStatusWindow.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleCore.h"
#include "battle/BattleWindows.h"
#include "data/Database.h"
#include "data/Vocabulary.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "graphics/SystemGraphic.h"

namespace veskan {
namespace {

// The vocabulary's HP and SP words.
constexpr int kHpWord = 129, kSpWord = 130;

}  // namespace

void BattleStatusWindow::Show(const BattleCore& core, int layout) {
  layout_ = layout;
  core_ = &core;
  // Both placements end at the right screen edge: 104 + 216 and 76 + 244 are each 320.
  SetupBattleWindow(*this, Context(), layout == 0 ? 104 : 76, 160, 80, layout == 0 ? 216 : 244);
  ItemCount = core.HeroCount();
  // The small window still shows four members, 15 pixels apart.
  VisibleRows = std::max(VisibleRows, std::min<int32_t>(ItemCount, 4));
  SetCursorVisible(false);
  Refresh();
}

void BattleStatusWindow::ShowAsTarget(const BattleCore& core, int layout, int slot) {
  Show(core, layout);
  // Show has just hidden the cursor, so it is turned on only afterwards.
  SetCursorVisible(true);
  SetCursorActive(true);
  // With no heroes the inner maximum keeps the upper bound at 0, since std::clamp needs bounds in
  // order.
  SetCursor(std::clamp(slot, 0, std::max(0, ItemCount - 1)));
}

void BattleStatusWindow::Redraw(const BattleCore& core) {
  core_ = &core;
  Refresh();
}

void BattleStatusWindow::DrawItem(int x, int y, int index) {
  const Hero* hero = core_ ? core_->Hero(index) : nullptr;
  // Layout 2 shows faces and bars instead of lines (DrawGauges).
  if (!hero || layout_ == 2) return;
  // Positions are the window's, less the 8 of the text column.
  DrawText(x, y, false, 0, hero->Name());
  DrawText(x + 76, y, false, hero->TopCondition() ? hero->TopConditionColour() : 0, hero->TopConditionName());
  char text[16];
  std::snprintf(text, sizeof text, "%4d", hero->Hp);
  // Zero is tested first because it would also pass the quarter test. The division drops the
  // remainder: with a maximum of 50 the limit is 12, so 12 HP takes colour 4 and 13 takes colour
  // 0.
  const int hpColour = hero->Hp == 0 ? 5 : hero->Hp <= hero->MaxHp() / 4 ? 4 : 0;
  if (layout_ == 0) {
    DrawText(x + 132, y, false, hpColour, text);
    return;
  }
  const Vocabulary& words = VocabularyOf(*Context().BattleEnv);
  DrawText(x + 132, y, false, 1, words.Text(kHpWord));
  DrawText(x + 198, y, false, 1, words.Text(kSpWord));
  DrawText(x + 144, y, false, hpColour, text);
  std::snprintf(text, sizeof text, "/%4d", hero->MaxHp());
  DrawText(x + 168, y, false, 0, text);
  std::snprintf(text, sizeof text, "%3d", hero->Sp);
  // A hero whose maximum SP is 0 keeps the normal colour; without the first test 0 <= 0 would mark
  // them as low.
  const int spColour = hero->MaxSp() > 0 && hero->Sp <= hero->MaxSp() / 4 ? 4 : 0;
  DrawText(x + 210, y, false, spColour, text);
}

// Values are read from the battle on each call, so the bars move without a Redraw, which the text
// lines need.
void BattleStatusWindow::DrawGauges(ScreenBoard& board, SystemGraphic& skin) const {
  if (!IsReady() || !core_) return;
  const Database* db = Context().Database;
  const int style = layout_ == 1 && db && db->Battle.GaugeStyle ? 1 : 0;
  for (int i = 0; i < core_->HeroCount(); ++i) {
    const Hero& hero = *core_->Hero(i);
    const int gauge = hero.Gauge / 12000;
    if (layout_ != 2) {
      if (i >= VisibleRows) break;
      const int x = WindowX + (layout_ == 0 ? 176 : 212);
      skin.DrawGauge(board, x, WindowY + FirstRowY + RowHeight * i, style, gauge);
      continue;
    }
    const int x = WindowX + 80 * i;
    auto line = [&](int n) { return WindowY + FirstRowY + RowHeight * n; };
    if (Context().Party) Context().Party->DrawFace(i, x, WindowY + 16, board);
    // Bars are measured in 25ths: 30 HP of 80 gives 750 / 80, so 9. A maximum of 0 gives an empty
    // bar instead of a division by zero.
    skin.DrawGauge(board, x + 48, line(0), 0, hero.MaxHp() > 0 ? hero.Hp * 25 / hero.MaxHp() : 0);
    skin.DrawGauge(board, x + 48, line(1), 0, hero.MaxSp() > 0 ? hero.Sp * 25 / hero.MaxSp() : 0);
    skin.DrawGauge(board, x + 48, line(2), 0, gauge);
    // Right-aligned in the system digits: 8 pixels a digit, ending at x + 72.
    auto digits = [](int32_t v) { return v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : 1; };
    skin.DrawNumber(board, x + 72 - 8 * digits(hero.Hp), line(0), hero.Hp);
    skin.DrawNumber(board, x + 72 - 8 * digits(hero.Sp), line(1), hero.Sp);
  }
}

}  // namespace veskan
