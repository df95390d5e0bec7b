#pragma once
// The equipment screen: the candidates for the chosen slot, with the slots, the parameter
// preview and the help line around them.
#include <array>
#include <cstdint>
#include <functional>

#include "ui/EquipPreviewWindow.h"
#include "ui/EquipSlotsWindow.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class Hero;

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

}  // namespace veskan
