#include "save/MessageWindowState.h"

#include "game/GameContext.h"
#include "graphics/Sheet.h"
#include "script/Interpreter.h"
#include "script/InterpreterStack.h"
#include "script/MainInterpreter.h"
#include "ui/MessageWindow.h"
#include "window/Window.h"

namespace veskan {
namespace {

// Beyond any window of a 320 x 240 screen: a bigger sheet is a damaged block.
constexpr int32_t kMaxSheetSide = 4096;

void BindTone(QuickFields& f, ColorTone& tone) {
  int32_t v[8] = {tone.Red(),      tone.Green(),      tone.Blue(),      tone.Saturation(),
                  tone.FlashRed(), tone.FlashGreen(), tone.FlashBlue(), tone.FlashLevel()};
  for (int32_t& x : v) f.Int(x);
  if (f.Reading()) tone.SetAll(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], false);
}

}  // namespace

void MessageWindowState::BindSheet(QuickFields& f, Sheet& sheet) {
  int32_t width = sheet.Width(), height = sheet.Height();
  f.Int(width);
  f.Int(height);
  if (width < 0 || height < 0 || width > kMaxSheetSide || height > kMaxSheetSide)
    f.Fail("a window picture of no possible size");
  if (f.Reading()) sheet.SetSize(width, height);
  for (int y = 0; y < height; ++y) f.Raw(sheet.ScanLine(y), static_cast<size_t>(width));
  f.Raw(reinterpret_cast<uint8_t*>(sheet.Palette.data()), sizeof sheet.Palette);
  f.Bool(sheet.Transparent);
  f.Int(sheet.Opacity);
  f.Int(sheet.Brightness);
  BindTone(f, sheet.ObjectColor);
  BindTone(f, sheet.ScreenColor);
  if (f.Reading()) sheet.UpdateColorTable();
}

void MessageWindowState::BindWindow(QuickFields& f, Window& w) {
  for (int32_t* v :
       {&w.Columns,   &w.WindowX,      &w.WindowY,    &w.WindowWidth,  &w.WindowHeight, &w.ColumnWidth,
        &w.RowHeight, &w.VisibleRows,  &w.TextX,      &w.FirstRowY,    &w.CursorWidth,  &w.CursorHeight,
        &w.ItemCount, &w.CursorIndex,  &w.TopRow,     &w.ScrollOffset, &w.BlinkCount,   &w.OpenStep,
        &w.CloseStep, &w.FrameCounter, &w.Transparent})
    f.Int(*v);
  f.Bool(w.CursorVisible);
  f.Bool(w.CursorActive);
  f.Bool(w.CustomCursorMoves);
  for (Sheet* s : {&w.WindowPicture, &w.FramePicture, &w.ContentsPicture, &w.BackPicture}) BindSheet(f, *s);
}

void MessageWindowState::BindTarget(QuickFields& f, MessageWindow& window, GameContext& game) {
  // The frame is kept by its depth in the main interpreter's stack: serials are given afresh
  // when a save is read. An answer owed to another interpreter is dropped, as when its frame ends.
  Interpreter* main = game.Interpreter;
  int32_t depth = -1;
  if (!f.Reading() && main && window.target_.Scripter == main) {
    const InterpreterStack& frames = main->Frames;
    for (size_t i = 0; i < frames.Count(); ++i)
      if (frames.ItemAt(static_cast<int64_t>(i))->Serial == window.target_.Frame.Serial)
        depth = static_cast<int32_t>(i);
  }
  f.Int(depth);
  f.Int(window.target_.Frame.Indent);
  if (!f.Reading()) return;
  window.target_.Scripter = nullptr;
  window.target_.Frame.Serial = 0;
  if (depth >= 0 && main && static_cast<size_t>(depth) < main->Frames.Count()) {
    window.target_.Scripter = main;
    window.target_.Frame.Serial = main->Frames.ItemAt(depth)->Serial;
  }
}

void MessageWindowState::BindPool(QuickFields& f, MessagePool& pool) {
  std::vector<std::string> lines;
  if (!f.Reading())
    while (pool.PoolCount() > 0) lines.push_back(pool.PoolTake());
  size_t n = lines.size();
  f.Count(n, 1);
  lines.resize(n);
  for (std::string& line : lines) f.Text(line);
  pool.PoolClear();
  for (std::string& line : lines) pool.PoolAdd(line);
}

void MessageWindowState::Bind(QuickFields& f, MessageWindow& w, GameContext& game) {
  BindWindow(f, w);
  BindWindow(f, w.GoldWindow);
  size_t lines = w.Lines.size();
  f.Count(lines, 1);
  w.Lines.resize(lines);
  for (std::string& line : w.Lines) f.Text(line);
  for (int32_t* v : {&w.TypingLine, &w.TypingChar, &w.TypingX, &w.Position, &w.TextColor, &w.TextSpeed,
                     &w.TypingDelay, &w.CancelChoice, &w.NumberValue, &w.NumberDigits, &w.NumberVariable,
                     &w.InnPriceValue, &w.choiceStart_, &w.choiceCount_, &w.innAnswer_})
    f.Int(*v);
  for (bool* v : {&w.WaitingInText, &w.CloseWithoutKey, &w.InnQuestion, &w.staysOpen_, &w.typingDone_,
                  &w.instant_, &w.numberEntry_, &w.innPending_})
    f.Bool(*v);
  f.Ints(w.digits_);
  BindTarget(f, w, game);
  BindPool(f, w.pool_);
}

}  // namespace veskan
