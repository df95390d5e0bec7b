/*
 * Runs the in-game main menu as a state machine: Update sets the scene up when needed and hands
 * the frame to the handler for MenuState, while Draw paints the windows of that same state. The
 * Enter methods change state between a fade out and a fade in, BackToCommands returns to the
 * command list, and LeaveToMap ends the visit. MenuItem, MenuSkill and ChosenHero carry a choice
 * from the lists to the target, teleport and payment steps. MenuItem above 0 means an item is in
 * use; 0 means the chosen hero casts MenuSkill.
 */
#include "ui/LS_Menu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "audio/LGD_System.h"
#include "battle/BattleEnv.h"
#include "battle/LGD_PartyInfo.h"
#include "battle/LGD_Player.h"
#include "data/LD_Animation.h"
#include "data/LD_Database.h"
#include "data/LD_Item.h"
#include "data/LD_Skill.h"
#include "data/TextCodec.h"
#include "graphics/GR_System.h"
#include "graphics/VireonDraw.h"
#include "input/MultiInput.h"
#include "map/FieldWorld.h"
#include "map/LGD_Party.h"
#include "map/LGD_Teleport.h"
#include "map/LS_Field.h"
#include "shell/GameContext.h"
#include "shell/Log.h"
#include "ui/GameTextChars.h"
#include "ui/LS_SaveFile.h"
#include "ui/MenuUse.h"

namespace veskan {
namespace {

enum : int { sndCursor = 0, sndDecision = 1, sndCancel = 2, sndBuzzer = 3, sndItemUse = 11 };
constexpr int kColorNormal = 0, kColorSystem = 1, kColorDisabled = 3;
// All three are vocabulary text numbers, kEndGameRow included: the position of the end-game row is
// CommandCount(), not this value.
constexpr int kCarriedLabel = 92, kCostLabel = 131, kEndGameRow = 112;
constexpr int kBattleModeOn = 121, kBattleModeOff = 122;
// The quick step is used when leaving for a teleport, an escape or the end of the game; the
// arrival step is used for the field's own fade in after travel.
constexpr double kFadeStep = 20, kQuickFadeStep = 4, kArrivalFadeStep = 2;
constexpr int32_t kEndGameFadeMs = 400;
// Values of a skill's Type that SpecialSkillStep handles itself; a skill of another type goes to
// target selection.
enum : uint8_t { skillTeleport = 1, skillEscape = 2, skillSwitch = 3 };

// Maps a command code to its vocabulary text number. An unknown code gives 0, which DrawCommands
// takes as "draw nothing"; the battle mode text depends on the current setting.
int CommandText(int32_t code, bool battleMode) {
  switch (code) {
    case mcItem: return 106;
    case mcSkill: return 107;
    case mcEquipment: return 108;
    case mcSave: return 110;
    case mcStatus: return 118;
    case mcRow: return 119;
    case mcOrder: return 120;
    case mcBattleMode: return battleMode ? kBattleModeOn : kBattleModeOff;
    default: return 0;
  }
}

// The format must take exactly one int. With "%2d", 7 becomes " 7", and even the longest 32-bit
// value needs 11 characters plus the terminator, so 24 bytes suffice; snprintf cuts off longer
// output.
std::string Format(const char* format, int32_t value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

TLcfMenuScene::TLcfMenuScene(GameContext& context)
    : TLcfScene(context),
      CommandWindow(context),
      GoldWindow(context),
      PartyWindow(context, true),
      TargetWindow(context, false),
      TargetNameWindow(context),
      TargetAmountWindow(context),
      ItemWindow(context),
      SkillWindow(context),
      TeleportWindow(context),
      EquipWindow(context),
      EndWindow(context),
      StatusWindow(context),
      SortWindow(context) {
  // The equipment and status windows fade through the scene by these callbacks. They capture this
  // scene's address, so the scene must stay where it was constructed while the windows can call
  // them.
  EquipWindow.FadeOut = StatusWindow.FadeOut = [this] { FadeOut(kFadeStep); };
  EquipWindow.FadeIn = StatusWindow.FadeIn = [this] { FadeIn(kFadeStep); };
}

int TLcfMenuScene::CommandCount() const { return static_cast<int>(Context().Database->System.MenuCommandsSize()); }

// Rows at or past the end give 0, which matches no real command; a negative row is not checked, so
// callers must pass 0 or more.
int32_t TLcfMenuScene::CommandAt(int row) const {
  return row < CommandCount() ? Context().Database->System.MenuCommandAt(row) : 0;
}

// Decides only the text colour in DrawCommands. UpdateCommands tests the same conditions itself
// before acting, so a changed rule must be changed in both places.
bool TLcfMenuScene::CommandEnabled(int32_t code) const {
  const int members = Context().Party->MemberCount();
  switch (code) {
    case mcItem: case mcSkill: case mcEquipment: case mcStatus: case mcRow: return members > 0;
    case mcSave: return Context().System->SaveAllowed;
    case mcOrder: return members >= 2;
    default: return true;
  }
}

// Looks the hero up afresh by id at each call. ChosenHero is set when a member is confirmed in
// UpdateCommands; the way to the item list does not set it, so item code asks SkillItemUser
// instead.
TLcfgPlayerItem& TLcfMenuScene::Chosen() const { return Context().Heroes->LookupById(ChosenHero); }

// Clearing IsSetUp makes the next Update run Setup again and stops Draw until then. MenuState and
// the remembered list positions are left as they are.
void TLcfMenuScene::Reset() {
  TLcfScene::Reset();
  IsSetUp = false;
  // The casts bring the derived windows to one pointer type, since a braced list in a range-for
  // needs a single element type. A window added to the scene must be added here too, or it stays
  // shown after a reset.
  for (TLcfWindow* w : {&CommandWindow, static_cast<TLcfWindow*>(&GoldWindow), static_cast<TLcfWindow*>(&PartyWindow),
                        static_cast<TLcfWindow*>(&TargetWindow), &TargetNameWindow, &TargetAmountWindow,
                        static_cast<TLcfWindow*>(&ItemWindow), static_cast<TLcfWindow*>(&SkillWindow),
                        static_cast<TLcfWindow*>(&TeleportWindow), static_cast<TLcfWindow*>(&EquipWindow),
                        static_cast<TLcfWindow*>(&EndWindow), static_cast<TLcfWindow*>(&StatusWindow),
                        static_cast<TLcfWindow*>(&SortWindow)})
    w->Hide();
}

void TLcfMenuScene::Setup() {
  GameContext& c = Context();
  Reset();
  c.Display->ScreenBoard.Clear();
  c.Display->Present();
  MenuState = msCommands;
  // Must follow Reset, which clears the flag; otherwise Update would set the menu up again every
  // frame.
  IsSetUp = true;
  const int count = CommandCount();
  // The height is one 16-pixel line per command, one for the end-game row and 16 for the frame.
  // Four commands give 16 * 4 + 32 = 96, and the cursor then has 5 rows.
  CommandWindow.Setup(0, 0, false, 16 * count + 32, 88);
  CommandWindow.ItemCount = count + 1;
  DrawCommands();
  GoldWindow.SetupAndRefresh(0, 208, false, 32, 88);
  PartyWindow.SetupStatus();
  CommandWindow.SetCursorActive(true);
  // Set when the save command left the menu. The cursor then starts on the first row, and the flag
  // is cleared so that it affects one opening only.
  if (ReturnToMenu) {
    CommandWindow.SetCursor(0);
    ReturnToMenu = false;
  }
  FadeIn(kFadeStep);
}

void TLcfMenuScene::DrawCommands() {
  const GameContext& c = Context();
  const TLcfVocabulary& words = c.Database->Vocabulary;
  CommandWindow.Refresh();
  const int count = CommandCount();
  for (int row = 0; row < count; ++row) {
    const int32_t code = CommandAt(row);
    const int text = CommandText(code, c.System->BattleOption);
    // An unknown command leaves its row blank instead of closing the gap, so cursor rows still
    // match the database's command indexes.
    if (text == 0) continue;
    CommandWindow.DrawText(8, 16 * row + 8, true, CommandEnabled(code) ? kColorNormal : kColorDisabled,
                           words.Text(text));
  }
  // The end-game row is not in the database list; it stands directly below it, at row index count.
  // With four commands its text is at y = 16 * 4 + 8 = 72.
  CommandWindow.DrawText(8, 16 * count + 8, true, kColorNormal, words.Text(kEndGameRow));
  CommandWindow.DrawCursorItem(CommandWindow.CursorIndex, true);
}

// Covers the 320 by 240 screen with the system graphic's background colour and presents it, so the
// old screen's windows are gone before the next one fades in.
void TLcfMenuScene::Fill() {
  TVireonDraw& display = *Context().Display;
  display.ScreenBoard.FillRect({0, 0, 320, 240}, Context().System->SystemGraphic().BackgroundColor());
  display.Present();
}

// Fades while the menu's state is still intact, then blanks the screen, resets the scene and hands
// control to the field. Callers that want another scene, or that move the party, must do so after
// this call, because it sets CurrentScene.
void TLcfMenuScene::LeaveToMap(double step) {
  GameContext& c = Context();
  FadeOut(step);
  c.Display->ScreenBoard.Clear();
  c.Display->Present();
  Reset();
  c.System->CurrentScene = scField;
}

// Fades the field in from here after a teleport or escape. If the field scene is absent or of
// another type, nothing happens.
void TLcfMenuScene::ArriveOnField(double fadeStep) {
  if (auto* field = dynamic_cast<TLcfFieldScene*>(Context().Scene(scField))) {
    field->FadeIn(fadeStep);
    field->Started = true;
  }
}

// Hides only the three target windows, so a caller must hide its own list, question or hero window
// first. The party window is set up anew, which picks up changes made on the other screens.
void TLcfMenuScene::BackToCommands() {
  FadeOut(kFadeStep);
  MenuState = msCommands;
  TargetWindow.Hide();
  TargetNameWindow.Hide();
  TargetAmountWindow.Hide();
  PartyWindow.SetupStatus();
  PartyWindow.SetCursorVisible(false);
  CommandWindow.SetCursorActive(true);
  DrawCommands();
  GoldWindow.Refresh();
  FadeIn(kFadeStep);
}

// --- frames

void TLcfMenuScene::Update() {
  // The frame that sets the menu up also goes on to handle the command list. A state entered by a
  // handler gets its first update on the next frame, since the switch has already chosen.
  if (!IsSetUp) Setup();
  switch (MenuState) {
    case msCommands: UpdateCommands(); break;
    case msItemList: UpdateItemList(); break;
    case msItemTarget: UpdateTarget(false); break;
    case msSkillList: UpdateSkillList(); break;
    case msSkillTarget: UpdateTarget(true); break;
    case msTeleport: UpdateTeleport(); break;
    case msEquipment: UpdateEquipment(); break;
    case msEndGame: UpdateEndGame(); break;
    case msStatus: UpdateStatus(); break;
    case msOrder: UpdateOrder(); break;
    default: break;
  }
}

// Two cursors share this state: the command list's, and the party's for commands that need a hero.
// While the command cursor is active the method returns before the party part, so one key press
// cannot both open the party cursor and confirm a member.
void TLcfMenuScene::UpdateCommands() {
  GameContext& c = Context();
  const TMultiInput& input = *c.Input;
  TLcfgSystem& system = *c.System;
  TLcfgPartyInfo& party = *c.Party;
  CommandWindow.Update();
  PartyWindow.Update();
  GoldWindow.Update();
  if (CommandWindow.CursorActive) {
    if (input.IsPressed(liDecision)) {
      const int row = CommandWindow.CursorIndex;
      // Tested before CommandAt, which would give 0 for this row and lead to the buzzer.
      if (row == CommandCount()) {
        system.PlaySystemSound(sndDecision);
        EnterEndGame();
        return;
      }
      const int32_t code = CommandAt(row);
      if (code == mcItem && party.MemberCount() > 0) {
        system.PlaySystemSound(sndDecision);
        EnterItemList(false);
      } else if (code == mcSave && system.SaveAllowed) {
        // Checked before leaving, so that a missing save scene costs a buzzer and a log entry
        // while the menu stays open.
        if (!c.Scene(scSaveLoad)) {
          Log::WarnOnce("menu:save", "the save screen is not available; the save command is refused");
          system.PlaySystemSound(sndBuzzer);
          return;
        }
        system.PlaySystemSound(sndDecision);
        // LeaveToMap sets CurrentScene to the field, so the save screen is opened after it.
        // ReturnToMenu is read by the next Setup.
        LeaveToMap(kFadeStep);
        ReturnToMenu = true;
        OpenSaveScreen(c, true);
      } else if (code == mcOrder && party.MemberCount() >= 2) {
        system.PlaySystemSound(sndDecision);
        EnterOrder();
      } else if (code == mcBattleMode) {
        system.PlaySystemSound(sndDecision);
        system.BattleOption = !system.BattleOption;
        DrawCommands();
      } else if ((code == mcSkill || code == mcEquipment || code == mcStatus || code == mcRow) &&
                 party.MemberCount() > 0) {
        system.PlaySystemSound(sndDecision);
        // The cursor moves to the party; the command cursor keeps its index, which the party part
        // reads later to learn which command was chosen.
        CommandWindow.SetCursorActive(false);
        PartyWindow.SetCursor(0);
        PartyWindow.SetCursorActive(true);
      } else {
        system.PlaySystemSound(sndBuzzer);
      }
    } else if (input.IsPressed(liCancel)) {
      system.PlaySystemSound(sndCancel);
      LeaveToMap(kFadeStep);
    }
    return;
  }
  if (!PartyWindow.CursorActive) return;
  if (input.IsPressed(liDecision)) {
    const int32_t code = CommandAt(CommandWindow.CursorIndex);
    ChosenHero = party.MemberId(PartyWindow.CursorIndex);
    TLcfgPlayerItem& hero = Chosen();
    // A hero who cannot act is refused the skill list, and the party cursor stays active for
    // another choice. Equipment, status and row have no such condition.
    if (code == mcSkill && !hero.CanAct()) {
      system.PlaySystemSound(sndBuzzer);
      return;
    }
    system.PlaySystemSound(sndDecision);
    PartyWindow.SetCursorVisible(false);
    PartyWindow.CursorActive = false;
    CommandWindow.SetCursorActive(true);
    if (code == mcSkill) {
      EnterSkillList(false);
    } else if (code == mcEquipment) {
      EnterEquipment();
    } else if (code == mcStatus) {
      EnterStatus();
    } else if (code == mcRow) {
      // Keeps at least one member in row 0. With rows 0 and 0, front is 2 and the chosen hero
      // switches to 1; with rows 0 and 1, front is 1, so choosing either hero gives row 0.
      int front = 0;
      for (int slot = 0; slot < party.MemberCount(); ++slot) front += party.Member(slot)->Row == 0 ? 1 : 0;
      hero.Row = front > 1 ? 1 - (hero.Row != 0 ? 1 : 0) : 0;
      hero.RequestedRow = hero.Row;
      PartyWindow.Refresh();
    }
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    PartyWindow.SetCursorVisible(false);
    PartyWindow.CursorActive = false;
    CommandWindow.SetCursorActive(true);
  }
}

// --- items

void TLcfMenuScene::EnterItemList(bool remembered) {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msItemList;
  TargetWindow.Hide();
  TargetNameWindow.Hide();
  TargetAmountWindow.Hide();
  TeleportWindow.Hide();
  // Opened from the command list it starts at the top; coming back from a target or teleport
  // screen it keeps the saved position.
  if (!remembered) ItemTopRow = ItemCursor = 0;
  ItemWindow.TopRow = ItemTopRow;
  ItemWindow.CursorIndex = ItemCursor;
  ItemWindow.SetupForMenu();
  FadeIn(kFadeStep);
}

void TLcfMenuScene::UpdateItemList() {
  GameContext& c = Context();
  const TMultiInput& input = *c.Input;
  TLcfgSystem& system = *c.System;
  TLcfgPartyInfo& party = *c.Party;
  ItemWindow.Update();
  if (input.IsPressed(liDecision)) {
    const int32_t id = ItemWindow.CurrentItem();
    // An id of 0 means the cursor is on no item. Both refusals leave MenuItem and the list
    // untouched.
    if (id == 0 || !party.CanUseItem(id)) {
      system.PlaySystemSound(sndBuzzer);
      return;
    }
    MenuItem = id;
    system.PlaySystemSound(sndDecision);
    // Saved before any step leaves the list, so that EnterItemList(true) can put the player back
    // on the same item.
    ItemTopRow = ItemWindow.TopRow;
    ItemCursor = ItemWindow.CursorIndex;
    switch (MenuItemStep(c, id)) {
      case TMenuItemStep::Target:
        MenuSkill = MenuItemSkill(c, id);
        EnterTarget(false);
        break;
      case TMenuItemStep::SpecialSkill:
        // SpecialSkillStep takes its skill from MenuSkill and its payer from MenuItem, so both
        // must be set first.
        MenuSkill = MenuItemSkill(c, id);
        SpecialSkillStep();
        break;
      // The switch is set before the event pages are refreshed, so that the pages are chosen with
      // its new value; only then does the menu close.
      case TMenuItemStep::SwitchItem: {
        const TLcfItemItem& item = c.Database->Items.LookupById(id);
        party.SpendItemUse(id);
        system.SetSwitch(item.SwitchId, true);
        c.BattleEnv->Hook().RefreshMapEventPages();
        LeaveToMap(kFadeStep);
        break;
      }
      case TMenuItemStep::Nothing:
        break;
    }
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    ItemWindow.Hide();
    BackToCommands();
  }
}

// Shows the party for choosing who receives the skill or item. The list position is saved before
// the list is hidden, and MenuState is set before RedrawTargetAmount, which reads it to decide
// between cost and carried count.
void TLcfMenuScene::EnterTarget(bool skill) {
  GameContext& c = Context();
  FadeOut(kFadeStep);
  Fill();
  if (skill) {
    SkillTopRow = SkillWindow.TopRow;
    SkillCursor = SkillWindow.CursorIndex;
    SkillWindow.Hide();
  } else {
    ItemTopRow = ItemWindow.TopRow;
    ItemCursor = ItemWindow.CursorIndex;
    ItemWindow.Hide();
  }
  MenuState = skill ? msSkillTarget : msItemTarget;
  TargetWindow.SetupStatus();
  // A skill acting on its user marks the one who uses it: the chosen hero, or for an item the
  // member who will use the item (no hero is chosen on the way to the item list).
  int userSlot = c.Party->SlotOf(ChosenHero);
  if (!skill) {
    const TLcfgPlayerItem* user = SkillItemUser(c, MenuItem);
    userSlot = user ? c.Party->SlotOf(static_cast<int32_t>(user->Id)) : 0;
  }
  // The cursor kind must be set before SetCursor below reads TargetCursor and FixedSlot. A user
  // not in the party has a negative slot, which max turns into slot 0.
  TargetWindow.SetTargetCursor(MenuTargetCursor(c, skill ? 0 : MenuItem, MenuSkill), std::max(userSlot, 0));
  TargetWindow.SetCursor(TargetWindow.TargetCursor == TMenuTargetCursor::UserOnly ? TargetWindow.FixedSlot : 0);
  TargetNameWindow.Setup(0, 0, false, 32, 136);
  const std::string& name =
      skill ? c.Database->Skills.LookupById(MenuSkill).Name : c.Database->Items.LookupById(MenuItem).Name;
  // The name window holds 20 half-width letters inside its frame.
  const TGameTextChars chars(c.Codec ? c.Codec->CodePage() : "CP932");
  TargetNameWindow.DrawText(8, 8, true, kColorNormal, chars.Cut(name, 20));
  TargetAmountWindow.Setup(0, 32, false, 32, 136);
  RedrawTargetAmount();
  TargetWindow.SetCursorActive(true);
  FadeIn(kFadeStep);
}

void TLcfMenuScene::RedrawTargetAmount() {
  GameContext& c = Context();
  TLcfWindow& w = TargetAmountWindow;
  w.Refresh();
  if (MenuState == msSkillTarget) {
    w.DrawText(8, 8, true, kColorSystem, c.Database->Vocabulary.Text(kCostLabel));
    // The cost text is built before DrawText reads x, because the call is given x and may move it;
    // keep the two in this order.
    int x = 110;
    const std::string cost = MenuSkillCostText(Chosen(), c.Database->Skills.LookupById(MenuSkill), x);
    w.DrawText(x, 8, true, kColorNormal, cost);
  } else {
    w.DrawText(8, 8, true, kColorSystem, c.Database->Vocabulary.Text(kCarriedLabel));
    w.DrawText(116, 8, true, kColorNormal, Format("%2d", c.Party->ItemCount(MenuItem)));
  }
}

// The screen stays open after a use, so an item or skill can be used several times in a row until
// cancel returns to the list it came from.
void TLcfMenuScene::UpdateTarget(bool skill) {
  GameContext& c = Context();
  const TMultiInput& input = *c.Input;
  TargetWindow.Update();
  if (input.IsPressed(liDecision)) {
    if (skill)
      UseSkill(TargetWindow.CursorIndex);
    else
      UseItemOnTarget();
    TargetWindow.Refresh();
  } else if (input.IsPressed(liCancel)) {
    c.System->PlaySystemSound(sndCancel);
    if (skill)
      EnterSkillList(true);
    else
      EnterItemList(true);
  }
}

void TLcfMenuScene::UseItemOnTarget() {
  GameContext& c = Context();
  TLcfgPartyInfo& party = *c.Party;
  // Needed because the screen stays open: the last one may have been used up by the previous
  // press.
  if (party.ItemCount(MenuItem) <= 0) {
    c.System->PlaySystemSound(sndBuzzer);
    return;
  }
  // An item that carries a skill goes through UseSkill, which plays the sound, spends the item and
  // redraws the amount, so none of that may be repeated here.
  if (MenuItemSkill(c, MenuItem) != 0) {
    UseSkill(TargetWindow.CursorIndex);
    return;
  }
  if (!ApplyItemToTarget(c, MenuItem, TargetWindow.CursorIndex)) {
    c.System->PlaySystemSound(sndBuzzer);
    return;
  }
  c.System->PlaySystemSound(sndItemUse);
  party.SpendItemUse(MenuItem);
  RedrawTargetAmount();
}

void TLcfMenuScene::UseSkill(int targetSlot) {
  GameContext& c = Context();
  TLcfgPlayerItem* user = MenuItem > 0 ? SkillItemUser(c, MenuItem) : &Chosen();
  // Evaluated left to right: ApplySkillByScope runs only when a user exists and, for a hero's own
  // skill, when it can be used. Items skip that test. If nothing was applied, nothing is paid.
  if (!user || (MenuItem == 0 && !user->CanUseSkill(MenuSkill)) ||
      !ApplySkillByScope(c, *user, MenuSkill, targetSlot)) {
    c.System->PlaySystemSound(sndBuzzer);
    return;
  }
  PlaySkillAnimationSound(MenuSkill);
  PaySkillCost(user);
  RedrawTargetAmount();
}

// Plays just the first usable sound of the skill's animation, in timing order; empty names and
// "(OFF)" are passed over. For "(OFF)", "a", "b" only "a" is heard.
void TLcfMenuScene::PlaySkillAnimationSound(int32_t skillId) {
  GameContext& c = Context();
  const TLcfSkillItem& skill = c.Database->Skills.LookupById(skillId);
  const TLcfAnimationItem* animation = c.Database->Animations.FindById(skill.AnimationId);
  if (!animation) return;
  for (const TLcfAnimationTimingItem& timing : animation->Timings) {
    if (timing.Sound.Name.empty() || timing.Sound.Name == "(OFF)") continue;
    c.System->PlaySound(timing.Sound);
    return;
  }
}

// An item pays with one use and costs its user no SP, so user may be null then. Otherwise the hero
// loses the skill's SP cost, with the chosen hero standing in for a null user.
void TLcfMenuScene::PaySkillCost(TLcfgPlayerItem* user) {
  GameContext& c = Context();
  if (MenuItem > 0) {
    c.Party->SpendItemUse(MenuItem);
  } else {
    TLcfgPlayerItem& hero = user ? *user : Chosen();
    hero.LoseSp(MenuSkillCost(hero, MenuSkill));
  }
}

// --- skills

void TLcfMenuScene::EnterSkillList(bool remembered) {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msSkillList;
  TargetWindow.Hide();
  TargetNameWindow.Hide();
  TargetAmountWindow.Hide();
  TeleportWindow.Hide();
  if (!remembered) SkillTopRow = SkillCursor = 0;
  SkillWindow.TopRow = SkillTopRow;
  SkillWindow.CursorIndex = SkillCursor;
  SkillWindow.SetupForMenu(ChosenHero);
  FadeIn(kFadeStep);
}

void TLcfMenuScene::UpdateSkillList() {
  GameContext& c = Context();
  const TMultiInput& input = *c.Input;
  SkillWindow.Update();
  if (input.IsPressed(liDecision)) {
    const int32_t id = SkillWindow.CurrentSkill();
    if (id == 0 || !Chosen().CanUseSkill(id)) {
      c.System->PlaySystemSound(sndBuzzer);
      return;
    }
    // Marks the skill as the hero's own. An id left from an earlier item would make the later
    // steps spend that item instead of SP.
    MenuItem = 0;
    MenuSkill = id;
    c.System->PlaySystemSound(sndDecision);
    SkillTopRow = SkillWindow.TopRow;
    SkillCursor = SkillWindow.CursorIndex;
    SpecialSkillStep();
  } else if (input.IsPressed(liCancel)) {
    c.System->PlaySystemSound(sndCancel);
    SkillWindow.Hide();
    BackToCommands();
  }
}

// Sends MenuSkill on by its type, for skills from the skill list and from items alike. Escape and
// switch skills take effect and are paid at once; teleport and ordinary skills first need another
// choice and are paid there.
void TLcfMenuScene::SpecialSkillStep() {
  GameContext& c = Context();
  const TLcfSkillItem& skill = c.Database->Skills.LookupById(MenuSkill);
  TLcfgPlayerItem* user = MenuItem > 0 ? SkillItemUser(c, MenuItem) : &Chosen();
  switch (skill.Type) {
    case skillTeleport:
      EnterTeleport();
      break;
    case skillEscape: {
      // Payment comes first and the party is moved only after the menu has left the screen; the
      // field then fades in at the new place. Without a field scene or teleport data the move is
      // skipped, but the cost is still paid.
      PaySkillCost(user);
      LeaveToMap(kQuickFadeStep);
      auto* field = dynamic_cast<TLcfFieldScene*>(c.Scene(scField));
      if (field && c.Teleports) TeleportToTarget(c.Teleports->EscapeTarget(), *field->World().Characters);
      ArriveOnField(kArrivalFadeStep);
      break;
    }
    case skillSwitch:
      PaySkillCost(user);
      c.System->SetSwitch(skill.SwitchId, true);
      c.BattleEnv->Hook().RefreshMapEventPages();
      LeaveToMap(kFadeStep);
      break;
    default:
      // With MenuItem at 0 this opens the skill variant of the target screen, otherwise the item
      // variant.
      EnterTarget(MenuItem == 0);
      break;
  }
}

void TLcfMenuScene::EnterTeleport() {
  FadeOut(kFadeStep);
  Fill();
  // Either list may have led here, so both positions are saved and both windows hidden.
  ItemTopRow = ItemWindow.TopRow;
  ItemCursor = ItemWindow.CursorIndex;
  SkillTopRow = SkillWindow.TopRow;
  SkillCursor = SkillWindow.CursorIndex;
  ItemWindow.Hide();
  SkillWindow.Hide();
  MenuState = msTeleport;
  TeleportWindow.SetupTargets();
  FadeIn(kFadeStep);
}

void TLcfMenuScene::UpdateTeleport() {
  GameContext& c = Context();
  const TMultiInput& input = *c.Input;
  TeleportWindow.Update();
  if (input.IsPressed(liDecision)) {
    const std::vector<const TLcfgTeleportItem*> targets = c.Teleports->Targets();
    const int r = TeleportWindow.CursorIndex;
    if (r < 0 || r >= static_cast<int>(targets.size())) {
      c.System->PlaySystemSound(sndBuzzer);
      return;
    }
    // A copy rather than a pointer, so the destination stays usable while the payment and the
    // scene change below run.
    const TLcfgTeleportItem target = *targets[static_cast<size_t>(r)];
    c.System->PlaySound(c.Database->Skills.LookupById(MenuSkill).Sound);
    // Paid on confirming a destination, so cancelling this screen costs nothing.
    PaySkillCost(MenuItem > 0 ? SkillItemUser(c, MenuItem) : &Chosen());
    LeaveToMap(kQuickFadeStep);
    if (auto* field = dynamic_cast<TLcfFieldScene*>(c.Scene(scField)))
      TeleportToTarget(target, *field->World().Characters);
    ArriveOnField(kArrivalFadeStep);
  } else if (input.IsPressed(liCancel)) {
    c.System->PlaySystemSound(sndCancel);
    TeleportWindow.Hide();
    // Returns to the list that opened this screen; MenuItem is still 0 if a hero's skill did.
    if (MenuItem > 0)
      EnterItemList(true);
    else
      EnterSkillList(true);
  }
}

// --- the hero screens

void TLcfMenuScene::EnterEquipment() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msEquipment;
  EquipWindow.SetupFor(ChosenHero);
  FadeIn(kFadeStep);
}

void TLcfMenuScene::UpdateEquipment() {
  EquipWindow.Update();
  // The equipment window handles its own keys; its becoming invisible is the sign that the player
  // is done.
  if (!EquipWindow.IsVisible()) BackToCommands();
}

void TLcfMenuScene::EnterStatus() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msStatus;
  StatusWindow.SetupFor(ChosenHero);
  // Widened from 88 to 124 for the status screen; the bottom edge stays at 208 + 32 = 240, the
  // foot of the screen.
  GoldWindow.SetupAndRefresh(0, 208, false, 32, 124);
  FadeIn(kFadeStep);
}

void TLcfMenuScene::UpdateStatus() {
  StatusWindow.Update();
  if (Context().Input->IsPressed(liCancel)) {
    Context().System->PlaySystemSound(sndCancel);
    StatusWindow.Hide();
    // Must restore the width here, since BackToCommands only refreshes the gold window's contents.
    GoldWindow.SetupAndRefresh(0, 208, false, 32, 88);
    BackToCommands();
  }
}

void TLcfMenuScene::EnterEndGame() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msEndGame;
  EndWindow.SetupQuestion();
  FadeIn(kFadeStep);
}

// Row 0 confirms ending the game; another row or cancel just closes the question.
void TLcfMenuScene::UpdateEndGame() {
  GameContext& c = Context();
  const TMultiInput& input = *c.Input;
  EndWindow.Update();
  if (input.IsPressed(liDecision)) {
    c.System->PlaySystemSound(sndDecision);
    if (EndWindow.CursorIndex == 0) {
      c.System->FadeOutMusic(kEndGameFadeMs);
      LeaveToMap(kQuickFadeStep);
      c.Display->Reset();
    }
    EndWindow.Hide();
    BackToCommands();
  } else if (input.IsPressed(liCancel)) {
    c.System->PlaySystemSound(sndCancel);
    EndWindow.Hide();
    BackToCommands();
  }
}

void TLcfMenuScene::EnterOrder() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msOrder;
  SortWindow.SetupSort();
  FadeIn(kFadeStep);
}

void TLcfMenuScene::UpdateOrder() {
  SortWindow.Update();
  // The sort window runs the whole reordering and raises SortDone at its end. BackToCommands then
  // sets the party window up again for the new order.
  if (SortWindow.SortDone) {
    PartyWindow.Hide();
    SortWindow.Hide();
    BackToCommands();
  }
}

// --- drawing

void TLcfMenuScene::Draw() {
  // Before Setup, and after leaving, the windows hold nothing to show, so the screen is left to
  // others.
  if (!IsSetUp) return;
  GameContext& c = Context();
  TVireonBoard& board = c.Display->ScreenBoard;
  board.FillRect({0, 0, 320, 240}, c.System->SystemGraphic().BackgroundColor());
  switch (MenuState) {
    case msItemList: ItemWindow.Draw(board); break;
    case msItemTarget:
    case msSkillTarget:
      TargetWindow.Draw(board);
      TargetNameWindow.Draw(board);
      TargetAmountWindow.Draw(board);
      break;
    case msSkillList: SkillWindow.Draw(board); break;
    case msTeleport: TeleportWindow.Draw(board); break;
    case msEquipment: EquipWindow.Draw(board); break;
    case msEndGame: EndWindow.Draw(board); break;
    case msStatus:
      StatusWindow.Draw(board);
      GoldWindow.Draw(board);
      break;
    case msOrder: SortWindow.Draw(board); break;
    // The command list is the default view; the status screen above also draws the gold window, at
    // its wider size.
    default:
      CommandWindow.Draw(board);
      GoldWindow.Draw(board);
      PartyWindow.Draw(board);
      break;
  }
}

}  // namespace veskan
