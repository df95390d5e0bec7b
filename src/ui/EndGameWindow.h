#pragma once
// The end-game question with its two answers.
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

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
