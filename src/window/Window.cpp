/*
 * Composes a framed list window with a cursor, scrolling, and opening and closing steps. Setup
 * draws the empty window and FramePicture keeps a copy of it; Refresh has DrawItem put the entries
 * into ContentsPicture, and both are merged in WindowPicture, which Draw shows. ContentsPicture is
 * a ring with one row more than the view, so a scroll draws just the row that comes in. Update,
 * called once per frame, advances the steps, the cursor and the slide. Setup must precede drawing,
 * and a derived window that sets ItemCount does so after Setup.
 */
#include "window/Window.h"

#include <algorithm>

#include "data/Database.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"

namespace veskan {
namespace {

constexpr int kBackOpacity = 160;
// A row of 16 slides in four updates; one of 15 moves 4, 4, 4 and 3.
constexpr int kScrollStep = 4;

void CopySheet(Sheet& target, const Sheet& source) {
  target.SetSize(source.Width(), source.Height());
  target.CopyFrom(0, 0, source, source.GetBounds());
}

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
         std::min(a.Bottom, b.Bottom)};
  // Rectangles that don't meet give an empty one rather than a negative size, so callers can test
  // the height or simply loop.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

}  // namespace

Window::Window(GameContext& context) : context_(context) {
  WindowPicture.Transparent = true;
  ContentsPicture.Transparent = true;
  BackPicture.Opacity = kBackOpacity;
}

SystemState& Window::System() const { return *context_.System; }
SystemGraphic& Window::Skin() const { return context_.System->SystemGraphic(); }

void Window::Setup(int x, int y, bool animate, int height, int width) {
  const SystemState& system = System();
  const BattleSettings* battle = context_.Database ? &context_.Database->Battle : nullptr;
  const bool compact = battle && battle->WindowSize == 1 && system.CurrentScene == scBattle;
  WindowX = x;
  WindowY = y;
  WindowWidth = std::max(width, 0);
  WindowHeight = std::max(height, 0);
  // Columns is the caller's choice from before Setup; at least 1, since it is a divisor.
  Columns = std::max(Columns, 1);
  ColumnWidth = WindowWidth / Columns;
  RowHeight = compact ? 15 : 16;
  FirstRowY = compact ? 3 : 8;
  CursorHeight = compact ? 14 : 16;
  VisibleRows = std::max((WindowHeight - 16) / RowHeight, 0);
  TextX = 8;
  CursorWidth = ColumnWidth - 16;
  // A default of one entry per visible row, for windows that set no count of their own.
  ItemCount = VisibleRows;
  CursorIndex = 0;
  TopRow = 0;
  ScrollOffset = 0;
  BlinkCount = 0;
  FrameCounter = 0;
  Transparent = system.MessageTransparent;

  SystemGraphic& skin = Skin();
  translucentBack_ =
      battle && battle->GaugeStyle && (system.CurrentScene == scField || system.CurrentScene == scBattle);
  for (Sheet* s : {&WindowPicture, &FramePicture, &BackPicture}) {
    s->SetSize(WindowWidth, WindowHeight);
    s->FillArea(s->GetBounds(), 0);
    skin.ApplyPalette(*s);
  }
  // The background gets its own sheet here, so that Draw can blend it at its opacity or leave it
  // out while the frame stays solid.
  if (translucentBack_) {
    skin.DrawWindowBackground(BackPicture, 0, 0, WindowWidth, WindowHeight);
    skin.DrawWindowFrame(WindowPicture, 0, 0, WindowWidth, WindowHeight);
  } else {
    skin.DrawWindow(WindowPicture, 0, 0, WindowWidth, WindowHeight);
  }
  // Taken before any text or cursor is drawn, since this copy is what wipes them later.
  CopySheet(FramePicture, WindowPicture);
  // The extra row is the ring's spare slot.
  ContentsPicture.SetSize(WindowWidth, WindowHeight + RowHeight);
  ContentsPicture.FillArea(ContentsPicture.GetBounds(), 0);
  OpenStep = animate ? 1 : 8;
  // Reopened during the first step of its closing: it stops closing.
  if (CloseStep == 1) CloseStep = 0;
}

void Window::SetupAndRefresh(int x, int y, bool animate, int height, int width) {
  Setup(x, y, animate, height, width);
  Refresh();
}

Rect Window::ItemRect(int index) const {
  const int columns = std::max(Columns, 1);
  // Where the item appears in the window. With two columns of 160 and TopRow 1, index 5 is in row
  // 2, column 1: left 160 + 8 - 4 = 164, top 16 + 8 = 24.
  return RectXYWH((index % columns) * ColumnWidth + TextX - 4,
                  (index / columns - TopRow) * RowHeight + FirstRowY, CursorWidth + 8, CursorHeight);
}

Rect Window::ContentsRect(int index) const {
  const int columns = std::max(Columns, 1);
  // Where the item is kept in the ring. With 12 visible rows there are 13 slots, so row 13 goes
  // back to slot 0; the slot doesn't depend on TopRow.
  const int ring = (index / columns) % (VisibleRows + 1);
  return RectXYWH((index % columns) * ColumnWidth + TextX - 4, ring * RowHeight + FirstRowY, CursorWidth + 8,
                  CursorHeight);
}

// Copies raw pixels, replacing text and cursor alike; the clipping keeps the writes inside the
// sheet.
void Window::RestoreFromFrame(const Rect& rect) {
  const Rect r = Intersect(rect, WindowPicture.GetBounds());
  for (int y = r.Top; y < r.Bottom; ++y)
    std::copy(FramePicture.ScanLine(y) + r.Left, FramePicture.ScanLine(y) + r.Right,
              WindowPicture.ScanLine(y) + r.Left);
}

void Window::DrawCursorItem(int index, bool withCursor) {
  if (!IsVisible() || index < 0 || index >= ItemCount) return;
  const int row = index / std::max(Columns, 1);
  if (row < TopRow || row >= TopRow + VisibleRows) return;
  const Rect r = ItemRect(index);
  RestoreFromFrame(r);
  // An active cursor changes phase every 10 counts; an inactive one stays visible in phase 1.
  if (CursorVisible && withCursor)
    Skin().DrawCursor(WindowPicture, r, CursorActive ? (BlinkCount / 10) % 2 : 1);
  WindowPicture.CopyFrom(r.Left, r.Top, ContentsPicture, ContentsRect(index));
}

void Window::SetCursor(int index) {
  DrawCursorItem(CursorIndex, false);
  // Set before any scrolling, because SetTopRow refreshes the window and that draws the cursor at
  // this index.
  CursorIndex = std::clamp(index, 0, std::max(ItemCount - 1, 0));
  const int row = CursorIndex / std::max(Columns, 1);
  if (row < TopRow)
    SetTopRow(row);
  else if (row >= TopRow + VisibleRows)
    SetTopRow(row - VisibleRows + 1);
  DrawCursorItem(CursorIndex, true);
}

// Jumps without a slide and redraws the whole view; ScrollDown and ScrollUp are the sliding way.
void Window::SetTopRow(int row) {
  row = std::clamp(row, 0, std::max(RowCount() - VisibleRows, 0));
  if (row == TopRow) return;
  TopRow = row;
  ScrollOffset = 0;
  Refresh();
}

void Window::SetCursorVisible(bool visible) {
  CursorVisible = visible;
  DrawCursorItem(CursorIndex, true);
}

void Window::SetCursorActive(bool active) {
  CursorActive = active;
  // Deactivating leaves the cursor visible, so the chosen entry stays marked.
  if (active) CursorVisible = true;
  BlinkCount = 0;
  DrawCursorItem(CursorIndex, true);
}

void Window::ScrollDown() {
  const int columns = std::max(Columns, 1);
  const int row = TopRow + VisibleRows;  // the row coming into view
  ++TopRow;
  // The new row takes the slot of the row above the old top, so the old top row is still intact
  // while it slides out.
  for (int i = row * columns; i < (row + 1) * columns && i < ItemCount; ++i) {
    const Rect c = ContentsRect(i);
    ContentsPicture.FillArea(c, 0);
    DrawItem(c.Left + 4, c.Top, i);
  }
  // Shifts the rows one down, back to where they were before TopRow changed; Update then brings
  // the offset to 0.
  ScrollOffset = -RowHeight;
}

void Window::ScrollUp() {
  const int columns = std::max(Columns, 1);
  if (TopRow <= 0) return;
  --TopRow;
  for (int i = TopRow * columns; i < (TopRow + 1) * columns && i < ItemCount; ++i) {
    const Rect c = ContentsRect(i);
    ContentsPicture.FillArea(c, 0);
    DrawItem(c.Left + 4, c.Top, i);
  }
  // The opposite sign: the rows start one higher and slide down.
  ScrollOffset = RowHeight;
}

void Window::UpdateCursor() {
  const MultiInput& input = *context_.Input;
  const int columns = std::max(Columns, 1);
  int index = CursorIndex;
  if (ItemCount <= 0) return;
  if (columns > 1) {
    const int row = index / columns;
    // Down onto a short last row lands on the last entry: with 5 items in two columns, index 3
    // goes to min(5, 4) = 4.
    if (input.IsRepeated(liDown) && row < RowCount() - 1) index = std::min(index + columns, ItemCount - 1);
    if (input.IsRepeated(liUp) && row > 0) index -= columns;
    if (input.IsRepeated(liRight)) index = std::min(index + 1, ItemCount - 1);
    if (input.IsRepeated(liLeft)) index = std::max(index - 1, 0);
  } else if (CustomCursorMoves) {
    CustomCursor();
    // CustomCursor changes CursorIndex itself, so the comparison below finds no difference and
    // returns; redrawing and scrolling are left to it.
    index = CursorIndex;
  } else if (ItemCount > VisibleRows) {
    // A list longer than the view stops at its ends, since a wrap could jump further than the one
    // row a scroll moves.
    if (input.IsRepeated(liDown)) index = std::min(index + 1, ItemCount - 1);
    if (input.IsRepeated(liUp)) index = std::max(index - 1, 0);
  } else {
    if (input.IsRepeated(liDown)) index = (index + 1) % ItemCount;
    if (input.IsRepeated(liUp)) index = (index + ItemCount - 1) % ItemCount;
  }
  if (index < 0) index = 0;
  if (index == CursorIndex) return;
  // Only the old cursor is wiped here. Update draws the new one, at once or when the slide ends.
  DrawCursorItem(CursorIndex, false);
  CursorIndex = index;
  const int row = index / columns;
  if (row < TopRow)
    ScrollUp();
  else if (row >= TopRow + VisibleRows)
    ScrollDown();
}

void Window::CopyRowsFromContents() {
  const int columns = std::max(Columns, 1);
  // The rows slide within the item area; the frame around it stays put.
  const Rect area = RectXYWH(0, FirstRowY, WindowWidth, VisibleRows * RowHeight);
  // Takes one row beyond each end for the slide. These two share a slot, but the offset's sign
  // decides which can show, and the clipping drops the other.
  for (int row = TopRow - 1; row <= TopRow + VisibleRows; ++row) {
    if (row < 0 || row * columns >= ItemCount) continue;
    const int ring = row % (VisibleRows + 1);
    const int y = (row - TopRow) * RowHeight + FirstRowY - ScrollOffset;
    const Rect dest = Intersect(RectXYWH(0, y, WindowWidth, RowHeight), area);
    if (dest.Height() <= 0) continue;
    // Skips what was clipped off the top. With rows of 16 from 8 and an offset of -12, the row
    // above the top has y = 4, so its copy starts 4 pixels down.
    const int sourceY = ring * RowHeight + FirstRowY + (dest.Top - y);
    WindowPicture.CopyFrom(0, dest.Top, ContentsPicture, RectXYWH(0, sourceY, WindowWidth, dest.Height()));
  }
}

void Window::ComposeScroll() {
  if (!IsVisible()) return;
  CopySheet(WindowPicture, FramePicture);
  CopyRowsFromContents();
}

// Redraws the visible rows and ends any slide. An override that adds text must do so after this
// call, which clears the contents, and draw it as immediate, since the rows have already been
// copied.
void Window::Refresh() {
  if (!IsVisible()) return;
  CopySheet(WindowPicture, FramePicture);
  ContentsPicture.FillArea(ContentsPicture.GetBounds(), 0);
  const int columns = std::max(Columns, 1);
  for (int i = TopRow * columns; i < (TopRow + VisibleRows) * columns && i < ItemCount; ++i) {
    const Rect c = ContentsRect(i);
    DrawItem(c.Left + 4, c.Top, i);
  }
  ScrollOffset = 0;
  CopyRowsFromContents();
  DrawCursorItem(CursorIndex, true);
}

void Window::Hide() {
  CursorVisible = CursorActive = false;
  OpenStep = CloseStep = 0;
  WindowPicture.FreeImage();
  FramePicture.FreeImage();
  ContentsPicture.FreeImage();
  BackPicture.FreeImage();
}

void Window::Close() {
  if (!IsVisible()) return;
  // Ends a slide and completes the picture before it shrinks. The cursor this draws is wiped again
  // below.
  Refresh();
  CursorVisible = CursorActive = false;
  DrawCursorItem(CursorIndex, false);
  // Tells Update to hide the window once the closing steps are done.
  OpenStep = 0;
  CloseStep = 1;
}

void Window::Update() {
  if (!IsVisible()) return;
  ++FrameCounter;
  if (CloseStep >= 1 && CloseStep <= 7)
    ++CloseStep;
  else if (OpenStep >= 1 && OpenStep <= 7)
    ++OpenStep;
  // A window set up again during closing has a step above 0 here, so it stays and goes on to open.
  if (CloseStep >= 8) {
    if (OpenStep == 0) Hide();
    CloseStep = 0;
  }
  if (IsReady() && CursorVisible && ScrollOffset == 0) {
    if (CursorActive) {
      const int before = CursorIndex;
      UpdateCursor();
      // Comparing the index also gives moves made by CustomCursor their sound.
      if (CursorIndex != before) {
        System().PlaySystemSound(0);
        BlinkCount = 0;
      }
    }
    // Tested again because UpdateCursor may just have started a slide.
    if (ScrollOffset == 0 && BlinkCount % 10 == 0) DrawCursorItem(CursorIndex, true);
    ++BlinkCount;
  }
  if (ScrollOffset != 0) {
    ScrollOffset +=
        ScrollOffset > 0 ? -std::min(kScrollStep, ScrollOffset) : std::min(kScrollStep, -ScrollOffset);
    if (ScrollOffset == 0) {
      // Draw composes only while the offset is not 0, so the resting picture must be made here
      // before the cursor goes on.
      ComposeScroll();
      BlinkCount = 0;
      DrawCursorItem(CursorIndex, true);
    }
  }
}

// Shrinks evenly towards the middle line. At height 80, opening step 4 gives 0.29 * 80 = 22 off
// each end and leaves 36; closing step 7 leaves nothing.
Rect Window::VisibleRect() const {
  double f = 0;
  if (CloseStep > 0)
    f = CloseStep / 7.0 * 0.5;
  else if (OpenStep <= 0)
    f = 0.5;
  else if (OpenStep < 8)
    f = (1.0 - (OpenStep - 1) / 7.0) * 0.5;
  const int shrink = static_cast<int>(WindowHeight * f);
  return {WindowX, WindowY + shrink, WindowX + WindowWidth, WindowY + WindowHeight - shrink};
}

void Window::Draw(ScreenBoard& board) {
  if (!IsVisible()) return;
  if (ScrollOffset != 0) ComposeScroll();
  const Rect dest = VisibleRect();
  if (dest.Height() <= 0) return;
  auto put = [&](Sheet& sheet) {
    if (dest.Height() == WindowHeight)
      board.Draw(dest.Left, dest.Top, sheet.GetBounds(), sheet);
    else
      board.StretchDraw(dest, sheet, sheet.GetBounds());
  };
  if (translucentBack_ && !Transparent) put(BackPicture);
  put(WindowPicture);
  // The scroll arrows show for 20 frames and are gone for 20.
  if (!IsReady() || (FrameCounter / 20) % 2 != 0) return;
  SystemGraphic& skin = Skin();
  const int arrowX = WindowWidth / 2 + WindowX - 8;
  if (TopRow > 0) skin.DrawUpArrow(board, arrowX, WindowY);
  // With 12 rows in two columns, the down arrow needs a 25th item.
  if ((TopRow + VisibleRows) * std::max(Columns, 1) < ItemCount)
    skin.DrawDownArrow(board, arrowX, WindowY + WindowHeight - 8);
}

void Window::DrawText(int x, int y, bool immediate, int color, std::string_view text) {
  if (!IsVisible()) return;
  Skin().DrawText(ContentsPicture, x, y, text, color);
  // Only with the list at its top do ring slots and window rows coincide, so the same coordinates
  // serve both sheets. At 6 pixels a byte plus 1, four bytes copy 25 pixels.
  if (immediate && TopRow == 0)
    WindowPicture.CopyFrom(x, y + 2, ContentsPicture,
                           RectXYWH(x, y + 2, 6 * static_cast<int>(text.size()) + 1, 13));
}

}  // namespace veskan
