/*
 * Lays out, draws and drives the main menu's party list, teleport list, equipment, status,
 * marching order and end-game windows. A composite screen sets up its child windows, writes text
 * into them from the hero and party records, and passes Draw and Hide on to them. The equipment
 * screen puts a candidate straight on the hero so that the preview can read the changed
 * parameters, and restores the saved set before the choice is made real. The order screen gathers
 * the new order in arrays of its own and changes the party once it is confirmed. The setup call of
 * a screen has to come before its Update, because it fills the hero id, counts and cursors that
 * Update reads.
 */
#include "ui/MenuWindows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/AsciiText.h"
#include "base/TextCodec.h"
#include "data/ClassRecord.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "data/MapTree.h"
#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "map/TeleportTargets.h"
#include "window/GameTextChars.h"

namespace veskan {
namespace {

enum : int { sndCursor = 0, sndDecision = 1, sndCancel = 2, sndBuzzer = 3 };
constexpr int kColorNormal = 0, kColorSystem = 1, kColorRise = 2, kColorFall = 3;
constexpr int kLevelShort = 128, kHpShort = 129, kSpShort = 130;
// First numbers of two runs: four parameter terms from 132 to 135 and five slot terms from 136 to
// 140. Callers add the row index, so the order of the terms must match the order of the values.
constexpr int kParameterTerms = 132, kSlotTerms = 136;
constexpr int kLevelTerm = 123, kHpTerm = 124, kSpTerm = 125, kExpTerm = 127;
constexpr int kEndQuestion = 151, kEndYes = 152, kEndNo = 153;
// A 48 pixel row plus a 10 pixel gap to the next one.
constexpr int kMemberRow = 58;

// At the top level there is no next level to count towards, so dashes stand in. Both forms are 15
// characters wide as long as the numbers fit seven digits, which keeps the column aligned.
std::string Experience(const Hero& hero) {
  if (hero.Level >= hero.MaxLevel()) return "-------/-------";
  char text[32];
  std::snprintf(text, sizeof text, "%7d/%7d", hero.Experience, hero.NextLevelExp());
  return text;
}

// Zero is tested first because it would also pass the quarter test. The division drops the
// remainder: with a maximum of 30 the limit is 7, so 7 HP takes colour 4 and 8 HP the normal one.
int HpColor(const Hero& hero) {
  return hero.Hp == 0 ? 5 : hero.Hp <= hero.MaxHp() / 4 ? 4 : kColorNormal;
}
// A hero without SP has a maximum of 0 and stays in the normal colour; without the first test 0 <=
// 0 would mark such a hero as nearly spent.
int SpColor(const Hero& hero) {
  return hero.MaxSp() > 0 && hero.Sp <= hero.MaxSp() / 4 ? 4 : kColorNormal;
}

// The limit counts bytes, not letters, and the code page goes along with it because a letter may
// take two bytes. Without a codec the text is treated as CP932.
std::string_view Cut(const GameContext& c, std::string_view text, size_t bytes) {
  const GameTextChars chars(c.Codec ? c.Codec->CodePage() : "CP932");
  return chars.Cut(text, bytes);
}

const std::string& Word(const GameContext& c, int chunk) { return c.Database->Vocabulary.Text(chunk); }

// The member after (or before) `heroId` in party order, wrapping around.
int32_t NeighbourMember(const GameContext& c, int32_t heroId, int step) {
  const Party& party = *c.Party;
  const int n = party.MemberCount();
  // A hero who is not in the party counts as standing in slot 0.
  const int slot = std::max(party.SlotOf(heroId), 0);
  // The remainder of a negative number is negative in C++, so n is added before the second
  // remainder: slot 0, step -1 and 4 members give -1, then 3, the last slot. The party must not be
  // empty; both callers ask for at least two members.
  return party.MemberId(((slot + step) % n + n) % n);
}

}  // namespace

// --- party windows

void MenuStatusWindow::SetupStatus() {
  // Setup takes the height before the width. The wide form has room for four rows: 4 * 58 + 8 =
  // 240.
  if (wide_)
    Setup(88, 0, false, 240, 232);
  else
    Setup(136, 0, false, 240, 184);
  ItemCount = Context().Party->MemberCount();
  TargetCursor = MenuTargetKind::OneMember;
  CustomCursorMoves = false;
  // Runs over the full number of slots rather than the members present, so a slot that has become
  // empty is refreshed too.
  for (int slot = 0; slot < Party::kMaxMembers; ++slot) Context().Party->RefreshFace(slot);
  Refresh();
}

// The cursor's rectangle depends on TargetCursor as well as on the index, so a change of target
// kind needs a redraw even when the cursor has not moved.
Rect MenuStatusWindow::ItemRect(int index) const {
  // The rows' text from its left edge to the window's inner edge on the right.
  const int width = wide_ ? 160 : 112;
  // One frame spans the rows without the gap below the last: 4 members give 58 * 4 - 10 = 222
  // pixels from y 8 to 230, where the fourth row ends. The minimum of 16 covers an empty party,
  // which would give -10.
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
  // The redraw asks ItemRect for the cursor's place, so the kind and the fixed slot have to be set
  // before it.
  Refresh();
  // Setting the index after the redraw does no harm: for a fixed member ItemRect uses FixedSlot
  // and ignores the index.
  if (cursor == MenuTargetKind::UserOnly) CursorIndex = fixedSlot;
}

void MenuStatusWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible()) return;
  for (int slot = 0; slot < Context().Party->MemberCount(); ++slot) DrawMember(slot);
  // The cursor is drawn again after the rows, at the place ItemRect gives for the current target
  // kind.
  DrawCursorItem(CursorIndex, true);
}

void MenuStatusWindow::DrawMember(int slot) {
  const GameContext& c = Context();
  const Hero& hero = *c.Party->Member(slot);
  const int y = kMemberRow * slot;
  // Text takes 6 pixels a byte, and the limits keep neighbours apart: in the wide form 14 bytes
  // from x 64 end at 148, before the title at 152. Check these sums when a column moves.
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
    // Seven bytes end at x 106, just before the SP label at 110.
    DrawText(64, y + 40, true, hero.TopConditionColour(), Cut(c, hero.TopConditionName(), 7));
    DrawText(110, y + 40, true, kColorSystem, Word(c, kSpShort));
    // Three digits from x 128 end at 146, the same place as the four HP digits from 122, so both
    // slashes line up.
    DrawText(128, y + 40, true, SpColor(hero), FormatNumber("%3d", hero.Sp));
    DrawText(146, y + 40, true, kColorNormal, FormatNumber("/%4d", hero.MaxSp()));
  }
}

void MenuStatusWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  if (!IsReady()) return;
  Party& party = *Context().Party;
  for (int slot = 0; slot < party.MemberCount(); ++slot) {
    // In the wide form a hero in the back row has the face 8 pixels further right, at 12 instead
    // of 4. The narrow form does not show the row and keeps 8.
    const bool back = party.Member(slot)->Row != 0;
    const int x = WindowX + (wide_ ? 4 + (back ? 8 : 0) : 8);
    // Faces go onto the screen board and not into the window's contents, so they are drawn again
    // with the window each frame and need no Refresh when the row changes.
    party.DrawFace(slot, x, WindowY + kMemberRow * slot + 8, board);
  }
}

// --- teleport targets

void TeleportWindow::SetupTargets() {
  Columns = 2;
  Setup(0, 160, false, 80, 320);
  Refresh();
  SetCursorActive(true);
}

void TeleportWindow::Refresh() {
  // The count is taken again before the base class redraws, so that the rows match the present
  // targets. Without a target list the window has no items.
  ItemCount = Context().Teleports ? static_cast<int>(Context().Teleports->Targets().size()) : 0;
  Window::Refresh();
}

void TeleportWindow::DrawItem(int x, int y, int index) {
  const std::vector<const TeleportTarget*> targets = Context().Teleports->Targets();
  // The list is fetched anew for each row, so the index is checked against this copy and not
  // against ItemCount.
  if (index < 0 || index >= static_cast<int>(targets.size())) return;
  const MapInfo* map =
      Context().MapTree ? Context().MapTree->FindById(targets[static_cast<size_t>(index)]->MapId) : nullptr;
  // A target whose map is not in the tree still keeps its row, with an empty name, so the row
  // numbers go on matching the target list.
  DrawText(x, y, false, kColorNormal, Cut(Context(), map ? map->Name : std::string(), 24));
}

// --- equipment

void DrawEquipmentSlots(Window& w, const GameContext& c, const Hero& hero) {
  w.DrawText(8, 8, true, kColorSystem, Word(c, kSlotTerms));
  // With TwoWeapons set, the second slot repeats the first slot's term; otherwise it has its own,
  // the next in the run.
  w.DrawText(8, 24, true, kColorSystem, Word(c, hero.TwoWeapons ? kSlotTerms : kSlotTerms + 1));
  for (int i = 2; i < 5; ++i) w.DrawText(8, 16 * i + 8, true, kColorSystem, Word(c, kSlotTerms + i));
  for (int i = 0; i < 5; ++i) {
    const int32_t id = hero.EquipmentAt(i);
    // An empty slot and an id that is not in the database both leave the row without a name.
    const ItemRecord* item = id > 0 ? c.Database->Items.FindById(id) : nullptr;
    if (item) w.DrawText(68, 16 * i + 8, true, kColorNormal, Cut(c, item->Name, 20));
  }
}

// The preview and the slot list get this window as their owner and read the hero, slot and mode
// from it, so they must not outlive it.
EquipItemWindow::EquipItemWindow(GameContext& context)
    : Window(context), HelpWindow(context), PreviewWindow(context, *this), SlotWindow(context, *this) {}

// Looks the hero up by HeroId on each call, so the child windows follow as soon as the id changes.
// Within this class the name Hero means this method, which is why the type is written
// veskan::Hero.
Hero& EquipItemWindow::Hero() const { return Context().Heroes->LookupById(HeroId); }

void EquipItemWindow::SetupFor(int32_t heroId) {
  HeroId = heroId;
  Columns = 2;
  CurrentSlot = 0;
  LastCandidate = -1;
  HelpWindow.Setup(0, 0, false, 32, 320);
  PreviewWindow.Setup(0, 32, false, 96, 124);
  PreviewWindow.Refresh();
  SlotWindow.Setup(124, 32, false, 96, 196);
  SlotWindow.ItemCount = 5;
  SlotWindow.Refresh();
  // The screen starts in the slot list; the candidate list gets the cursor once a slot has been
  // chosen.
  SlotWindow.SetCursorActive(true);
  PreviewWindow.Refresh();
  SlotWindow.Refresh();
  Setup(0, 128, false, 112, 320);
  Refresh();
}

void EquipItemWindow::Refresh() {
  // The list belongs to CurrentSlot, so that has to be set before the call. The cursor returns to
  // the top because an old row could lie beyond the end of a shorter list.
  TopRow = 0;
  CursorIndex = 0;
  veskan::Hero& hero = Hero();
  // A hero with locked equipment gets an empty list, so no candidates are offered to look at
  // either.
  ItemCount = hero.LockEquipment ? 0 : hero.EquippableCount(CurrentSlot);
  Window::Refresh();
  UpdateHelp();
}

void EquipItemWindow::DrawItem(int x, int y, int index) {
  const int32_t id = Hero().EquippableAt(CurrentSlot, index);
  // A row without an item stays blank, but it can still be chosen; Update then hands its id to the
  // hero like that of another row.
  if (id <= 0) return;
  const ItemRecord& item = Context().Database->Items.LookupById(id);
  DrawText(x, y, false, kColorNormal, Cut(Context(), item.Name, 19));
  DrawText(x + 120, y, false, kColorNormal, FormatNumber(": %2d", Context().Party->ItemCount(id)));
}

void EquipItemWindow::UpdateHelp() {
  int32_t id = 0;
  // Shows the worn item while a slot is being chosen and the item under the cursor afterwards. An
  // empty slot, or a cursor beyond the list, clears the help line.
  if (!CandidateMode())
    id = Hero().EquipmentAt(CurrentSlot);
  else if (CursorIndex < ItemCount)
    id = Hero().EquippableAt(CurrentSlot, CursorIndex);
  const ItemRecord* item = id > 0 ? Context().Database->Items.FindById(id) : nullptr;
  HelpWindow.SetHelpText(item ? item->Description : "");
}

// Takes a tried item off by writing back the five ids saved when the candidate list was opened.
// Call it only after that copy has been made, or old ids would end up on the hero.
void EquipItemWindow::PutSavedBack() {
  for (int slot = 0; slot < 5; ++slot)
    Hero().SetEquipmentDirect(slot, SavedEquipment[static_cast<size_t>(slot)]);
}

void EquipItemWindow::RefreshAll() {
  Refresh();
  PreviewWindow.Refresh();
  SlotWindow.Refresh();
}

void EquipItemWindow::Update() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  SystemState& system = *c.System;
  // The windows move their cursors first, so the code below compares and uses this frame's
  // positions.
  Window::Update();
  UpdateHelp();
  SlotWindow.Update();
  veskan::Hero& hero = Hero();
  if (CandidateMode()) {
    // A trial is made when the cursor reaches another row, not on each frame. It starts from the
    // saved set, so a candidate is compared with what was worn and not with the previous trial.
    if (CursorIndex != LastCandidate) {
      LastCandidate = CursorIndex;
      PutSavedBack();
      // The hero really wears the item from here on, which lets the preview read the new values
      // from the normal parameter getters. Each way out of candidate mode therefore has to put the
      // saved set back.
      hero.SetEquipmentDirect(CurrentSlot, hero.EquippableAt(CurrentSlot, CursorIndex));
      PreviewWindow.ShowComparison();
    }
    if (input.IsPressed(liDecision)) {
      system.PlaySystemSound(sndDecision);
      // Read while the cursor still stands on the candidate; RefreshAll moves it back to row 0.
      const int32_t candidate = hero.EquippableAt(CurrentSlot, CursorIndex);
      SetCursorVisible(false);
      CursorActive = false;
      SlotWindow.SetCursorActive(true);
      // The trial comes off before the real change, so that Equip finds the equipment the hero had
      // before and not the candidate already in its slot.
      PutSavedBack();
      hero.Equip(CurrentSlot, candidate);
      RefreshAll();
    } else if (input.IsPressed(liCancel)) {
      system.PlaySystemSound(sndCancel);
      SetCursorVisible(false);
      CursorActive = false;
      SlotWindow.SetCursorActive(true);
      // The saved set goes back before the redraw, so the help line and the preview no longer show
      // the trial. The old values in the preview need no new reading, as nothing has changed.
      PutSavedBack();
      Refresh();
      PreviewWindow.ShowComparison();
    }
    return;
  }
  if (SlotWindow.CursorIndex != CurrentSlot) {
    // The candidates depend on the slot, so the list is filled again when the slot cursor moves.
    CurrentSlot = SlotWindow.CursorIndex;
    Refresh();
  }
  if (input.IsPressed(liDecision)) {
    const int32_t worn = hero.EquipmentAt(CurrentSlot);
    const ItemRecord* item = worn > 0 ? c.Database->Items.FindById(worn) : nullptr;
    // A change is refused for three separate reasons: the hero's own lock, a cursed item in this
    // slot, or EquipmentLocked. An empty slot has no item to test and passes the second.
    if (hero.LockEquipment || (item && item->Cursed) || hero.EquipmentLocked()) {
      system.PlaySystemSound(sndBuzzer);
      return;
    }
    system.PlaySystemSound(sndDecision);
    // The copy must be made before the first trial, which overwrites the current slot.
    for (int slot = 0; slot < 5; ++slot) SavedEquipment[static_cast<size_t>(slot)] = hero.EquipmentAt(slot);
    SlotWindow.SetCursorActive(false);
    SetCursorActive(true);
    // No row has the number -1, so the next Update tries the candidate under the cursor at once,
    // even on row 0.
    LastCandidate = -1;
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    Hide();
  } else if ((input.IsPressed(liRight) || input.IsPressed(liLeft)) && c.Party->MemberCount() >= 2) {
    // Read before the fade: its frames poll the keys again.
    const int step = input.IsPressed(liRight) ? 1 : -1;
    system.PlaySystemSound(sndCursor);
    // The hero changes between the two fades, both of which are optional. CurrentSlot is kept, so
    // the next hero's list opens on the same slot.
    if (FadeOut) FadeOut();
    HeroId = NeighbourMember(c, HeroId, step);
    PreviewWindow.Refresh();
    SlotWindow.Refresh();
    Refresh();
    if (FadeIn) FadeIn();
  }
}

void EquipItemWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  HelpWindow.Draw(board);
  PreviewWindow.Draw(board);
  SlotWindow.Draw(board);
}

void EquipItemWindow::Hide() {
  HelpWindow.Hide();
  PreviewWindow.Hide();
  SlotWindow.Hide();
  Window::Hide();
}

void EquipPreviewWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible() || owner_.HeroId <= 0) return;
  const GameContext& c = Context();
  const Hero& hero = owner_.Hero();
  // Keeps the worn values for ShowComparison to compare with. This must run without a trial item
  // on the hero, or the old column would show the candidate's numbers.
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
  // Restores just this patch of the background and clears the same patch of the contents, so that
  // new digits do not land on the old ones while the rest of the window stays as it is.
  WindowPicture.CopyFrom(area.Left, area.Top, FramePicture, area);
  ContentsPicture.FillArea(area, 0);
  if (!owner_.CandidateMode()) return;
  const Hero& hero = owner_.Hero();
  const int32_t now[4] = {hero.Attack(), hero.Defense(), hero.Spirit(), hero.Agility()};
  const int32_t old[4] = {OldAttack, OldDefense, OldSpirit, OldAgility};
  for (int i = 0; i < 4; ++i) {
    // With an old value of 50, 55 is drawn in the colour for a rise, 48 in that for a fall and 50
    // in the normal one.
    const int color = now[i] > old[i] ? kColorRise : now[i] < old[i] ? kColorFall : kColorNormal;
    DrawText(92, 16 * i + 24, true, color, FormatNumber("%4d", now[i]));
  }
}

void EquipSlotsWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible() || owner_.HeroId <= 0) return;
  DrawEquipmentSlots(*this, Context(), owner_.Hero());
  DrawCursorItem(CursorIndex, true);
}

// --- status

void HeroStatusWindow::SetupFor(int32_t heroId) {
  HeroId = heroId;
  HpWindow.Setup(124, 0, false, 64, 196);
  AbirityWindow.Setup(124, 64, false, 80, 196);
  EquipWindow.Setup(124, 144, false, 96, 196);
  Setup(0, 0, false, 208, 124);
  Refresh();
}

// The child windows hold no text of their own: this method writes it into them. They are refreshed
// first and filled afterwards, so refreshing one of them alone is not enough.
void HeroStatusWindow::Refresh() {
  Window::Refresh();
  HpWindow.Refresh();
  AbirityWindow.Refresh();
  EquipWindow.Refresh();
  if (!IsVisible() || HeroId <= 0) return;
  const GameContext& c = Context();
  const Hero& hero = c.Heroes->LookupById(HeroId);
  HpWindow.DrawText(8, 8, true, kColorSystem, Cut(c, Word(c, kHpTerm), 10));
  HpWindow.DrawText(8, 24, true, kColorSystem, Cut(c, Word(c, kSpTerm), 10));
  HpWindow.DrawText(8, 40, true, kColorSystem, Cut(c, Word(c, kExpTerm), 8));
  HpWindow.DrawText(74, 8, true, HpColor(hero), FormatNumber("%4d", hero.Hp));
  HpWindow.DrawText(74, 24, true, SpColor(hero), FormatNumber("%4d", hero.Sp));
  HpWindow.DrawText(98, 8, true, kColorNormal, FormatNumber("/%7d", hero.MaxHp()));
  HpWindow.DrawText(98, 24, true, kColorNormal, FormatNumber("/%7d", hero.MaxSp()));
  // Seven digits from x 56 end at 98, where the HP and SP slashes stand too: 74 + 4 * 6 = 98.
  HpWindow.DrawText(56, 40, true, kColorNormal, Experience(hero));
  const int32_t values[4] = {hero.Attack(), hero.Defense(), hero.Spirit(), hero.Agility()};
  for (int i = 0; i < 4; ++i) {
    AbirityWindow.DrawText(8, 16 * i + 8, true, kColorSystem, Cut(c, Word(c, kParameterTerms + i), 10));
    AbirityWindow.DrawText(74, 16 * i + 8, true, kColorNormal, FormatNumber("%4d", values[i]));
  }
  DrawEquipmentSlots(EquipWindow, c, hero);
  DrawLabels();
}

void HeroStatusWindow::DrawLabels() {
  const GameContext& c = Context();
  const Hero& hero = c.Heroes->LookupById(HeroId);
  DrawText(92, 8, true, kColorNormal, hero.Row != 0 ? "Back" : "Frnt");
  DrawText(8, 56, true, kColorSystem, "Name");
  DrawText(44, 72, true, kColorNormal, Cut(c, hero.Name(), 12));
  DrawText(8, 88, true, kColorSystem, "Class");
  // A hero without a class, or with an id that is not in the database, leaves the line under the
  // label blank.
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
  if ((input.IsPressed(liRight) || input.IsPressed(liLeft)) && c.Party->MemberCount() >= 2) {
    // Read before the fade: its frames poll the keys again.
    const int step = input.IsPressed(liRight) ? 1 : -1;
    c.System->PlaySystemSound(sndCursor);
    if (FadeOut) FadeOut();
    // Sets the four windows up again for the neighbour, so this is also the place where HeroId
    // changes.
    SetupFor(NeighbourMember(c, HeroId, step));
    if (FadeIn) FadeIn();
  }
}

void HeroStatusWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  HpWindow.Draw(board);
  AbirityWindow.Draw(board);
  EquipWindow.Draw(board);
  if (!IsReady() || HeroId <= 0) return;
  Party& party = *Context().Party;
  // The party draws faces by slot, so a hero who is not in the party is shown without one.
  const int slot = party.SlotOf(HeroId);
  if (slot >= 0) party.DrawFace(slot, WindowX + 8, WindowY + 8, board);
}

void HeroStatusWindow::Hide() {
  HpWindow.Hide();
  AbirityWindow.Hide();
  EquipWindow.Hide();
  Window::Hide();
}

// --- order

void OrderWindow::SetupSort() {
  SortDone = false;
  NewOrderWindow.Setup(164, 48, false, 80, 88);
  Setup(68, 48, false, 80, 88);
  ConfirmWindow.Hide();
  StartOver();
  WriteNames();
}

void OrderWindow::StartOver() {
  const Party& party = *Context().Party;
  // Unsorted holds the member ids by party slot, with 0 once picked; Sorted holds the picked ids
  // in their new order and SortedFrom the slot they came from. With ids 3, 7, 5, picking row 2
  // first leaves 3, 7, 0 and puts 5 in Sorted and 2 in SortedFrom.
  SortedCount = 0;
  Unsorted.fill(0);
  Sorted.fill(0);
  SortedFrom.fill(0);
  for (int i = 0; i < party.MemberCount() && i < 4; ++i) Unsorted[static_cast<size_t>(i)] = party.MemberId(i);
  ItemCount = std::min(party.MemberCount(), 4);
  NewOrderWindow.ItemCount = 0;
  SetCursorVisible(true);
  SetCursor(0);
  SetCursorActive(true);
}

void OrderWindow::RefreshLists() {
  Refresh();
  NewOrderWindow.Refresh();
}

// Picked members leave a gap in the left list, so a row still equals a party slot. The names are
// read through those slots, which works because the party keeps its old order until the
// confirmation.
void OrderWindow::WriteNames() {
  const GameContext& c = Context();
  const Party& party = *c.Party;
  for (int i = 0; i < ItemCount; ++i)
    if (Unsorted[static_cast<size_t>(i)] != 0)
      DrawText(8, 16 * i + 8, true, kColorNormal, Cut(c, party.Member(i)->Name(), 12));
  for (int j = 0; j < SortedCount; ++j)
    NewOrderWindow.DrawText(8, 16 * j + 8, true, kColorNormal,
                            Cut(c, party.Member(SortedFrom[static_cast<size_t>(j)])->Name(), 12));
  DrawCursorItem(CursorIndex, true);
}

void OrderWindow::Update() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  SystemState& system = *c.System;
  Party& party = *c.Party;
  Window::Update();
  // While the question is open it takes the keys, and the return keeps the same key press from
  // also reaching the name list.
  if (ConfirmWindow.CursorActive) {
    ConfirmWindow.Update();
    if (input.IsPressed(liDecision) && ConfirmWindow.CursorIndex == 0) {
      system.PlaySystemSound(sndDecision);
      const std::array<int32_t, 4> order = Sorted;
      // Removes from the last slot to the first, so the slots still to be visited do not shift.
      // The members are then added again in the picked order.
      for (int i = party.MemberCount() - 1; i >= 0; --i) party.RemoveMember(party.MemberId(i));
      for (int j = 0; j < SortedCount; ++j) party.AddMember(order[static_cast<size_t>(j)]);
      // The first member may be a different one now, so the party's sprite is refreshed where
      // there is a battle environment to do it.
      if (c.BattleEnv) c.BattleEnv->Hook().RefreshPartySprite();
      SortDone = true;
    } else if (input.IsPressed(liDecision) || input.IsPressed(liCancel)) {
      system.PlaySystemSound(sndCancel);
      // Both lists are cleared before the arrays are reset; WriteNames draws the names that are
      // left and does not erase old ones.
      RefreshLists();
      ConfirmWindow.Hide();
      StartOver();
      WriteNames();
    }
    return;
  }
  if (!CursorActive) return;
  const int r = CursorIndex;
  if (input.IsPressed(liDecision)) {
    if (Unsorted[static_cast<size_t>(r)] == 0) {
      system.PlaySystemSound(sndBuzzer);
    } else {
      system.PlaySystemSound(sndDecision);
      RefreshLists();
      Sorted[static_cast<size_t>(SortedCount)] = Unsorted[static_cast<size_t>(r)];
      SortedFrom[static_cast<size_t>(SortedCount)] = r;
      Unsorted[static_cast<size_t>(r)] = 0;
      ++SortedCount;
      // The last pick opens the question, and the name list gives up its cursor so that just one
      // window reacts to the keys.
      if (SortedCount >= ItemCount) {
        SetCursorVisible(false);
        CursorActive = false;
        ConfirmWindow.Setup(120, 144, false, 48, 80);
        ConfirmWindow.ItemCount = 2;
        ConfirmWindow.DrawText(8, 8, true, kColorNormal, "Confirm");
        ConfirmWindow.DrawText(8, 24, true, kColorNormal, "Redo");
        ConfirmWindow.SetCursor(0);
        ConfirmWindow.SetCursorActive(true);
      }
    }
  } else if (input.IsPressed(liCancel)) {
    if (SortedCount == 0) {
      // SortDone also turns true when cancelling with nothing picked, and the party is then
      // unchanged. It says that the screen has finished, not that there is a new order.
      SortDone = true;
      return;
    }
    system.PlaySystemSound(sndCancel);
    RefreshLists();
    // Undoes the latest pick: the count goes down first, so it is the index of that pick. Its id
    // returns to the slot it came from, and the row can be chosen again.
    --SortedCount;
    Unsorted[static_cast<size_t>(SortedFrom[static_cast<size_t>(SortedCount)])] =
        Sorted[static_cast<size_t>(SortedCount)];
    Sorted[static_cast<size_t>(SortedCount)] = 0;
    NewOrderWindow.Refresh();
  }
  WriteNames();
}

void OrderWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  NewOrderWindow.Draw(board);
  ConfirmWindow.Draw(board);
}

void OrderWindow::Hide() {
  NewOrderWindow.Hide();
  ConfirmWindow.Hide();
  Window::Hide();
}

// --- end game

void EndGameWindow::SetupQuestion() {
  const GameContext& c = Context();
  const std::string& question = Word(c, kEndQuestion);
  const std::string& yes = Word(c, kEndYes);
  const std::string& no = Word(c, kEndNo);
  // Six pixels a byte plus a margin of 8 on both sides, up to the screen's width. A question of 20
  // bytes gives 136 pixels, and 160 - 68 = 92 centres it.
  int w = std::min(6 * static_cast<int>(question.size()) + 16, 320);
  QuestionWindow.Setup(160 - w / 2, 72, false, 32, w);
  QuestionWindow.DrawText(8, 8, true, kColorNormal, question);
  w = std::min(6 * static_cast<int>(std::max(yes.size(), no.size())) + 16, 320);
  Setup(160 - w / 2, 120, false, 48, w);
  // Row 0 is yes and row 1 is no; CursorIndex tells the answer by this order.
  ItemCount = 2;
  DrawText(8, 8, true, kColorNormal, yes);
  DrawText(8, 24, true, kColorNormal, no);
  SetCursor(0);
  SetCursorActive(true);
}

void EndGameWindow::Update() {
  QuestionWindow.Update();
  Window::Update();
}

void EndGameWindow::Draw(ScreenBoard& board) {
  QuestionWindow.Draw(board);
  Window::Draw(board);
}

void EndGameWindow::Hide() {
  QuestionWindow.Hide();
  Window::Hide();
}

}  // namespace veskan
