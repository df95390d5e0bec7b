#pragma once
// The new marching order: the members picked one by one, then confirmed or redone.
#include <array>
#include <cstdint>

#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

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

}  // namespace veskan
