/*
 * Lays out and draws the party list in two widths, with each member's figures as text and the face
 * to the left. SetupStatus sizes the window, takes the party size and refreshes the faces. Refresh
 * then writes the members' text and the cursor, while Draw puts the faces on the board each time
 * it runs. SetTargetCursor switches between choosing one member, the whole party and a fixed slot,
 * and ItemRect turns that state into a rectangle.
 */
#include "ui/MenuStatusWindow.h"

#include <algorithm>

#include "base/AsciiText.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "ui/MenuText.h"

namespace veskan {
namespace {

constexpr int kLevelShort = 128, kHpShort = 129, kSpShort = 130;
constexpr int kMemberRow = 58;

}  // namespace

void MenuStatusWindow::SetupStatus() {
  if (wide_)
    Setup(88, 0, false, 240, 232);
  else
    Setup(136, 0, false, 240, 184);
  ItemCount = Context().Party->MemberCount();
  // A new setup drops a whole-party or fixed cursor left over from earlier use.
  TargetCursor = MenuTargetKind::OneMember;
  CustomCursorMoves = false;
  for (int slot = 0; slot < Party::kMaxMembers; ++slot) Context().Party->RefreshFace(slot);
  Refresh();
}

Rect MenuStatusWindow::ItemRect(int index) const {
  // The rows' text from its left edge to the window's inner edge on the right.
  const int width = wide_ ? 160 : 112;
  // One tall rectangle covers all rows: four members give 58 * 4 - 10 = 222 pixels. The minimum of
  // 16 keeps the height positive for an empty party.
  if (TargetCursor == MenuTargetKind::WholeParty)
    return RectXYWH(64, 8, width, std::max(kMemberRow * ItemCount - 10, 16));
  const int slot = TargetCursor == MenuTargetKind::UserOnly ? FixedSlot : index;
  return RectXYWH(64, kMemberRow * slot + 8, width, 48);
}

void MenuStatusWindow::SetTargetCursor(MenuTargetKind cursor, int fixedSlot) {
  TargetCursor = cursor;
  FixedSlot = fixedSlot;
  // The cursor stays put while it stands for the party or one fixed member.
  CustomCursorMoves = cursor != MenuTargetKind::OneMember;
  Refresh();
  // ItemRect reads FixedSlot in this mode, so the Refresh above does not depend on the old index
  // for its rectangle.
  if (cursor == MenuTargetKind::UserOnly) CursorIndex = fixedSlot;
}

void MenuStatusWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible()) return;
  for (int slot = 0; slot < Context().Party->MemberCount(); ++slot) DrawMember(slot);
  DrawCursorItem(CursorIndex, true);
}

void MenuStatusWindow::DrawMember(int slot) {
  const GameContext& c = Context();
  const Hero& hero = *c.Party->Member(slot);
  const int y = kMemberRow * slot;
  DrawText(64, y + 8, true, kColorNormal, Cut(c, hero.Name(), wide_ ? 14 : 18));
  DrawText(64, y + 24, true, kColorSystem, Word(c, kLevelShort));
  DrawText(76, y + 24, true, kColorNormal, FormatNumber("%2d", hero.Level));
  if (wide_) {
    DrawText(152, y + 8, true, kColorNormal, Cut(c, hero.Title(), 12));
    DrawText(106, y + 24, true, hero.TopConditionColour(), Cut(c, hero.TopConditionName(), 8));
    DrawText(158, y + 24, true, kColorSystem, Word(c, kHpShort));
    DrawText(170, y + 24, true, HpColor(hero), FormatNumber("%4d", hero.Hp));
    DrawText(194, y + 24, true, kColorNormal, FormatNumber("/%4d", hero.MaxHp()));
    DrawText(64, y + 40, true, kColorNormal, Experience(hero));
    DrawText(158, y + 40, true, kColorSystem, Word(c, kSpShort));
    DrawText(170, y + 40, true, SpColor(hero), FormatNumber("%4d", hero.Sp));
    DrawText(194, y + 40, true, kColorNormal, FormatNumber("/%4d", hero.MaxSp()));
  } else {
    DrawText(110, y + 24, true, kColorSystem, Word(c, kHpShort));
    DrawText(122, y + 24, true, HpColor(hero), FormatNumber("%4d", hero.Hp));
    DrawText(146, y + 24, true, kColorNormal, FormatNumber("/%4d", hero.MaxHp()));
    DrawText(64, y + 40, true, hero.TopConditionColour(), Cut(c, hero.TopConditionName(), 7));
    DrawText(110, y + 40, true, kColorSystem, Word(c, kSpShort));
    // At six pixels a digit, three digits from 128 end at 146, as the four HP digits from 122 do,
    // so both slashes line up.
    DrawText(128, y + 40, true, SpColor(hero), FormatNumber("%3d", hero.Sp));
    DrawText(146, y + 40, true, kColorNormal, FormatNumber("/%4d", hero.MaxSp()));
  }
}

void MenuStatusWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  if (!IsReady()) return;
  Party& party = *Context().Party;
  for (int slot = 0; slot < party.MemberCount(); ++slot) {
    // Row is read on each draw, so a changed row shows without a Refresh. In the wide layout a
    // back-row face starts at 12 instead of 4; the narrow one ignores the row.
    const bool back = party.Member(slot)->Row != 0;
    const int x = WindowX + (wide_ ? 4 + (back ? 8 : 0) : 8);
    party.DrawFace(slot, x, WindowY + kMemberRow * slot + 8, board);
  }
}

}  // namespace veskan
