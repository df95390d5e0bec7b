#include "battle/BattleWindows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/LGD_Player.h"
#include "data/LD_Database.h"
#include "data/LD_Item.h"
#include "data/LD_Skill.h"
#include "data/TextCodec.h"
#include "shell/GameContext.h"
#include "ui/GameTextChars.h"
#include "ui/ItemWindows.h"

namespace veskan {
namespace {

constexpr int kColorNormal = 0, kColorDisabled = 3;

std::string Format(const char* format, int32_t value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

void SetupBattleWindow(TLcfWindow& window, const GameContext& context, int x, int y, int height, int width) {
  const bool small = context.Database && context.Database->Battle.WindowSize == 1 && height == 80;
  window.Setup(x, small ? y + 12 : y, false, small ? 68 : height, width);
}

void TBattleEntryWindow::Open(TKind kind, const TLcfgPlayerItem& hero, std::vector<TBattleEntry> entries,
                              int layout, int cursor, int topRow) {
  kind_ = kind;
  entries_ = std::move(entries);
  // Layout 2 keeps the faces at the bottom in view; the others use the bottom strip.
  Columns = 2;
  HelpWindow.Setup(0, 0, false, 32, 320);
  SetupBattleWindow(*this, Context(), 0, layout == 2 ? 64 : 160, 80, 320);
  const int y = WindowY;
  ItemCount = static_cast<int32_t>(entries_.size());
  SpWindow.Hide();
  if (kind_ == TKind::Skills) {
    SpWindow.Setup(240, y - 32, false, 32, 80);
    char sp[24];
    std::snprintf(sp, sizeof sp, "%3d/%3d", hero.Sp, hero.MaxSp());
    SpWindow.DrawText(8, 8, true, kColorNormal, sp);
  }
  Refresh();
  SetTopRow(std::clamp(topRow, 0, std::max(0, RowCount() - VisibleRows)));
  SetCursor(std::clamp(cursor, 0, std::max(0, ItemCount - 1)));
  SetCursorVisible(true);
  SetCursorActive(true);
  UpdateHelp();
}

std::string TBattleEntryWindow::EntryName(const TBattleEntry& e) const {
  const TLcfDatabaseFile& db = *Context().Database;
  if (kind_ == TKind::Skills) {
    const TLcfSkillItem* s = db.Skills.FindById(e.Id);
    return s ? s->Name : std::string();
  }
  const TLcfItemItem* i = db.Items.FindById(e.Id);
  return i ? i->Name : std::string();
}

std::string TBattleEntryWindow::EntryDescription(const TBattleEntry& e) const {
  const TLcfDatabaseFile& db = *Context().Database;
  if (kind_ == TKind::Skills) {
    const TLcfSkillItem* s = db.Skills.FindById(e.Id);
    return s ? s->Description : std::string();
  }
  const TLcfItemItem* i = db.Items.FindById(e.Id);
  return i ? i->Description : std::string();
}

void TBattleEntryWindow::DrawItem(int x, int y, int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size() || !Context().Database) return;
  const TBattleEntry& e = entries_[static_cast<size_t>(index)];
  const int color = e.Usable ? kColorNormal : kColorDisabled;
  const TGameTextChars chars(Context().Codec ? Context().Codec->CodePage() : "CP932");
  DrawText(x, y, false, color, chars.Cut(EntryName(e), kListNameBytes));
  DrawText(x + 120, y, false, color, Format(kind_ == TKind::Skills ? "-%3d" : ": %2d", e.Number));
}

const TBattleEntry* TBattleEntryWindow::Current() const {
  return CursorIndex >= 0 && static_cast<size_t>(CursorIndex) < entries_.size()
             ? &entries_[static_cast<size_t>(CursorIndex)]
             : nullptr;
}

void TBattleEntryWindow::UpdateHelp() {
  const TBattleEntry* e = Current();
  HelpWindow.SetHelpText(e && Context().Database ? EntryDescription(*e) : "");
}

void TBattleEntryWindow::Update() {
  TLcfWindow::Update();
  HelpWindow.Update();
  SpWindow.Update();
  if (IsVisible()) UpdateHelp();
}

void TBattleEntryWindow::Draw(TVireonBoard& board) {
  TLcfWindow::Draw(board);
  HelpWindow.Draw(board);
  SpWindow.Draw(board);
}

void TBattleEntryWindow::Hide() {
  TLcfWindow::Hide();
  HelpWindow.Hide();
  SpWindow.Hide();
}

}  // namespace veskan
