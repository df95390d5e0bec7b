#pragma once
// The main menu opened from the map: the commands the database lists, the gold and the party,
// and the item, skill, equipment, status, row, order, save and end-game screens that replace
// one another with fades. Items and skills used here act on the party at once.
#include <cstdint>

#include "game/Scene.h"
#include "ui/EndGameWindow.h"
#include "ui/EquipItemWindow.h"
#include "ui/EquipPreviewWindow.h"
#include "ui/EquipSlotsWindow.h"
#include "ui/HeroStatusWindow.h"
#include "ui/MenuStatusWindow.h"
#include "ui/OrderWindow.h"
#include "ui/TeleportWindow.h"
#include "window/GoldWindow.h"
#include "window/ItemWindow.h"
#include "window/ListName.h"
#include "window/SkillWindow.h"
#include "window/Window.h"

namespace veskan {

// The menu's command codes as the database lists them.
enum MenuCommand : int32_t {
  mcItem = 1, mcSkill = 2, mcEquipment = 3, mcSave = 4, mcStatus = 5, mcRow = 6, mcOrder = 7, mcBattleMode = 8
};

enum MenuState : int32_t {
  msCommands = 0, msItemList, msItemTarget, msSkillList, msSkillTarget, msTeleport, msEquipment, msEndGame,
  msStatus, msOrder
};

class MenuScene : public Scene {
 public:
  explicit MenuScene(GameContext& context);
  void Reset() override;
  void Update() override;
  void Draw() override;

  // The command rows' codes: the database's list, then the end-game row (code 0 here).
  int CommandCount() const;
  int32_t CommandAt(int row) const;
  bool CommandEnabled(int32_t code) const;

  Window CommandWindow;
  veskan::GoldWindow GoldWindow;
  MenuStatusWindowLayout1 PartyWindow;
  MenuStatusWindowLayout2 TargetWindow;
  Window TargetNameWindow;
  Window TargetAmountWindow;
  veskan::ItemWindow ItemWindow;
  veskan::SkillWindow SkillWindow;
  veskan::TeleportWindow TeleportWindow;
  EquipItemWindow EquipWindow;
  EndGameWindow EndWindow;
  HeroStatusWindow StatusWindow;
  OrderWindow SortWindow;

  bool IsSetUp = false;
  int32_t MenuState = msCommands;
  int32_t ItemTopRow = 0, ItemCursor = 0, SkillTopRow = 0, SkillCursor = 0;
  int32_t MenuItem = 0;
  int32_t MenuSkill = 0;
  // The hero chosen in the party window.
  int32_t ChosenHero = 0;
  // Set when the save screen was opened from here; the next setup then starts at the top row.
  bool ReturnToMenu = false;

 private:
  void Setup();
  void Fill();
  void LeaveToMap(double step);
  void BackToCommands();
  void DrawCommands();
  Hero& Chosen() const;

  void UpdateCommands();
  void UpdateItemList();
  void UpdateTarget(bool skill);
  void UpdateSkillList();
  void UpdateTeleport();
  void UpdateEquipment();
  void UpdateEndGame();
  void UpdateStatus();
  void UpdateOrder();

  void EnterItemList(bool remembered);
  void EnterSkillList(bool remembered);
  void EnterTarget(bool skill);
  void EnterTeleport();
  void EnterEquipment();
  void EnterEndGame();
  void EnterStatus();
  void EnterOrder();
  void SpecialSkillStep();
  void RedrawTargetAmount();

  void UseItemOnTarget();
  void UseSkill(int targetSlot);
  void PaySkillCost(Hero* user);
  // After a teleport or an escape the field takes over with its own fade.
  void ArriveOnField(double fadeStep);
  void PlaySkillAnimationSound(int32_t skillId);
};

}  // namespace veskan
