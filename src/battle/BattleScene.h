#pragma once
// The battle scene: the side-view battle with time gauges on screen. It drives the battle's
// rules with the player's commands through its windows and draws the backdrop, the battlers and
// the windows.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleCore.h"
#include "battle/BattleListWindow.h"
#include "battle/BattleSheets.h"
#include "battle/BattleStatusWindow.h"
#include "battle/BattleWindows.h"
#include "game/Scene.h"
#include "graphics/AnimationGraphic.h"
#include "graphics/Panorama.h"
#include "window/GoldWindow.h"
#include "window/Window.h"

namespace veskan {

class Hero;
class SystemGraphic;
class BattleInterpreter;
class ScriptMessagePort;

class BattleScene : public Scene, public BattleView, public BattleStarter {
 public:
  explicit BattleScene(GameContext& context);
  ~BattleScene() override;

  void Reset() override;
  void Update() override;
  void Draw() override;

  // The next battle; the scene starts it on its first update after becoming current.
  void Request(const BattleRequest& request) override;
  const BattleCore* Battle() const { return core_ && core_->Started() && core_->EndPhase != BattleCore::epEnded ? core_.get() : nullptr; }
  // The running battle as the event commands change it; null outside a battle.
  BattleCore* RunningBattle() {
    return core_ && core_->Started() && core_->EndPhase != BattleCore::epEnded ? core_.get() : nullptr;
  }
  // An event's new backdrop, shown at once.
  void ChangeBackdrop(const std::string& name);
  // One line per executed action of the running battle.
  std::vector<std::string> Trace;

  // BattleView
  void Wait(int minimum, int maximum) override;
  void ShowLine(const std::string& raw) override;
  void ShowMessages(const std::vector<std::string>& raws) override;
  void PlayAnimation(int32_t animationId, const std::vector<Battler*>& targets) override;
  void PlaySystemSound(int sound) override;
  void PlaySystemMusic(int slot) override;
  void PlaySound(const SoundRecord& sound) override;
  void FlashScreen(int r, int g, int b, int strength, int frames) override;
  void ClearMessageLine() override { ShowLine(""); }
  void LoadMonster(Monster& monster) override;
  void ShowBattle() override;
  void HideBattle() override;
  bool Busy() const override { return waiting_ || EventsRunning(); }

  // --- Battle events and battle animations (BattleSceneEvents.cpp, BattleSceneAnimation.cpp)
  BattleInterpreter* Scripter() const { return scripter_.get(); }
  // A started battle event page holds the interpreter.
  bool EventsRunning() const;
  bool EventsWaiting() const override;
  // Starts a battle animation on battlers (none: the screen) without waiting for it.
  void StartAnimation(int32_t animationId, const std::vector<Battler*>& targets);
  bool AnimationPlaying() const;
  // Runs every battle event page that matches a check (1 before an action, 2 after one, 3 the
  // start) of `actor` (null at the start), each to its end, and returns when none is left.
  void CheckEvents(Battler* actor, int kind);

 private:
  enum Choice { chNone, chCommand, chMonster, chSkill, chItem, chAlly };

  // False when there is no battle to fight.
  bool Setup();
  void AfterBattle();
  // One nested frame: input, the battle's common update, the windows, drawing.
  void RunFrame();
  void UpdateWindows();
  void UpdatePartyCommand();
  void UpdateHeroPicking();
  void UpdateHeroCommand();
  void UpdateMonsterTarget();
  void ShowMonsterConditions(int slot);
  void OpenHeroCommand(int slot);
  // The hero's commands in the command window; inactive as a preview.
  void ShowHeroCommands(int slot, bool active);
  // Layouts 1 and 2 (BattleLayouts.cpp): the windows slide aside for the fight and back for
  // the party command; heroes are picked in the status window.
  void SlideWindows(bool away);
  void UpdateStatusPicking();
  void SelectStatusHero(int slot);
  void DrawStatusSelection(ScreenBoard& board);
  // The sub-windows of the hero command (BattleCommandChoice.cpp).
  void OpenMonsterTarget(Choice returnTo);
  void OpenSkillList(int32_t commandId);
  void OpenItemList();
  void UpdateEntryChoice();
  void UpdateAllyTarget();
  void ChooseRowChange();
  // The chosen skill or item asks for its target; the action is queued once it has one.
  void AskTarget(TargetStep step, Choice returnTo);
  void BackTo(Choice choice);
  void FinishChoice();
  // The backdrop or the terrain's frame layers (BattleBackground.cpp).
  bool LoadTerrainFrames();
  void UpdateBackground();
  void DrawBackground(ScreenBoard& board);
  // The screen's tone and flash on a sheet, and its shake.
  void ScreenColour(Sheet& sheet) const;
  int ShakeX() const;
  int ShakeY() const;
  // Drawing (BattleDrawing.cpp).
  void DrawHero(ScreenBoard& board, int slot);
  void DrawPopups(ScreenBoard& board);
  void OutlinePopup();
  void DrawTargetCursor(ScreenBoard& board);
  void DrawTimers(ScreenBoard& board);
  void LoadBackdrop();
  void LoadHeroPoses();
  void DrawBattlers(ScreenBoard& board);
  int Layout() const;

  // A battle animation on one side: its graphic, its counter and its targets.
  struct AnimationPlayer {
    AnimationGraphic Graphic;
    AnimationClock Clock;
    std::vector<Battler*> Targets;
    bool Playing = false;
  };
  void SetUpEvents();
  void UpdateEvents();
  void RunEventFrame();
  bool EndedByGameOver() const;
  ScriptMessagePort* EventWindow() const;
  void StepAnimations();
  void StepAnimation(AnimationPlayer& player);
  void StopAnimations();
  void DrawAnimations(ScreenBoard& board);
  void DrawEventWindow(ScreenBoard& board);
  void DrawAnimation(ScreenBoard& board, AnimationPlayer& player, bool onHeroes);

  std::unique_ptr<BattleInterpreter> scripter_;
  // By side: 0 the monsters (and the screen), 1 the heroes.
  AnimationPlayer animations_[2];

  std::unique_ptr<BattleCore> core_;
  BattleRequest request_;
  bool pending_ = false;
  bool waiting_ = false;
  Choice choice_ = chNone;
  int activeHero_ = -1;
  std::vector<int32_t> targetSlots_;
  std::vector<int32_t> commandTypes_;
  std::vector<int32_t> commandIds_;
  // The action being put together in the sub-windows, and where a cancel goes back to.
  BattlerAction pendingAction_;
  Choice targetReturn_ = chCommand;
  int32_t chosenCommand_ = 0;  // the battle command the sub-windows serve
  // Remembered cursor and top rows: the skill list per party slot, the item list for all.
  int skillCursor_[4] = {0, 0, 0, 0}, skillTop_[4] = {0, 0, 0, 0};
  int itemCursor_ = 0, itemTop_ = 0;
  // Layouts 1 and 2: the status window picks heroes while active.
  bool statusPicking_ = false;
  int statusFlashTimer_ = 0;

  BattleListWindow lineWindow_;
  BattleListWindow messageWindow_;
  BattleListWindow partyWindow_;
  BattleListWindow commandWindow_;
  BattleListWindow targetWindow_;
  BattleStatusWindow statusWindow_;
  BattleEntryWindow entryWindow_;
  BattleStatusWindow allyWindow_;
  // The conditions of the monster being chosen, in place of the battle message line.
  Window conditionWindow_;
  int conditionFor_ = -1;
  std::string line_;

  Sheet backdrop_;
  Panorama frames_[2];
  bool framesShown_ = false;
  std::vector<std::unique_ptr<Sheet>> monsterPictures_;  // by troop slot, then mirrored
  BattleSheets sheets_;  // battle character sets and weapons
  Sheet popupSheet_;
  std::vector<uint8_t> popupMask_;
  // Where each hero (by party slot) was drawn in the last three frames, oldest first.
  struct Place {
    int32_t X = 0, Y = 0;
  };
  std::array<std::array<Place, 3>, 4> afterImages_{};
};

}  // namespace veskan
