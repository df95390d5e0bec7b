// The window base: its 8-step opening and closing, the cursor's moves in lists and grids, the
// one-row scroll with the row that comes into view, and the gold and help windows.
#include <gtest/gtest.h>

#include <vector>

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ScreenBoard.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {
namespace {

// Records which items were drawn into the contents layer.
class ListWindow : public Window {
 public:
  using Window::Window;
  // Paints nothing, so pixels found by the tests come from the window itself, and drawn shows the
  // order in which items were requested.
  void DrawItem(int, int, int index) override { drawn.push_back(index); }
  std::vector<int> drawn;
};

struct WindowFixture {
  // This body runs after all members are built, so the window is constructed before context has
  // its input and system; both are in place before a test calls Setup.
  WindowFixture() {
    context.Input = &input;
    context.System = &system;
  }
  // Taps a key for one update. The release is polled before the extra updates, so these only
  // finish the scroll and cannot move the cursor again. A scroll needs three more updates after
  // the first, well within the limit of 8.
  void Press(int logical) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::LogicalDown;
    e.code = logical;
    input.HandleEvent(e);
    input.Poll();
    window.Update();
    e.type = platform::InputEvent::Type::LogicalUp;
    input.HandleEvent(e);
    input.Poll();
    // Let a scroll finish.
    for (int i = 0; i < 8 && window.ScrollOffset != 0; ++i) window.Update();
  }
  GameContext context;
  MultiInput input;
  SystemState system;
  // Declared last because it is built on context.
  ListWindow window{context};
};

TEST(WindowBase, OpensAndClosesInEightStepsFromItsMiddleLine) {
  WindowFixture f;
  f.window.Setup(0, 0, true, 80, 320);
  EXPECT_TRUE(f.window.IsVisible());
  EXPECT_FALSE(f.window.IsReady());
  ScreenBoard board(320, 240);
  // Step 1 shows nothing yet; each later step shows more, from the middle line out.
  int updates = 0;
  f.window.Draw(board);
  EXPECT_EQ(board.Pixel(160, 40), 0);
  // The bound of 20 makes a window that never becomes ready fail the count below instead of
  // hanging the test.
  while (!f.window.IsReady() && updates < 20) {
    f.window.Update();
    ++updates;
  }
  // Setup already counts as step 1, so seven updates reach step 8. Closing counts the same way,
  // from the step set by Close.
  EXPECT_EQ(updates, 7);
  f.window.Draw(board);
  EXPECT_NE(board.Pixel(160, 2), 0);
  EXPECT_NE(board.Pixel(160, 77), 0);

  f.window.Close();
  EXPECT_EQ(f.window.CloseStep, 1);
  EXPECT_TRUE(f.window.IsVisible());
  updates = 0;
  while (f.window.IsVisible() && updates < 20) {
    f.window.Update();
    ++updates;
  }
  EXPECT_EQ(updates, 7);
  EXPECT_EQ(f.window.CloseStep, 0);
  EXPECT_EQ(f.window.OpenStep, 0);
}

TEST(WindowBase, SetupDuringTheFirstClosingStepStopsTheClose) {
  WindowFixture f;
  f.window.Setup(0, 0, false, 80, 320);
  f.window.Close();
  // Close has only set step 1 and no update has run, so this Setup cancels it. After one update
  // the step is 2, and the Setup further down leaves it alone.
  f.window.Setup(0, 0, false, 80, 320);
  EXPECT_EQ(f.window.CloseStep, 0);
  EXPECT_TRUE(f.window.IsReady());
  // Later in the close it goes on closing.
  f.window.Close();
  f.window.Update();
  f.window.Setup(0, 0, false, 80, 320);
  EXPECT_EQ(f.window.CloseStep, 2);
}

TEST(WindowBase, SetupDerivesTheGeometry) {
  WindowFixture f;
  // Set before Setup, which derives the column width from it.
  f.window.Columns = 2;
  f.window.Setup(10, 20, false, 96, 200);
  EXPECT_EQ(f.window.ColumnWidth, 100);
  // The height less 8 pixels of border at top and bottom, in rows of 16: (96 - 16) / 16 = 5.
  // ItemCount starts at the same number, whatever the columns, so lists set their own afterwards.
  EXPECT_EQ(f.window.VisibleRows, 5);
  EXPECT_EQ(f.window.ItemCount, 5);
  EXPECT_EQ(f.window.CursorWidth, 84);
  // The contents hold one row more than is visible, for the row sliding in: 6 * 16 + 16 = 112.
  EXPECT_EQ(f.window.ContentsPicture.Height(), 96 + 16);
  // Item 3 of two columns is column 1, row 1: x = 100 + 4, y = 8 + 16, and the width is 100 - 8.
  EXPECT_EQ(f.window.ItemRect(3), RectXYWH(104, 24, 92, 16));
  // The contents layer is a ring of rows: row 6 lands on ring slot 0.
  EXPECT_EQ(f.window.ContentsRect(12), RectXYWH(4, 8, 92, 16));
}

// One key press from a start index. The grids hold 7 items in 2 columns, so the last row has only
// item 6: down from 5 would reach 7 and lands on 6, while down from 6 stays.
struct CursorCase {
  const char* name;
  int columns, items, rows, start;
  int key;
  int want;
};

TEST(WindowBase, CursorMovesByTheInputInListsAndGrids) {
  const CursorCase cases[] = {
      {"list longer than the window stops at the end", 1, 10, 4, 9, liDown, 9},
      {"list longer than the window stops at the top", 1, 10, 4, 0, liUp, 0},
      {"list that fits wraps from the last to the first", 1, 4, 4, 3, liDown, 0},
      {"list that fits wraps from the first to the last", 1, 4, 4, 0, liUp, 3},
      {"grid moves down by a row", 2, 7, 4, 1, liDown, 3},
      {"grid's last row does not move down", 2, 7, 4, 6, liDown, 6},
      {"grid moves down to the last item of a short row", 2, 7, 4, 5, liDown, 6},
      {"grid's first row does not move up", 2, 7, 4, 1, liUp, 1},
      {"grid moves right to the last item at most", 2, 7, 4, 6, liRight, 6},
      {"grid moves left to 0 at least", 2, 7, 4, 0, liLeft, 0},
      {"grid moves left", 2, 7, 4, 3, liLeft, 2},
  };
  for (const CursorCase& c : cases) {
    WindowFixture f;
    f.window.Columns = c.columns;
    // The height is worked back from the wanted rows: 4 rows need 16 + 64 = 80 pixels.
    f.window.Setup(0, 0, false, 16 + 16 * c.rows, 320);
    // Has to follow Setup, which writes its own item count.
    f.window.ItemCount = c.items;
    f.window.Refresh();
    f.window.SetCursor(c.start);
    f.window.SetCursorActive(true);
    f.Press(c.key);
    EXPECT_EQ(f.window.CursorIndex, c.want) << c.name;
  }
}

TEST(WindowBase, MovingBelowTheLastVisibleRowScrollsOneRowAndDrawsIt) {
  WindowFixture f;
  f.window.Setup(0, 0, false, 80, 160);
  f.window.ItemCount = 10;
  f.window.Refresh();
  EXPECT_EQ(f.window.drawn, (std::vector<int>{0, 1, 2, 3}));
  f.window.SetCursorActive(true);
  f.window.SetCursor(3);
  // Forgets the four rows of the refresh, so that only what the scroll draws is left.
  f.window.drawn.clear();
  f.Press(liDown);
  EXPECT_EQ(f.window.CursorIndex, 4);
  EXPECT_EQ(f.window.TopRow, 1);
  EXPECT_EQ(f.window.ScrollOffset, 0);
  // Items 1 to 3 are still in the contents layer, so just the new row is drawn.
  EXPECT_EQ(f.window.drawn, (std::vector<int>{4}));
  f.window.SetCursor(0);
  EXPECT_EQ(f.window.TopRow, 0);
}

TEST(WindowBase, ScrollSlidesFourPixelsAFrame) {
  WindowFixture f;
  f.window.Setup(0, 0, false, 80, 160);
  f.window.ItemCount = 10;
  f.window.Refresh();
  f.window.SetCursorActive(true);
  f.window.SetCursor(3);
  platform::InputEvent e;
  e.type = platform::InputEvent::Type::LogicalDown;
  e.code = liDown;
  f.input.HandleEvent(e);
  f.input.Poll();
  // The row starts one row lower and slides in the frame of the move already.
  f.window.Update();
  // A row is 16 pixels high: the offset begins at -16 and the same update already takes off 4.
  // Press is not used here because it would run the scroll to its end.
  EXPECT_EQ(f.window.ScrollOffset, -12);
  e.type = platform::InputEvent::Type::LogicalUp;
  f.input.HandleEvent(e);
  // The last 0 checks that the offset stays at rest once the row has arrived.
  const int want[] = {-8, -4, 0, 0};
  for (int w : want) {
    f.input.Poll();
    f.window.Update();
    EXPECT_EQ(f.window.ScrollOffset, w);
  }
}

TEST(WindowBase, ArrowsShowHiddenRowsAndBlinkEveryTwentyFrames) {
  WindowFixture f;
  f.window.Setup(0, 0, false, 80, 160);
  f.window.ItemCount = 10;
  f.window.Refresh();
  ScreenBoard board(320, 240);
  auto downArrowShown = [&] {
    board.Clear();
    f.window.Draw(board);
    // The arrow's own pixels differ from the bare window's bottom edge.
    ScreenBoard bare(320, 240);
    // The comparison window keeps the item count from Setup, which equals its visible rows, so it
    // has no hidden rows and no arrow.
    ListWindow plain(f.context);
    plain.Setup(0, 0, false, 80, 160);
    plain.Draw(bare);
    // The 16 by 8 pixels in the middle of the bottom edge of a window 160 wide and 80 high.
    for (int y = 72; y < 80; ++y)
      for (int x = 72; x < 88; ++x)
        if (board.Pixel(x, y) != bare.Pixel(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(downArrowShown());
  for (int i = 0; i < 20; ++i) f.window.Update();
  EXPECT_FALSE(downArrowShown());
}

TEST(WindowBase, HideEmptiesEveryPicture) {
  WindowFixture f;
  f.window.Setup(0, 0, false, 80, 160);
  f.window.Hide();
  EXPECT_FALSE(f.window.IsVisible());
  EXPECT_EQ(f.window.ContentsPicture.Width(), 0);
  ScreenBoard board(320, 240);
  f.window.Draw(board);
  EXPECT_EQ(board.Pixel(80, 40), 0);
}

TEST(HelpWindow, SpacesBecomeHalfWidthAndHideForgetsTheText) {
  WindowFixture f;
  HelpWindow help(f.context);
  help.Setup(0, 0, false, 32, 320);
  help.SetHelpText("Heals 50 HP");
  // The expected text is split because a hex escape takes in every hex digit that follows: written
  // in one piece, the 50 would become part of the escape.
  EXPECT_EQ(help.HelpText(),
            "Heals\x01"
            "50\x01HP");
  help.Hide();
  EXPECT_EQ(help.HelpText(), "");
}

}  // namespace
}  // namespace veskan
