#pragma once
// The menu's party windows and its composite screens: equipment with the parameter preview,
// the hero's status, the new marching order and the end-game question.
#include <array>
#include <cstdint>
#include <functional>

#include "ui/MenuUse.h"
#include "window/Window.h"

namespace veskan {

class Hero;

// The party with faces and statistics, one 58-pixel row per member.
class MenuStatusWindow : public Window {
 public:
  // `wide` is the command screen's party window; otherwise the narrower target window.
  MenuStatusWindow(GameContext& context, bool wide) : Window(context), wide_(wide) {}
  void SetupStatus();
  void Refresh() override;
  Rect ItemRect(int index) const override;
  // The text of the members stays where it is drawn: no ring of rows.
  Rect ContentsRect(int index) const override { return ItemRect(index); }
  void Draw(ScreenBoard& board) override;
  // The target cursor: one member, the whole party, or fixed on one slot.
  void SetTargetCursor(MenuTargetKind cursor, int fixedSlot);

  MenuTargetKind TargetCursor = MenuTargetKind::OneMember;
  int FixedSlot = 0;

 private:
  void DrawMember(int slot);
  bool wide_;
};
using MenuStatusWindowLayout1 = MenuStatusWindow;
using MenuStatusWindowLayout2 = MenuStatusWindow;

// The teleport targets by their maps' names, two columns.
class TeleportWindow : public Window {
 public:
  using Window::Window;
  void SetupTargets();
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
};

class EquipItemWindow;

class EquipPreviewWindow : public Window {
 public:
  EquipPreviewWindow(GameContext& context, EquipItemWindow& owner) : Window(context), owner_(owner) {}
  void Refresh() override;
  void ShowComparison();
  int32_t OldAttack = 0, OldDefense = 0, OldSpirit = 0, OldAgility = 0;

 private:
  EquipItemWindow& owner_;
};

class EquipSlotsWindow : public Window {
 public:
  EquipSlotsWindow(GameContext& context, EquipItemWindow& owner) : Window(context), owner_(owner) {}
  void Refresh() override;

 private:
  EquipItemWindow& owner_;
};

// The five slot labels and the names of what a hero wears, at (8, 16 i + 8) and (68, ...).
void DrawEquipmentSlots(Window& window, const GameContext& context, const Hero& hero);

class EquipItemWindow : public Window {
 public:
  explicit EquipItemWindow(GameContext& context);
  void SetupFor(int32_t heroId);
  void Refresh() override;
  void DrawItem(int x, int y, int index) override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;
  veskan::Hero& Hero() const;
  bool CandidateMode() const { return CursorActive; }
  // Fades around a change of hero; the menu scene supplies them.
  std::function<void()> FadeOut, FadeIn;

  veskan::HelpWindow HelpWindow;
  EquipPreviewWindow PreviewWindow;
  EquipSlotsWindow SlotWindow;
  int32_t HeroId = 0;
  int32_t CurrentSlot = 0;
  std::array<int32_t, 5> SavedEquipment{};
  int32_t LastCandidate = -1;

 private:
  void UpdateHelp();
  void PutSavedBack();
  void RefreshAll();
};

class HeroStatusWindow : public Window {
 public:
  explicit HeroStatusWindow(GameContext& context)
      : Window(context), HpWindow(context), AbirityWindow(context), EquipWindow(context) {}
  void SetupFor(int32_t heroId);
  void Refresh() override;
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;
  std::function<void()> FadeOut, FadeIn;

  int32_t HeroId = 0;
  Window HpWindow;       // HP, SP, experience
  Window AbirityWindow;  // the four parameters
  Window EquipWindow;    // the five slots

 private:
  void DrawLabels();
};

class OrderWindow : public Window {
 public:
  explicit OrderWindow(GameContext& context)
      : Window(context), NewOrderWindow(context), ConfirmWindow(context) {}
  void SetupSort();
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;

  Window NewOrderWindow;
  Window ConfirmWindow;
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

class EndGameWindow : public Window {
 public:
  explicit EndGameWindow(GameContext& context) : Window(context), QuestionWindow(context) {}
  void SetupQuestion();
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;

  Window QuestionWindow;
};

}  // namespace veskan
