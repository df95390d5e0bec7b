/*
 * Shows a question above a two-line window with the answers, both centred on a 320-pixel screen.
 * The question window has no life of its own: updating, drawing and hiding are passed on to it
 * together with the answer window. Nothing here acts on the answer.
 */
#include "ui/EndGameWindow.h"

#include <algorithm>
#include <string>

#include "game/GameContext.h"
#include "ui/MenuText.h"

namespace veskan {
namespace {

constexpr int kEndQuestion = 151, kEndYes = 152, kEndNo = 153;

}  // namespace

void EndGameWindow::SetupQuestion() {
  const GameContext& c = Context();
  const std::string& question = Word(c, kEndQuestion);
  const std::string& yes = Word(c, kEndYes);
  const std::string& no = Word(c, kEndNo);
  // Six pixels per byte plus 16 for the borders, at most the screen width: 20 bytes give 136
  // pixels, starting at x 92.
  int w = std::min(6 * static_cast<int>(question.size()) + 16, 320);
  QuestionWindow.Setup(160 - w / 2, 72, false, 32, w);
  QuestionWindow.DrawText(8, 8, true, kColorNormal, question);
  // The longer answer sets the width for both.
  w = std::min(6 * static_cast<int>(std::max(yes.size(), no.size())) + 16, 320);
  Setup(160 - w / 2, 120, false, 48, w);
  ItemCount = 2;
  DrawText(8, 8, true, kColorNormal, yes);
  DrawText(8, 24, true, kColorNormal, no);
  SetCursor(0);
  SetCursorActive(true);
}

void EndGameWindow::Update() {
  QuestionWindow.Update();
  Window::Update();
}

void EndGameWindow::Draw(ScreenBoard& board) {
  QuestionWindow.Draw(board);
  Window::Draw(board);
}

void EndGameWindow::Hide() {
  QuestionWindow.Hide();
  Window::Hide();
}

}  // namespace veskan
