#pragma once
// The menu's party windows and its composite screens: equipment with the parameter preview,
// the hero's status, the new marching order and the end-game question.
#include <array>
#include <cstdint>
#include <functional>

#include "ui/GameWindows.h"
#include "ui/MenuUse.h"

namespace veskan {

class TLcfgPlayerItem;

// The party with faces and statistics, one 58-pixel row per member.
class TLcfMenuStatusWindow : public TLcfWindow {
 public:
  // `wide` is the command screen's party window; otherwise the narrower target window.
  TLcfMenuStatusWindow(GameContext& context, bool wide) : TLcfWindow(context), wide_(wide) {}
  void SetupStatus();
  void Refresh() override;
  TRect ItemRect(int index) const override;
  // The text of the members stays where it is drawn: no ring of rows.
  TRect ContentsRect(int index) const override { return ItemRect(index); }
  void Draw(TVireonBoard& board) override;
  // The target cursor: one member, the whole party, or fixed on one slot.
  void SetTargetCursor(TMenuTargetCursor cursor, int fixedSlot);

  TMenuTargetCursor TargetCursor = TMenuTargetCursor::OneMember;
  int FixedSlot = 0;

 private:
  void DrawMember(int slot);
  bool wide_;
};
using TLcfMenuStatusWindow1 = TLcfMenuStatusWindow;
using TLcfMenuStatusWindow2 = TLcfMenuStatusWindow;

// The teleport targets by their maps' names, two columns.
class TLcfTeleportWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;
  void SetupTargets();
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
};

class TLcfEquipWindow;

class TLcfEquipSubWindow1 : public TLcfWindow {
 public:
  TLcfEquipSubWindow1(GameContext& context, TLcfEquipWindow& owner) : TLcfWindow(context), owner_(owner) {}
  void Refresh() override;
  void ShowComparison();
  int32_t OldAttack = 0, OldDefense = 0, OldSpirit = 0, OldAgility = 0;

 private:
  TLcfEquipWindow& owner_;
};

class TLcfEquipSubWindow2 : public TLcfWindow {
 public:
  TLcfEquipSubWindow2(GameContext& context, TLcfEquipWindow& owner) : TLcfWindow(context), owner_(owner) {}
  void Refresh() override;

 private:
  TLcfEquipWindow& owner_;
};

// The five slot labels and the names of what a hero wears, at (8, 16 i + 8) and (68, ...).
void DrawEquipmentSlots(TLcfWindow& window, const GameContext& context, const TLcfgPlayerItem& hero);

class TLcfEquipWindow : public TLcfWindow {
 public:
  explicit TLcfEquipWindow(GameContext& context);
  void SetupFor(int32_t heroId);
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  void Update() override;
  void Draw(TVireonBoard& board) override;
  void Hide() override;
  TLcfgPlayerItem& Hero() const;
  bool CandidateMode() const { return CursorActive; }
  // Fades around a change of hero; the menu scene supplies them.
  std::function<void()> FadeOut, FadeIn;

  TLcfHelpWindow HelpWindow;
  TLcfEquipSubWindow1 PreviewWindow;
  TLcfEquipSubWindow2 SlotWindow;
  int32_t HeroId = 0;
  int32_t CurrentSlot = 0;
  std::array<int32_t, 5> SavedEquipment{};
  int32_t LastCandidate = -1;

 private:
  void UpdateHelp();
  void PutSavedBack();
  void RefreshAll();
};

class TLcfStatusViewWindow : public TLcfWindow {
 public:
  explicit TLcfStatusViewWindow(GameContext& context)
      : TLcfWindow(context), HpWindow(context), AbirityWindow(context), EquipWindow(context) {}
  void SetupFor(int32_t heroId);
  void Refresh() override;
  void Update() override;
  void Draw(TVireonBoard& board) override;
  void Hide() override;
  std::function<void()> FadeOut, FadeIn;

  int32_t HeroId = 0;
  TLcfWindow HpWindow;       // HP, SP, experience
  TLcfWindow AbirityWindow;  // the four parameters
  TLcfWindow EquipWindow;    // the five slots

 private:
  void DrawLabels();
};

class TLcfSortWindow : public TLcfWindow {
 public:
  explicit TLcfSortWindow(GameContext& context)
      : TLcfWindow(context), NewOrderWindow(context), ConfirmWindow(context) {}
  void SetupSort();
  void Update() override;
  void Draw(TVireonBoard& board) override;
  void Hide() override;

  TLcfWindow NewOrderWindow;
  TLcfWindow ConfirmWindow;
  std::array<int32_t, 4> Unsorted{};
  std::array<int32_t, 4> Sorted{};
  std::array<int32_t, 4> SortedFrom{};
  int32_t SortedCount = 0;
  bool SortDone = false;

 private:
  void StartOver();
  void RefreshLists();
  void WriteNames();
};

class TLcfEndWindow : public TLcfWindow {
 public:
  explicit TLcfEndWindow(GameContext& context) : TLcfWindow(context), QuestionWindow(context) {}
  void SetupQuestion();
  void Update() override;
  void Draw(TVireonBoard& board) override;
  void Hide() override;

  TLcfWindow QuestionWindow;
};

}  // namespace veskan
