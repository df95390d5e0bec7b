/*
 * Drives the main menu: each frame Update passes control to the handler for MenuState, after
 * running Setup if the scene was reset, and Draw shows the windows belonging to that state. Moving
 * between screens follows one order of fade out, fill, new state, window setup and fade in. A
 * selection travels in shared fields: MenuItem and MenuSkill say what is used and ChosenHero who
 * was picked, with MenuItem at 0 for a hero's own skill. Skills and items are paid for once they
 * succeed or can no longer be cancelled, and LeaveToMap closes the menu by resetting it.
 */
#include "ui/MenuScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/AsciiText.h"
#include "base/Log.h"
#include "base/TextCodec.h"
#include "data/AnimationRecord.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/BattleEnv.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SceneRequests.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "map/TeleportTargets.h"
#include "ui/MenuUse.h"
#include "window/GameTextChars.h"

namespace veskan {
namespace {

enum : int { sndCursor = 0, sndDecision = 1, sndCancel = 2, sndBuzzer = 3, sndItemUse = 11 };
constexpr int kColorNormal = 0, kColorSystem = 1, kColorDisabled = 3;
// Text numbers looked up in the vocabulary. kEndGameRow is one as well, despite its name; the
// row's index is CommandCount().
constexpr int kCarriedLabel = 92, kCostLabel = 131, kEndGameRow = 112;
constexpr int kBattleModeOn = 121, kBattleModeOff = 122;
// Steps given to the fades: the first for changes between menu screens, the quick one for leaving
// by travel or ending the game, the last for the field's fade in on arrival.
constexpr double kFadeStep = 20, kQuickFadeStep = 4, kArrivalFadeStep = 2;
constexpr int32_t kEndGameFadeMs = 400;
// Skill types with their own branch in SpecialSkillStep; the remaining types ask for a target.
enum : uint8_t { skillTeleport = 1, skillEscape = 2, skillSwitch = 3 };

// Gives the vocabulary text number for a command, or 0 for a code it does not know, which makes
// DrawCommands leave the row blank. Battle mode has two texts, picked by the present setting.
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

}  // namespace

MenuScene::MenuScene(GameContext& context)
    : Scene(context),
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
  // Lets these two windows run the scene's fades. The lambdas hold a plain pointer to this scene,
  // so it must not be moved or destroyed while they may still be called.
  EquipWindow.FadeOut = StatusWindow.FadeOut = [this] { FadeOut(kFadeStep); };
  EquipWindow.FadeIn = StatusWindow.FadeIn = [this] { FadeIn(kFadeStep); };
}

int MenuScene::CommandCount() const { return static_cast<int>(Context().Database->System.MenuCommandsSize()); }

// Past the last command the answer is 0, the value no command branch accepts. There is no lower
// bound check, so row must not be negative.
int32_t MenuScene::CommandAt(int row) const {
  return row < CommandCount() ? Context().Database->System.MenuCommandAt(row) : 0;
}

// Used for greying out text, not for refusing a command: UpdateCommands repeats these conditions,
// and the two must agree or a command would look usable and buzz.
bool MenuScene::CommandEnabled(int32_t code) const {
  const int members = Context().Party->MemberCount();
  switch (code) {
    case mcItem: case mcSkill: case mcEquipment: case mcStatus: case mcRow: return members > 0;
    case mcSave: return Context().System->SaveAllowed;
    case mcOrder: return members >= 2;
    default: return true;
  }
}

// Valid once a party member has been confirmed for a command. Item use does not pass that point,
// which is why item branches get their user from SkillItemUser.
Hero& MenuScene::Chosen() const { return Context().Heroes->LookupById(ChosenHero); }

// Ends the visit's state: with IsSetUp false, Draw does nothing and the next Update builds the
// menu again. List positions and ReturnToMenu are not cleared here.
void MenuScene::Reset() {
  Scene::Reset();
  IsSetUp = false;
  // The range-for needs one element type for the braced list, hence the casts to the base window.
  // Each window owned by the scene has to be listed to be hidden.
  for (Window* w : {&CommandWindow, static_cast<Window*>(&GoldWindow), static_cast<Window*>(&PartyWindow),
                        static_cast<Window*>(&TargetWindow), &TargetNameWindow, &TargetAmountWindow,
                        static_cast<Window*>(&ItemWindow), static_cast<Window*>(&SkillWindow),
                        static_cast<Window*>(&TeleportWindow), static_cast<Window*>(&EquipWindow),
                        static_cast<Window*>(&EndWindow), static_cast<Window*>(&StatusWindow),
                        static_cast<Window*>(&SortWindow)})
    w->Hide();
}

void MenuScene::Setup() {
  GameContext& c = Context();
  Reset();
  c.Display->ScreenBoard.Clear();
  c.Display->Present();
  MenuState = msCommands;
  // Comes after Reset because Reset clears it; set earlier, it would be lost and Setup would run
  // on every frame.
  IsSetUp = true;
  const int count = CommandCount();
  // Room for count commands plus the end-game row at 16 pixels each, and 16 more for the frame:
  // with five commands, 6 * 16 + 16 = 112, the same as 16 * 5 + 32.
  CommandWindow.Setup(0, 0, false, 16 * count + 32, 88);
  CommandWindow.ItemCount = count + 1;
  DrawCommands();
  GoldWindow.SetupAndRefresh(0, 208, false, 32, 88);
  PartyWindow.SetupStatus();
  CommandWindow.SetCursorActive(true);
  // After a visit to the save screen the menu opens on its first command. Clearing the flag keeps
  // later openings unaffected.
  if (ReturnToMenu) {
    CommandWindow.SetCursor(0);
    ReturnToMenu = false;
  }
  FadeIn(kFadeStep);
}

void MenuScene::DrawCommands() {
  const GameContext& c = Context();
  const Vocabulary& words = c.Database->Vocabulary;
  CommandWindow.Refresh();
  const int count = CommandCount();
  for (int row = 0; row < count; ++row) {
    const int32_t code = CommandAt(row);
    const int text = CommandText(code, c.System->BattleOption);
    // The row keeps its place although nothing is drawn, because the cursor index is used directly
    // as the command index.
    if (text == 0) continue;
    CommandWindow.DrawText(8, 16 * row + 8, true, CommandEnabled(code) ? kColorNormal : kColorDisabled,
                           words.Text(text));
  }
  // Drawn one line below the last command, where the cursor index equals CommandCount();
  // UpdateCommands relies on that position.
  CommandWindow.DrawText(8, 16 * count + 8, true, kColorNormal, words.Text(kEndGameRow));
  CommandWindow.DrawCursorItem(CommandWindow.CursorIndex, true);
}

// Replaces the previous screen by plain background and presents it at once, between the fade out
// and the setup of the next windows.
void MenuScene::Fill() {
  Display& display = *Context().Display;
  display.ScreenBoard.FillRect({0, 0, 320, 240}, Context().System->SystemGraphic().BackgroundColor());
  display.Present();
}

// The order matters: the fade needs the menu still in place, and Reset must come before another
// visit. CurrentScene becomes the field here, so a caller heading elsewhere sets it afterwards.
void MenuScene::LeaveToMap(double step) {
  GameContext& c = Context();
  FadeOut(step);
  c.Display->ScreenBoard.Clear();
  c.Display->Present();
  Reset();
  c.System->CurrentScene = scField;
}

// Starts the field's fade in once the party has been moved. The cast gives null for a missing or
// different scene, and the call then has no effect.
void MenuScene::ArriveOnField(double fadeStep) {
  if (auto* field = dynamic_cast<FieldScene*>(Context().Scene(scField))) {
    field->FadeIn(fadeStep);
    field->Started = true;
  }
}

// Common way back from the sub-screens. It hides the target windows itself but relies on callers
// to have closed the window they own, and it rebuilds the party window so that changed heroes or
// order show.
void MenuScene::BackToCommands() {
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

void MenuScene::Update() {
  // Set up lazily on the first update of a visit, after which the same frame already handles input
  // for the command list.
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

// Handles the command cursor and then, for commands aimed at one hero, the party cursor. The
// return at the end of the first part keeps a single press from acting on both.
void MenuScene::UpdateCommands() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  SystemState& system = *c.System;
  Party& party = *c.Party;
  CommandWindow.Update();
  PartyWindow.Update();
  GoldWindow.Update();
  if (CommandWindow.CursorActive) {
    if (input.IsPressed(liDecision)) {
      const int row = CommandWindow.CursorIndex;
      // The end-game row lies one past the database's commands, so it has to be caught before
      // CommandAt turns it into 0.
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
        auto* save = dynamic_cast<SaveScreenStarter*>(c.Scene(scSaveLoad));
        // Null both when there is no save scene and when the scene cannot start a save screen.
        // Testing before LeaveToMap keeps the menu open after the refusal.
        if (!save) {
          Log::WarnOnce("menu:save", "the save screen is not available; the save command is refused");
          system.PlaySystemSound(sndBuzzer);
          return;
        }
        system.PlaySystemSound(sndDecision);
        LeaveToMap(kFadeStep);
        ReturnToMenu = true;
        save->Open({.SaveMode = true, .ReturnToMenu = true});
        // Has to come after LeaveToMap, which has just pointed CurrentScene at the field.
        system.CurrentScene = scSaveLoad;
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
        // Only the activity passes to the party cursor. The command index stays, and the code for
        // the pending command is read from it when a member is confirmed.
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
    Hero& hero = Chosen();
    // Only the skill command refuses a hero who cannot act; the party cursor stays on so another
    // member can be picked.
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
      // Counts members in row 0 so that the last one cannot leave it. With rows 0, 0, 1 the count
      // is 2: choosing the first gives 1, choosing the third gives 0. With rows 0, 1, 1 the count
      // is 1 and the chosen hero always gets 0.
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

void MenuScene::EnterItemList(bool remembered) {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msItemList;
  TargetWindow.Hide();
  TargetNameWindow.Hide();
  TargetAmountWindow.Hide();
  TeleportWindow.Hide();
  // A fresh opening starts at the top, while a return from the target or teleport screen goes back
  // to the saved row.
  if (!remembered) ItemTopRow = ItemCursor = 0;
  ItemWindow.TopRow = ItemTopRow;
  ItemWindow.CursorIndex = ItemCursor;
  ItemWindow.SetupForMenu();
  FadeIn(kFadeStep);
}

void MenuScene::UpdateItemList() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  SystemState& system = *c.System;
  Party& party = *c.Party;
  ItemWindow.Update();
  if (input.IsPressed(liDecision)) {
    const int32_t id = ItemWindow.CurrentItem();
    // 0 stands for no item under the cursor. The buzzer path returns before MenuItem changes.
    if (id == 0 || !party.CanUseItem(id)) {
      system.PlaySystemSound(sndBuzzer);
      return;
    }
    MenuItem = id;
    system.PlaySystemSound(sndDecision);
    // Remembered now because several of the steps below hide the list, and a cancel there reopens
    // it at this position.
    ItemTopRow = ItemWindow.TopRow;
    ItemCursor = ItemWindow.CursorIndex;
    switch (MenuItemStep(c, id)) {
      case MenuItemKind::Target:
        MenuSkill = MenuItemSkill(c, id);
        EnterTarget(false);
        break;
      case MenuItemKind::SpecialSkill:
        // Has to be filled before the call, since SpecialSkillStep reads the skill's type from
        // MenuSkill.
        MenuSkill = MenuItemSkill(c, id);
        SpecialSkillStep();
        break;
      // Spends the use, sets the switch and then refreshes the event pages, which depend on the
      // new value, before going back to the map.
      case MenuItemKind::SwitchItem: {
        const ItemRecord& item = c.Database->Items.LookupById(id);
        party.SpendItemUse(id);
        system.SetSwitch(item.SwitchId, true);
        c.BattleEnv->Hook().RefreshMapEventPages();
        LeaveToMap(kFadeStep);
        break;
      }
      case MenuItemKind::Nothing:
        break;
    }
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    ItemWindow.Hide();
    BackToCommands();
  }
}

// Opens the party view for picking a receiver. The state is changed before the amount window is
// drawn, because RedrawTargetAmount chooses between SP cost and item count by MenuState.
void MenuScene::EnterTarget(bool skill) {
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
    const Hero* user = SkillItemUser(c, MenuItem);
    userSlot = user ? c.Party->SlotOf(static_cast<int32_t>(user->Id)) : 0;
  }
  // Sets TargetCursor and FixedSlot, which the next line reads to place the cursor on the user or
  // on slot 0. A negative slot, for a user outside the party, becomes 0.
  TargetWindow.SetTargetCursor(MenuTargetCursor(c, skill ? 0 : MenuItem, MenuSkill), std::max(userSlot, 0));
  TargetWindow.SetCursor(TargetWindow.TargetCursor == MenuTargetKind::UserOnly ? TargetWindow.FixedSlot : 0);
  TargetNameWindow.Setup(0, 0, false, 32, 136);
  const std::string& name =
      skill ? c.Database->Skills.LookupById(MenuSkill).Name : c.Database->Items.LookupById(MenuItem).Name;
  // The name window holds 20 half-width letters inside its frame.
  const GameTextChars chars(c.Codec ? c.Codec->CodePage() : "CP932");
  TargetNameWindow.DrawText(8, 8, true, kColorNormal, chars.Cut(name, 20));
  TargetAmountWindow.Setup(0, 32, false, 32, 136);
  RedrawTargetAmount();
  TargetWindow.SetCursorActive(true);
  FadeIn(kFadeStep);
}

void MenuScene::RedrawTargetAmount() {
  GameContext& c = Context();
  Window& w = TargetAmountWindow;
  w.Refresh();
  if (MenuState == msSkillTarget) {
    w.DrawText(8, 8, true, kColorSystem, c.Database->Vocabulary.Text(kCostLabel));
    // A starting position that is handed to the cost call and read again by DrawText, so the cost
    // must be worked out first.
    int x = 110;
    const std::string cost = MenuSkillCostText(Chosen(), c.Database->Skills.LookupById(MenuSkill), x);
    w.DrawText(x, 8, true, kColorNormal, cost);
  } else {
    w.DrawText(8, 8, true, kColorSystem, c.Database->Vocabulary.Text(kCarriedLabel));
    w.DrawText(116, 8, true, kColorNormal, FormatNumber("%2d", c.Party->ItemCount(MenuItem)));
  }
}

// Confirming does not close the screen, so the same item or skill can be applied again; the
// refresh shows the heroes' new values. Cancel reopens the matching list at its old position.
void MenuScene::UpdateTarget(bool skill) {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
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

void MenuScene::UseItemOnTarget() {
  GameContext& c = Context();
  Party& party = *c.Party;
  // The count can reach 0 while this screen is open, after the last use, so it is checked at each
  // press.
  if (party.ItemCount(MenuItem) <= 0) {
    c.System->PlaySystemSound(sndBuzzer);
    return;
  }
  // A skill item is handed over entirely: UseSkill applies it, plays its sound and spends the
  // item. Going on here would spend a second use.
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

void MenuScene::UseSkill(int targetSlot) {
  GameContext& c = Context();
  Hero* user = MenuItem > 0 ? SkillItemUser(c, MenuItem) : &Chosen();
  // The order of the tests protects the payment: no user or an unusable skill stops before
  // anything is applied, and a skill that had no effect stops before anything is paid. CanUseSkill
  // is asked only for a hero's own skill.
  if (!user || (MenuItem == 0 && !user->CanUseSkill(MenuSkill)) ||
      !ApplySkillByScope(c, *user, MenuSkill, targetSlot)) {
    c.System->PlaySystemSound(sndBuzzer);
    return;
  }
  PlaySkillAnimationSound(MenuSkill);
  PaySkillCost(user);
  RedrawTargetAmount();
}

// Finds the first timing with a real sound and plays that one only; a missing animation, or one
// with just empty or "(OFF)" names, stays silent.
void MenuScene::PlaySkillAnimationSound(int32_t skillId) {
  GameContext& c = Context();
  const SkillRecord& skill = c.Database->Skills.LookupById(skillId);
  const AnimationRecord* animation = c.Database->Animations.FindById(skill.AnimationId);
  if (!animation) return;
  for (const AnimationTimingRecord& timing : animation->Timings) {
    if (timing.Sound.Name.empty() || timing.Sound.Name == "(OFF)") continue;
    c.System->PlaySound(timing.Sound);
    return;
  }
}

// Takes one item use or the hero's SP, never both. user is read only on the SP path, where null
// falls back to the chosen hero.
void MenuScene::PaySkillCost(Hero* user) {
  GameContext& c = Context();
  if (MenuItem > 0) {
    c.Party->SpendItemUse(MenuItem);
  } else {
    Hero& hero = user ? *user : Chosen();
    hero.LoseSp(MenuSkillCost(hero, MenuSkill));
  }
}

// --- skills

void MenuScene::EnterSkillList(bool remembered) {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msSkillList;
  TargetWindow.Hide();
  TargetNameWindow.Hide();
  TargetAmountWindow.Hide();
  TeleportWindow.Hide();
  // Starts at the top from the command list and at the saved place when coming back; the hero
  // whose skills are listed is ChosenHero in both cases.
  if (!remembered) SkillTopRow = SkillCursor = 0;
  SkillWindow.TopRow = SkillTopRow;
  SkillWindow.CursorIndex = SkillCursor;
  SkillWindow.SetupForMenu(ChosenHero);
  FadeIn(kFadeStep);
}

void MenuScene::UpdateSkillList() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  SkillWindow.Update();
  if (input.IsPressed(liDecision)) {
    const int32_t id = SkillWindow.CurrentSkill();
    if (id == 0 || !Chosen().CanUseSkill(id)) {
      c.System->PlaySystemSound(sndBuzzer);
      return;
    }
    // Zero tells the later steps that no item is involved, so the hero's SP is charged and cancel
    // leads back to the skill list.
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

// Common next step for skills from either list. Escape and switch skills need no further choice
// and end the menu; a teleport asks for a destination and other types ask for a target, with
// payment put off until then.
void MenuScene::SpecialSkillStep() {
  GameContext& c = Context();
  const SkillRecord& skill = c.Database->Skills.LookupById(MenuSkill);
  Hero* user = MenuItem > 0 ? SkillItemUser(c, MenuItem) : &Chosen();
  switch (skill.Type) {
    case skillTeleport:
      EnterTeleport();
      break;
    case skillEscape: {
      // Charged before leaving; the move happens on the blanked screen, and ArriveOnField then
      // reveals the new place. If the move is impossible for lack of a field or teleport data, the
      // party stays and the cost is still taken.
      PaySkillCost(user);
      LeaveToMap(kQuickFadeStep);
      auto* field = dynamic_cast<FieldScene*>(c.Scene(scField));
      if (field && c.Teleports) TeleportToTarget(c.Teleports->EscapeTarget(), *field->World().Characters);
      ArriveOnField(kArrivalFadeStep);
      break;
    }
    case skillSwitch:
      PaySkillCost(user);
      // Set ahead of the page refresh so that event pages that depend on it are chosen correctly.
      c.System->SetSwitch(skill.SwitchId, true);
      c.BattleEnv->Hook().RefreshMapEventPages();
      LeaveToMap(kFadeStep);
      break;
    default:
      // MenuItem at 0 means a hero's own skill, which selects the cost display instead of the
      // carried count.
      EnterTarget(MenuItem == 0);
      break;
  }
}

void MenuScene::EnterTeleport() {
  FadeOut(kFadeStep);
  Fill();
  // Both positions are kept because this screen can be reached from the item list or the skill
  // list.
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

void MenuScene::UpdateTeleport() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  TeleportWindow.Update();
  if (input.IsPressed(liDecision)) {
    const std::vector<const TeleportTarget*> targets = c.Teleports->Targets();
    const int r = TeleportWindow.CursorIndex;
    // Also covers an empty destination list, where no cursor position is valid; nothing is paid.
    if (r < 0 || r >= static_cast<int>(targets.size())) {
      c.System->PlaySystemSound(sndBuzzer);
      return;
    }
    // Copied by value, since the list holds pointers and the target is needed after the menu has
    // been left.
    const TeleportTarget target = *targets[static_cast<size_t>(r)];
    c.System->PlaySound(c.Database->Skills.LookupById(MenuSkill).Sound);
    PaySkillCost(MenuItem > 0 ? SkillItemUser(c, MenuItem) : &Chosen());
    LeaveToMap(kQuickFadeStep);
    if (auto* field = dynamic_cast<FieldScene*>(c.Scene(scField)))
      TeleportToTarget(target, *field->World().Characters);
    ArriveOnField(kArrivalFadeStep);
  } else if (input.IsPressed(liCancel)) {
    c.System->PlaySystemSound(sndCancel);
    TeleportWindow.Hide();
    // The source of the skill decides which list reopens, at its remembered position.
    if (MenuItem > 0)
      EnterItemList(true);
    else
      EnterSkillList(true);
  }
}

// --- the hero screens

void MenuScene::EnterEquipment() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msEquipment;
  EquipWindow.SetupFor(ChosenHero);
  FadeIn(kFadeStep);
}

void MenuScene::UpdateEquipment() {
  EquipWindow.Update();
  // The window reads its own input and hides itself when finished, so visibility is the only
  // signal needed.
  if (!EquipWindow.IsVisible()) BackToCommands();
}

void MenuScene::EnterStatus() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msStatus;
  StatusWindow.SetupFor(ChosenHero);
  // The same gold window serves two screens: 124 wide here, 88 wide beside the command list.
  GoldWindow.SetupAndRefresh(0, 208, false, 32, 124);
  FadeIn(kFadeStep);
}

void MenuScene::UpdateStatus() {
  StatusWindow.Update();
  if (Context().Input->IsPressed(liCancel)) {
    Context().System->PlaySystemSound(sndCancel);
    StatusWindow.Hide();
    // Puts back the command screen's width before returning, because BackToCommands refreshes the
    // window without resizing it.
    GoldWindow.SetupAndRefresh(0, 208, false, 32, 88);
    BackToCommands();
  }
}

void MenuScene::EnterEndGame() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msEndGame;
  EndWindow.SetupQuestion();
  FadeIn(kFadeStep);
}

void MenuScene::UpdateEndGame() {
  GameContext& c = Context();
  const MultiInput& input = *c.Input;
  EndWindow.Update();
  if (input.IsPressed(liDecision)) {
    // With MenuQuitRefused set, confirming row 0 only buzzes and the question stays open. Other
    // rows and cancel still lead back to the commands.
    if (EndWindow.CursorIndex == 0 && c.Flags.MenuQuitRefused) {
      c.System->PlaySystemSound(sndBuzzer);
      return;
    }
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

void MenuScene::EnterOrder() {
  FadeOut(kFadeStep);
  Fill();
  MenuState = msOrder;
  SortWindow.SetupSort();
  FadeIn(kFadeStep);
}

void MenuScene::UpdateOrder() {
  SortWindow.Update();
  // Raised by the sort window when the reordering is over. The party window hidden here is set up
  // again by BackToCommands.
  if (SortWindow.SortDone) {
    PartyWindow.Hide();
    SortWindow.Hide();
    BackToCommands();
  }
}

// --- drawing

void MenuScene::Draw() {
  // A reset menu has no windows to show; returning also leaves the board free of the menu's
  // background.
  if (!IsSetUp) return;
  GameContext& c = Context();
  ScreenBoard& board = c.Display->ScreenBoard;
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
    // Covers msCommands, the only state that shows the commands, gold and party together.
    default:
      CommandWindow.Draw(board);
      GoldWindow.Draw(board);
      PartyWindow.Draw(board);
      break;
  }
}

}  // namespace veskan
