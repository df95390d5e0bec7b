/*
 * Edits a number as a sign and seven digits, with up and down changing the character under the
 * cursor. EditValue is the only stored state: the text is built from it for each edit and each
 * draw, and an edit is parsed back into it.
 */
#include "ui/DebugValueWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "ui/DebugText.h"

namespace veskan {

// Fills eight characters and a terminator: -42 becomes "-0000042". The clamp keeps the number at
// seven digits, so the copy of nine always fits exactly.
void DebugValueWindow::Text(char out[9]) const {
  const int32_t v = std::clamp(EditValue, -kLimit, kLimit);
  char text[16];
  std::snprintf(text, sizeof text, "%c%.7d", v < 0 ? '-' : '+', std::abs(v));
  std::copy(text, text + 9, out);
}

void DebugValueWindow::Refresh() { Window::Refresh(); }

void DebugValueWindow::Update() {
  Window::Update();
  if (!IsVisible()) return;
  const MultiInput& input = *Context().Input;
  const bool down = input.IsRepeated(liDown), up = input.IsRepeated(liUp);
  if (!down && !up) return;
  char text[9];
  Text(text);
  if (CursorIndex == 0) {
    // Both keys in one frame negate twice.
    if (down) EditValue = -EditValue;
    if (up) EditValue = -EditValue;
  } else if (CursorIndex >= 1 && CursorIndex <= 7) {
    char& digit = text[CursorIndex];
    const int d = digit - '0';
    // Adding 9 modulo 10 steps down without a negative remainder: 0 becomes 9. Neighbouring digits
    // don't change, as there is no carry.
    if (down) digit = static_cast<char>('0' + (d + 9) % 10);
    if (up) digit = static_cast<char>('0' + (d + 1) % 10);
    const int32_t magnitude = std::atoi(text + 1);
    // Zero keeps no sign: lowering the last digit of -0000001 gives +0000000.
    EditValue = text[0] == '-' ? -magnitude : magnitude;
  }
  System().PlaySystemSound(sndCursor);
}

void DebugValueWindow::Draw(ScreenBoard& board) {
  if (!IsVisible()) return;
  DrawCursorItem(CursorIndex, CursorVisible);
  char text[9];
  Text(text);
  for (int i = 0; i < 8; ++i) DrawText(TextX + 12 * i, 8, true, 0, std::string(1, text[i]));
  Window::Draw(board);
}

}  // namespace veskan
