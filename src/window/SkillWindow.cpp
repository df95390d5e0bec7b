/*
 * Shows a hero's skills below a help line and a status line. HeroId selects the hero, and 0 or
 * less gives an empty list. Refresh rebuilds the list and the help but not the status line, so a
 * change in the hero's values also needs RefreshInfo.
 */
#include "window/SkillWindow.h"

#include "base/AsciiText.h"
#include "data/Database.h"
#include "data/SkillRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "window/ListName.h"

namespace veskan {
namespace {

constexpr int kColorNormal = 0, kColorSystem = 1, kColorDisabled = 3;
constexpr int kLevelShort = 128, kHpShort = 129, kSpShort = 130;

}  // namespace

void SkillWindow::SetupForMenu(int32_t heroId) {
  // Set first, because both RefreshInfo and Refresh read it.
  HeroId = heroId;
  // Setup below needs this for the column width.
  Columns = 2;
  HelpWindow.Setup(0, 0, false, 32, 320);
  InfoWindow.Setup(0, 32, false, 32, 320);
  RefreshInfo();
  Setup(0, 64, false, 176, 320);
  Refresh();
  SetCursorActive(true);
}

// Places each field by 6 pixels a byte. The name's 12 bytes end at 8 + 72 = 80, before the level
// word at 86, and the condition's 9 bytes end at 176, before the HP word at 182.
void SkillWindow::RefreshInfo() {
  InfoWindow.Refresh();
  if (!InfoWindow.IsVisible() || HeroId <= 0) return;
  const Hero& hero = Context().Heroes->LookupById(HeroId);
  const Vocabulary& words = Context().Database->Vocabulary;
  Window& w = InfoWindow;
  w.DrawText(8, 8, true, kColorNormal, CutName(Context(), hero.Name(), 12));
  w.DrawText(86, 8, true, kColorSystem, words.Text(kLevelShort));
  w.DrawText(98, 8, true, kColorNormal, FormatNumber("%2d", hero.Level));
  w.DrawText(122, 8, true, hero.TopConditionColour(), CutName(Context(), hero.TopConditionName(), 9));
  // Zero is tested first, as it would also pass the quarter test. With a maximum of 100, 25 HP
  // gets colour 4 and 26 the normal one.
  const int hpColor = hero.Hp == 0 ? 5 : hero.Hp <= hero.MaxHp() / 4 ? 4 : kColorNormal;
  w.DrawText(182, 8, true, kColorSystem, words.Text(kHpShort));
  w.DrawText(194, 8, true, hpColor, FormatNumber("%4d", hero.Hp));
  w.DrawText(218, 8, true, kColorNormal, FormatNumber("/%4d", hero.MaxHp()));
  // Without the test for a maximum above 0, a hero with no SP at all would show 0 <= 0 as low.
  const int spColor = hero.MaxSp() > 0 && hero.Sp <= hero.MaxSp() / 4 ? 4 : kColorNormal;
  // A letter's gap after the maximum HP; "/%3d" then ends at the window's inner edge.
  w.DrawText(254, 8, true, kColorSystem, words.Text(kSpShort));
  w.DrawText(266, 8, true, spColor, FormatNumber("%3d", hero.Sp));
  w.DrawText(284, 8, true, kColorNormal, FormatNumber("/%3d", hero.MaxSp()));
}

void SkillWindow::Refresh() {
  ItemCount = HeroId > 0 ? Context().Heroes->LookupById(HeroId).SkillCount() : 0;
  // Keeps the cursor on an entry when the new list is shorter, or at 0 when it is empty.
  if (CursorIndex >= ItemCount) CursorIndex = ItemCount > 0 ? ItemCount - 1 : 0;
  Window::Refresh();
  UpdateHelp();
}

void SkillWindow::DrawItem(int x, int y, int index) {
  if (HeroId <= 0) return;
  const Hero& hero = Context().Heroes->LookupById(HeroId);
  if (index < 0 || index >= hero.SkillCount()) return;
  const int32_t id = hero.SkillAt(index);
  // A hero never keeps a skill the database lacks; nothing is drawn should one slip in.
  const SkillRecord* skill = Context().Database->Skills.FindById(id);
  if (!skill) return;
  const int color = hero.CanUseSkill(id) ? kColorNormal : kColorDisabled;
  DrawText(x, y, false, color, CutName(Context(), skill->Name, kListNameBytes));
  DrawText(x + 120, y, false, color, FormatNumber("-%3d", hero.SkillSpCost(id)));
}

int32_t SkillWindow::CurrentSkill() const {
  // Checked before the lookup, since no hero has been chosen yet.
  if (HeroId <= 0) return 0;
  const Hero& hero = Context().Heroes->LookupById(HeroId);
  return CursorIndex >= 0 && CursorIndex < hero.SkillCount() ? hero.SkillAt(CursorIndex) : 0;
}

void SkillWindow::UpdateHelp() {
  const int32_t id = CurrentSkill();
  const SkillRecord* skill = id > 0 ? Context().Database->Skills.FindById(id) : nullptr;
  HelpWindow.SetHelpText(skill ? skill->Description : "");
}

void SkillWindow::Update() {
  Window::Update();
  HelpWindow.Update();
  InfoWindow.Update();
  // Runs every frame at little cost, as SetHelpText returns early on unchanged text.
  UpdateHelp();
}

void SkillWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  HelpWindow.Draw(board);
  InfoWindow.Draw(board);
}

void SkillWindow::Hide() {
  // The base Update calls this when closing ends, so the two extra windows vanish with the list.
  Window::Hide();
  HelpWindow.Hide();
  InfoWindow.Hide();
}

}  // namespace veskan
