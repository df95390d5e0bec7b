// The title's command window: its 8-step opening and a cursor that wraps around.
#include <gtest/gtest.h>

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ScreenBoard.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "ui/TitleScene.h"

namespace veskan {
namespace {

struct WindowFixture {
  WindowFixture() {
    context.Input = &input;
    context.System = &system;
  }
  void Press(int logical) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::LogicalDown;
    e.code = logical;
    input.HandleEvent(e);
    input.Poll();
    e.type = platform::InputEvent::Type::LogicalUp;
    input.HandleEvent(e);
    window.Update();
    input.Poll();
  }
  GameContext context;
  MultiInput input;
  SystemState system;
  CommandWindow window{context, system};
};

TEST(CommandWindow, OpensInEightStepsFromItsMiddleLine) {
  WindowFixture f;
  f.window.Setup(100, 148, true, 64, 120);
  ScreenBoard board(320, 240);
  f.window.Draw(board);
  EXPECT_EQ(board.Pixel(160, 180), 0);  // collapsed: nothing shows yet
  int updates = 0;
  while (!f.window.IsReady() && updates < 20) {
    f.window.Update();
    ++updates;
  }
  EXPECT_EQ(updates, 7);
  f.window.Draw(board);
  EXPECT_NE(board.Pixel(160, 150), 0);
  EXPECT_NE(board.Pixel(160, 210), 0);
  EXPECT_EQ(board.Pixel(160, 146), 0);
  // Without the animation it is ready at once.
  f.window.Setup(100, 88, false, 64, 120);
  EXPECT_TRUE(f.window.IsReady());
}

TEST(CommandWindow, CursorWrapsAroundAndIgnoresKeysUntilActive) {
  WindowFixture f;
  f.window.Setup(100, 88, false, 64, 120);
  f.Press(liDown);
  EXPECT_EQ(f.window.CursorIndex(), 0);  // not active yet
  f.window.SetCursorActive(true);
  const int downs[] = {1, 2, 0};
  for (int want : downs) {
    f.Press(liDown);
    EXPECT_EQ(f.window.CursorIndex(), want);
  }
  f.Press(liUp);
  EXPECT_EQ(f.window.CursorIndex(), 2);
  f.window.SetCursor(7);  // beyond the rows: the last one
  EXPECT_EQ(f.window.CursorIndex(), 2);
}

}  // namespace
}  // namespace veskan
