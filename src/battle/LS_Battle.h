#pragma once
// The battle scene: the side-view battle with time gauges on screen. It drives the battle's
// rules with the player's commands through its windows and draws the backdrop, the battlers and
// the windows.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleCore.h"
#include "graphics/GR_Animation.h"
#include "shell/LS_Base.h"
#include "ui/GameWindows.h"

namespace veskan {

class TLcfgPlayerItem;
class TLcfSystemGraphic;
class TLcfgBattleScripter;
class TLcfMessageWindow;

// A window of text lines, some of them greyed; the battle's command and target lists.
class TBattleListWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;
  void SetLines(std::vector<std::string> raws, std::vector<bool> enabled);
  void DrawItem(int x, int y, int index) override;
  bool Enabled(int index) const { return index >= 0 && static_cast<size_t>(index) < enabled_.size() && enabled_[index]; }

 private:
  std::vector<std::string> lines_;
  std::vector<bool> enabled_;
};

// The party's names, conditions, HP and time gauges.
class TBattleStatusWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;
  void Show(const TBattleCore& core, int layout);
  void Redraw(const TBattleCore& core);
  void DrawItem(int x, int y, int index) override;
  void DrawGauges(TVireonBoard& board, TLcfSystemGraphic& skin) const;

 private:
  int layout_ = 0;
  const TBattleCore* core_ = nullptr;
};

class TLcfBattleScene : public TLcfScene, public TBattleView {
 public:
  explicit TLcfBattleScene(GameContext& context);
  ~TLcfBattleScene() override;

  void Reset() override;
  void Update() override;
  void Draw() override;

  // The next battle; the scene starts it on its first update after becoming current.
  void Request(const TBattleRequest& request);
  const TBattleCore* Battle() const { return core_ && core_->Started() && core_->EndPhase != TBattleCore::epEnded ? core_.get() : nullptr; }
  // The running battle as the event commands change it; null outside a battle.
  TBattleCore* RunningBattle() {
    return core_ && core_->Started() && core_->EndPhase != TBattleCore::epEnded ? core_.get() : nullptr;
  }
  // An event's new backdrop, shown at once.
  void ChangeBackdrop(const std::string& name);
  // One line per executed action of the running battle.
  std::vector<std::string> Trace;

  // TBattleView
  void Wait(int minimum, int maximum) override;
  void ShowLine(const std::string& raw) override;
  void ShowMessages(const std::vector<std::string>& raws) override;
  void PlayAnimation(int32_t animationId, const std::vector<TLcfgUnitItem*>& targets) override;
  void PlaySystemSound(int sound) override;
  void PlaySystemMusic(int slot) override;
  void FlashScreen(int r, int g, int b, int strength, int frames) override;
  void ClearMessageLine() override { ShowLine(""); }
  void LoadMonster(TLcfgMonsterItem& monster) override;
  void ShowBattle() override;
  void HideBattle() override;
  bool Busy() const override { return waiting_ || EventsRunning(); }

  // --- Battle events and battle animations (BattleSceneEvents.cpp, BattleSceneAnimation.cpp)
  TLcfgBattleScripter* Scripter() const { return scripter_.get(); }
  // A started battle event page holds the interpreter.
  bool EventsRunning() const;
  // Starts a battle animation on battlers (none: the screen) without waiting for it.
  void StartAnimation(int32_t animationId, const std::vector<TLcfgUnitItem*>& targets);
  bool AnimationPlaying() const;
  // Runs every battle event page that matches a check (1 before an action, 2 after one, 3 the
  // start) of `actor` (null at the start), each to its end, and returns when none is left.
  void CheckEvents(TLcfgUnitItem* actor, int kind);

 private:
  enum TChoice { chNone, chCommand, chMonster };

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
  void OpenHeroCommand(int slot);
  void LoadBackdrop();
  void LoadHeroPoses();
  void DrawBattlers(TVireonBoard& board);
  int Layout() const;

  // A battle animation on one side: its graphic, its counter and its targets.
  struct TAnimationPlayer {
    TLcfAnimationGraphic Graphic;
    TAnimationClock Clock;
    std::vector<TLcfgUnitItem*> Targets;
    bool Playing = false;
  };
  void SetUpEvents();
  void UpdateEvents();
  void RunEventFrame();
  bool EndedByGameOver() const;
  TLcfMessageWindow* EventWindow() const;
  void StepAnimations();
  void StepAnimation(TAnimationPlayer& player);
  void StopAnimations();
  void DrawAnimations(TVireonBoard& board);
  void DrawEventWindow(TVireonBoard& board);
  void DrawAnimation(TVireonBoard& board, TAnimationPlayer& player, bool onHeroes);

  std::unique_ptr<TLcfgBattleScripter> scripter_;
  // By side: 0 the monsters (and the screen), 1 the heroes.
  TAnimationPlayer animations_[2];

  std::unique_ptr<TBattleCore> core_;
  TBattleRequest request_;
  bool pending_ = false;
  bool waiting_ = false;
  TChoice choice_ = chNone;
  int activeHero_ = -1;
  std::vector<int32_t> targetSlots_;
  std::vector<int32_t> commandTypes_;

  TBattleListWindow lineWindow_;
  TBattleListWindow messageWindow_;
  TBattleListWindow partyWindow_;
  TBattleListWindow commandWindow_;
  TBattleListWindow targetWindow_;
  TBattleStatusWindow statusWindow_;
  std::string line_;

  TVireonSheet backdrop_;
  std::vector<std::unique_ptr<TVireonSheet>> monsterPictures_;  // by troop slot, then mirrored
  std::vector<std::unique_ptr<TVireonSheet>> heroPoses_;        // by party slot
  std::vector<int32_t> heroPoseRows_;
};

}  // namespace veskan
