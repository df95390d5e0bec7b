/*
 * Shows the hero's four parameters, with a second column for the candidate being tried. Refresh
 * records the current values as the old ones, so it has to run while the hero wears the real
 * equipment. ShowComparison then reads the hero again, with the trial item on, and repaints only
 * the second column.
 */
#include "ui/EquipPreviewWindow.h"

#include "base/AsciiText.h"
#include "base/Rect.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "ui/EquipItemWindow.h"
#include "ui/MenuText.h"

namespace veskan {
namespace {

constexpr int kColorRise = 2, kColorFall = 3;

}  // namespace

void EquipPreviewWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible() || owner_.HeroId <= 0) return;
  const GameContext& c = Context();
  const Hero& hero = owner_.Hero();
  OldAttack = hero.Attack();
  OldDefense = hero.Defense();
  OldSpirit = hero.Spirit();
  OldAgility = hero.Agility();
  DrawText(8, 8, true, kColorNormal, Cut(c, hero.Name(), 18));
  const int32_t old[4] = {OldAttack, OldDefense, OldSpirit, OldAgility};
  for (int i = 0; i < 4; ++i) {
    const int y = 16 * i + 24;
    DrawText(8, y, true, kColorSystem, Cut(c, Word(c, kParameterTerms + i), 8));
    DrawText(56, y, true, kColorNormal, FormatNumber("%4d", old[i]));
    DrawText(80, y, true, kColorSystem, "->");
  }
  ShowComparison();
}

void EquipPreviewWindow::ShowComparison() {
  if (!IsVisible()) return;
  // The new values' column; wide enough for four digits from x 92.
  const Rect area = RectXYWH(92, 24, 26, 64);
  // Restores the frame behind the column and clears its contents, so new numbers aren't drawn over
  // the previous ones.
  WindowPicture.CopyFrom(area.Left, area.Top, FramePicture, area);
  ContentsPicture.FillArea(area, 0);
  // Outside candidate mode nothing is on trial, so the column stays blank.
  if (!owner_.CandidateMode()) return;
  const Hero& hero = owner_.Hero();
  const int32_t now[4] = {hero.Attack(), hero.Defense(), hero.Spirit(), hero.Agility()};
  const int32_t old[4] = {OldAttack, OldDefense, OldSpirit, OldAgility};
  for (int i = 0; i < 4; ++i) {
    // Attack going from 20 to 25 uses the rise colour, from 20 to 15 the fall colour; an equal
    // value stays normal.
    const int color = now[i] > old[i] ? kColorRise : now[i] < old[i] ? kColorFall : kColorNormal;
    DrawText(92, 16 * i + 24, true, color, FormatNumber("%4d", now[i]));
  }
}

}  // namespace veskan
