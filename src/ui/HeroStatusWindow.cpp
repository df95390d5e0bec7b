/*
 * Shows one hero's status in four windows: this one for name, class, title, condition and level,
 * and three others for points, parameters and equipment. SetupFor lays them out and Refresh fills
 * all of them from the hero with HeroId, so the values are a snapshot until the next Refresh. Left
 * and right change to a neighbouring party member by running SetupFor again. The face isn't part
 * of the window contents and is painted in Draw.
 */
#include "ui/HeroStatusWindow.h"

#include "base/AsciiText.h"
#include "data/ClassRecord.h"
#include "data/Database.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "ui/MenuText.h"

namespace veskan {
namespace {

constexpr int kLevelTerm = 123, kHpTerm = 124, kSpTerm = 125, kExpTerm = 127;

}  // namespace

// The three other windows are set up before Refresh, which draws into them as well as into this
// one.
void HeroStatusWindow::SetupFor(int32_t heroId) {
  HeroId = heroId;
  HpWindow.Setup(124, 0, false, 64, 196);
  AbirityWindow.Setup(124, 64, false, 80, 196);
  EquipWindow.Setup(124, 144, false, 96, 196);
  Setup(0, 0, false, 208, 124);
  Refresh();
}

void HeroStatusWindow::Refresh() {
  Window::Refresh();
  HpWindow.Refresh();
  AbirityWindow.Refresh();
  EquipWindow.Refresh();
  // The windows are refreshed before this check, so with no hero they are left without text.
  if (!IsVisible() || HeroId <= 0) return;
  const GameContext& c = Context();
  const Hero& hero = c.Heroes->LookupById(HeroId);
  HpWindow.DrawText(8, 8, true, kColorSystem, Cut(c, Word(c, kHpTerm), 10));
  HpWindow.DrawText(8, 24, true, kColorSystem, Cut(c, Word(c, kSpTerm), 10));
  HpWindow.DrawText(8, 40, true, kColorSystem, Cut(c, Word(c, kExpTerm), 8));
  // Points are padded to four places and the maximum to seven after the slash, so the columns stay
  // aligned as values change: 85 of 120 reads "  85/    120".
  HpWindow.DrawText(74, 8, true, HpColor(hero), FormatNumber("%4d", hero.Hp));
  HpWindow.DrawText(74, 24, true, SpColor(hero), FormatNumber("%4d", hero.Sp));
  HpWindow.DrawText(98, 8, true, kColorNormal, FormatNumber("/%7d", hero.MaxHp()));
  HpWindow.DrawText(98, 24, true, kColorNormal, FormatNumber("/%7d", hero.MaxSp()));
  HpWindow.DrawText(56, 40, true, kColorNormal, Experience(hero));
  const int32_t values[4] = {hero.Attack(), hero.Defense(), hero.Spirit(), hero.Agility()};
  for (int i = 0; i < 4; ++i) {
    AbirityWindow.DrawText(8, 16 * i + 8, true, kColorSystem, Cut(c, Word(c, kParameterTerms + i), 10));
    AbirityWindow.DrawText(74, 16 * i + 8, true, kColorNormal, FormatNumber("%4d", values[i]));
  }
  DrawEquipmentSlots(EquipWindow, c, hero);
  DrawLabels();
}

// Fills this window only. It looks the hero up without checking HeroId, so it has to be called
// after Refresh's check.
void HeroStatusWindow::DrawLabels() {
  const GameContext& c = Context();
  const Hero& hero = c.Heroes->LookupById(HeroId);
  DrawText(92, 8, true, kColorNormal, hero.Row != 0 ? "Back" : "Frnt");
  DrawText(8, 56, true, kColorSystem, "Name");
  DrawText(44, 72, true, kColorNormal, Cut(c, hero.Name(), 12));
  DrawText(8, 88, true, kColorSystem, "Class");
  // A hero without a class, or with an id the database doesn't have, gets an empty line under the
  // label.
  if (hero.ClassId() > 0)
    if (const ClassRecord* job = c.Database->Classes.FindById(hero.ClassId()))
      DrawText(44, 104, true, kColorNormal, Cut(c, job->Name, 12));
  DrawText(8, 120, true, kColorSystem, "Title");
  DrawText(44, 136, true, kColorNormal, Cut(c, hero.Title(), 12));
  DrawText(8, 152, true, kColorSystem, "Condition");
  DrawText(44, 168, true, hero.TopConditionColour(), Cut(c, hero.TopConditionName(), 12));
  DrawText(8, 184, true, kColorSystem, Cut(c, Word(c, kLevelTerm), 10));
  DrawText(74, 184, true, kColorNormal, FormatNumber("%2d", hero.Level));
}

void HeroStatusWindow::Update() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  Window::Update();
  // A party of one has no neighbour to change to, so the keys do nothing and no sound plays.
  if ((input.IsPressed(liRight) || input.IsPressed(liLeft)) && c.Party->MemberCount() >= 2) {
    // Read before the fade: its frames poll the keys again.
    const int step = input.IsPressed(liRight) ? 1 : -1;
    c.System->PlaySystemSound(sndCursor);
    if (FadeOut) FadeOut();
    // Runs between the fades, so the change of contents isn't seen.
    SetupFor(NeighbourMember(c, HeroId, step));
    if (FadeIn) FadeIn();
  }
}

void HeroStatusWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  HpWindow.Draw(board);
  AbirityWindow.Draw(board);
  EquipWindow.Draw(board);
  // The face goes straight onto the board, so it has to be painted again on each Draw, and after
  // this window, which would otherwise cover it.
  if (!IsReady() || HeroId <= 0) return;
  Party& party = *Context().Party;
  const int slot = party.SlotOf(HeroId);
  // A negative slot means that the hero has no place in the party; the face is then left out while
  // the rest still shows.
  if (slot >= 0) party.DrawFace(slot, WindowX + 8, WindowY + 8, board);
}

void HeroStatusWindow::Hide() {
  HpWindow.Hide();
  AbirityWindow.Hide();
  EquipWindow.Hide();
  Window::Hide();
}

}  // namespace veskan
