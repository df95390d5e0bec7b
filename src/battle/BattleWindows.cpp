/*
 * Places the battle's windows and runs the list from which a hero's skill or item is picked. Open
 * takes over the entries, lays out the list with its help and SP windows and restores the cursor;
 * from then on Update, Draw and Hide pass each call on to all three windows. The kind set in Open
 * decides whether an entry's id is looked up among skills or items.
 */
#include "battle/BattleWindows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/AsciiText.h"
#include "base/TextCodec.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "window/GameTextChars.h"
#include "window/ItemWindow.h"
#include "window/ListName.h"
#include "window/SkillWindow.h"

namespace veskan {
namespace {

constexpr int kColorNormal = 0, kColorDisabled = 3;

}  // namespace

void SetupBattleWindow(Window& window, const GameContext& context, int x, int y, int height, int width) {
  // Only windows 80 tall shrink, and the bottom edge stays put: 160 + 80 and 172 + 68 both give
  // 240.
  const bool small = context.Database && context.Database->Battle.WindowSize == 1 && height == 80;
  window.Setup(x, small ? y + 12 : y, false, small ? 68 : height, width);
}

void BattleEntryWindow::Open(Kind kind, const Hero& hero, std::vector<BattleEntry> entries, int layout,
                             int cursor, int topRow) {
  kind_ = kind;
  entries_ = std::move(entries);
  // Layout 2 keeps the faces at the bottom in view; the others use the bottom strip.
  Columns = 2;
  HelpWindow.Setup(0, 0, false, 32, 320);
  SetupBattleWindow(*this, Context(), 0, layout == 2 ? 64 : 160, 80, 320);
  // Read back after the setup, which may have lowered the list, so the SP window still sits
  // directly on top of it.
  const int y = WindowY;
  ItemCount = static_cast<int32_t>(entries_.size());
  // Hidden first so that an item list opened after a skill list doesn't keep the SP window.
  SpWindow.Hide();
  if (kind_ == Kind::Skills) {
    SpWindow.Setup(240, y - 32, false, 32, 80);
    char sp[24];
    std::snprintf(sp, sizeof sp, "%3d/%3d", hero.Sp, hero.MaxSp());
    SpWindow.DrawText(8, 8, true, kColorNormal, sp);
  }
  Refresh();
  SetTopRow(std::clamp(topRow, 0, std::max(0, RowCount() - VisibleRows)));
  // The remembered position may lie beyond a list that has since become shorter: 11 in a list of 9
  // becomes 8, and an empty list gives 0.
  SetCursor(std::clamp(cursor, 0, std::max(0, ItemCount - 1)));
  SetCursorVisible(true);
  SetCursorActive(true);
  UpdateHelp();
}

std::string BattleEntryWindow::EntryName(const BattleEntry& e) const {
  // The database is used unchecked here, so callers test it first, as DrawItem and UpdateHelp do.
  // An id without a record yields an empty name.
  const Database& db = *Context().Database;
  if (kind_ == Kind::Skills) {
    const SkillRecord* s = db.Skills.FindById(e.Id);
    return s ? s->Name : std::string();
  }
  const ItemRecord* i = db.Items.FindById(e.Id);
  return i ? i->Name : std::string();
}

std::string BattleEntryWindow::EntryDescription(const BattleEntry& e) const {
  const Database& db = *Context().Database;
  if (kind_ == Kind::Skills) {
    const SkillRecord* s = db.Skills.FindById(e.Id);
    return s ? s->Description : std::string();
  }
  const ItemRecord* i = db.Items.FindById(e.Id);
  return i ? i->Description : std::string();
}

void BattleEntryWindow::DrawItem(int x, int y, int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size() || !Context().Database) return;
  const BattleEntry& e = entries_[static_cast<size_t>(index)];
  const int color = e.Usable ? kColorNormal : kColorDisabled;
  const GameTextChars chars(Context().Codec ? Context().Codec->CodePage() : "CP932");
  DrawText(x, y, false, color, chars.Cut(EntryName(e), kListNameBytes));
  // A skill's number follows a minus sign and an item's a colon: 12 becomes "- 12" and 5 becomes
  // ":  5".
  DrawText(x + 120, y, false, color, FormatNumber(kind_ == Kind::Skills ? "-%3d" : ": %2d", e.Number));
}

// The pointer leads into the window's own list and is valid only until Open replaces the entries.
const BattleEntry* BattleEntryWindow::Current() const {
  return CursorIndex >= 0 && static_cast<size_t>(CursorIndex) < entries_.size()
             ? &entries_[static_cast<size_t>(CursorIndex)]
             : nullptr;
}

void BattleEntryWindow::UpdateHelp() {
  const BattleEntry* e = Current();
  HelpWindow.SetHelpText(e && Context().Database ? EntryDescription(*e) : "");
}

void BattleEntryWindow::Update() {
  Window::Update();
  HelpWindow.Update();
  SpWindow.Update();
  // Runs after the base update, so the help line matches wherever the cursor now stands.
  if (IsVisible()) UpdateHelp();
}

void BattleEntryWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  HelpWindow.Draw(board);
  SpWindow.Draw(board);
}

void BattleEntryWindow::Hide() {
  Window::Hide();
  HelpWindow.Hide();
  SpWindow.Hide();
}

}  // namespace veskan
