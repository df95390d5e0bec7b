/*
 * Carries a message window through a quick save, with one pass of fields that serves writing and
 * reading alike. Bind goes through the numbers of the window and its gold window, the page text,
 * the typing and entry state, the waiting interpreter frame and the pool, then the pictures. The
 * order of the calls is the file layout, since no field carries a name: moving one breaks saves
 * already written. When reading, the interpreters and their frames must be in place beforehand,
 * because the target is looked up among them.
 */
#include "save/MessageWindowState.h"

#include <algorithm>

#include "game/GameContext.h"
#include "graphics/Sheet.h"
#include "map/CommonEvents.h"
#include "map/EventProcess.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "script/Interpreter.h"
#include "script/InterpreterStack.h"
#include "script/MainInterpreter.h"
#include "ui/MessageWindow.h"
#include "window/Window.h"

namespace veskan {
namespace {

// Beyond any window of a 320 x 240 screen: a bigger sheet is a damaged block.
constexpr int32_t kMaxSheetSide = 4096;

// The eight values pass through a local array, and only a read puts them back, in one SetAll;
// writing leaves the tone untouched.
void BindTone(QuickFields& f, ColorTone& tone) {
  int32_t v[8] = {tone.Red(),      tone.Green(),      tone.Blue(),      tone.Saturation(),
                  tone.FlashRed(), tone.FlashGreen(), tone.FlashBlue(), tone.FlashLevel()};
  for (int32_t& x : v) f.Int(x);
  if (f.Reading()) tone.SetAll(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], false);
}

}  // namespace

// The size goes first because the pixel run depends on it. Each pixel takes one byte, so a 320 x
// 240 sheet needs 76800 bytes, and Need confirms that they are there before SetSize makes room for
// them. A side of 0 passes the check.
void MessageWindowState::BindSheet(QuickFields& f, Sheet& sheet) {
  int32_t width = sheet.Width(), height = sheet.Height();
  f.Int(width);
  f.Int(height);
  if (width < 0 || height < 0 || width > kMaxSheetSide || height > kMaxSheetSide)
    f.Fail("a window picture of no possible size");
  f.Need(static_cast<uint64_t>(width) * static_cast<uint64_t>(height), "a window picture");
  if (f.Reading()) sheet.SetSize(width, height);
  for (int y = 0; y < height; ++y) f.Raw(sheet.ScanLine(y), static_cast<size_t>(width));
  f.Raw(reinterpret_cast<uint8_t*>(sheet.Palette.data()), sizeof sheet.Palette);
  f.Bool(sheet.Transparent);
  f.Int(sheet.Opacity);
  f.Int(sheet.Brightness);
  BindTone(f, sheet.ObjectColor);
  BindTone(f, sheet.ScreenColor);
  // Comes last, once the palette, opacity, brightness and both tones have been read.
  if (f.Reading()) sheet.UpdateColorTable();
}

// Serves the message window and the gold window alike, so a field added here changes the layout of
// both.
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
}

void MessageWindowState::BindPictures(QuickFields& f, Window& w) {
  for (Sheet* s : {&w.WindowPicture, &w.FramePicture, &w.ContentsPicture, &w.BackPicture}) BindSheet(f, *s);
}

void MessageWindowState::BindTarget(QuickFields& f, MessageWindow& window, GameContext& game) {
  // The interpreter is named by whose it is (0 the main one, a map event's id, minus a common
  // event's id) and the frame by its depth in it: serials are given afresh when a save is read.
  const std::vector<std::pair<int32_t, Interpreter*>> owners = Interpreters(game);
  // Owner 0 with depth -1 stands for no waiting frame. Owner 0 alone would name the main
  // interpreter, so the depth has to tell the two apart.
  int32_t owner = 0, depth = -1;
  if (!f.Reading())
    for (const auto& [key, scripter] : owners) {
      if (scripter != window.target_.Scripter) continue;
      owner = key;
      for (size_t i = 0; i < scripter->Frames.Count(); ++i)
        if (scripter->Frames.ItemAt(static_cast<int64_t>(i))->Serial == window.target_.Frame.Serial)
          depth = static_cast<int32_t>(i);
    }
  // A message owed to the third frame of map event 7 is written as 7, 2 and the indent. Reading
  // takes the serial that the frame at depth 2 of that event's interpreter has now.
  f.Int(owner);
  f.Int(depth);
  f.Int(window.target_.Frame.Indent);
  if (!f.Reading()) return;
  // Cleared first, so that a key or depth that matches nothing leaves no target instead of the
  // previous one.
  window.target_.Scripter = nullptr;
  window.target_.Frame.Serial = 0;
  for (const auto& [key, scripter] : owners)
    if (key == owner && depth >= 0 && static_cast<size_t>(depth) < scripter->Frames.Count()) {
      window.target_.Scripter = scripter;
      window.target_.Frame.Serial = scripter->Frames.ItemAt(depth)->Serial;
    }
}

// Common event 12 gets the key -12, which keeps it apart from map event 12 as long as ids are
// above 0. A missing main interpreter, field scene or common event list just adds no entries, and
// an event whose interpreter is of another type is skipped by the cast.
std::vector<std::pair<int32_t, Interpreter*>> MessageWindowState::Interpreters(GameContext& game) {
  std::vector<std::pair<int32_t, Interpreter*>> owners;
  if (game.Interpreter) owners.push_back({0, game.Interpreter});
  if (FieldScene* field = FieldSceneOf(game))
    for (const std::unique_ptr<MapCharacter>& c : field->World().Map->Events)
      if (MapEvent* e = c->AsEvent())
        if (auto* scripter = dynamic_cast<Interpreter*>(e->Interpreter()))
          owners.push_back({e->EventId(), scripter});
  if (game.CommonEvents)
    for (size_t i = 0; i < game.CommonEvents->Count(); ++i) {
      CommonEvent* item = game.CommonEvents->ItemAt(static_cast<int64_t>(i));
      if (auto* scripter = dynamic_cast<Interpreter*>(&item->Interpreter()))
        owners.push_back({-item->Id, scripter});
    }
  return owners;
}

// Writing reads the pool by taking its lines out, so it must put them back, in the order they were
// taken. Reading fills the pool through the same closing loop.
void MessageWindowState::BindPool(QuickFields& f, MessagePool& pool) {
  std::vector<std::string> lines;
  if (!f.Reading())
    while (pool.PoolCount() > 0) lines.push_back(pool.PoolTake());
  size_t n = lines.size();
  f.Count(n, 1);
  lines.resize(n);
  for (std::string& line : lines) f.Text(line);
  // When writing, the pool is already empty here; when reading, this drops the lines it held
  // before.
  pool.PoolClear();
  for (std::string& line : lines) pool.PoolAdd(line);
}

void MessageWindowState::Bind(QuickFields& f, MessageWindow& w, GameContext& game) {
  // The numbers first, the pictures last: the small fields are found and checked before any
  // picture is made.
  BindWindow(f, w);
  BindWindow(f, w.GoldWindow);
  size_t lines = w.Lines.size();
  // Writing leaves the count as it is, so the resize then changes nothing; reading sets it from
  // the file.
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
  if (f.Reading() && !Plausible(w)) f.Fail("a message window outside its own bounds");
  BindPictures(f, w);
  BindPictures(f, w.GoldWindow);
}

// TypingChar may equal the length of its line: 5 in a line of five bytes means that all of it is
// typed.
bool MessageWindowState::Plausible(const MessageWindow& w) {
  // What the window indexes with: a position past its page or its digits would read beyond them.
  const int lines = static_cast<int>(w.Lines.size());
  // (A closed window keeps its last typing line past its emptied page: nothing reads it there.)
  const bool typing =
      w.TypingLine >= 0 && w.TypingChar >= 0 &&
      (w.TypingLine >= lines || static_cast<size_t>(w.TypingChar) <= w.Lines[w.TypingLine].size());
  // A choice start of -1 is accepted, but the count may not be negative.
  const bool choices =
      w.choiceStart_ >= -1 && w.choiceCount_ >= 0 && w.choiceCount_ <= MessageWindow::kMaxLines;
  // During number entry the digits held must match NumberDigits exactly: three digits for a
  // four-digit entry are refused. Otherwise only the upper limit counts.
  const bool number = w.NumberDigits >= 0 && w.NumberDigits <= MessageWindow::kMaxNumberDigits &&
                      w.digits_.size() <= static_cast<size_t>(MessageWindow::kMaxNumberDigits) &&
                      (!w.numberEntry_ || w.digits_.size() == static_cast<size_t>(w.NumberDigits));
  const bool window = w.ItemCount >= 0 && w.ItemCount <= 64 && w.CursorIndex >= 0 &&
                      w.CursorIndex <= std::max(w.ItemCount, 1) && w.Columns >= 1 && w.Columns <= 64 &&
                      w.WindowWidth >= 0 && w.WindowHeight >= 0 && w.OpenStep >= 0 && w.OpenStep <= 8 &&
                      w.CloseStep >= 0 && w.CloseStep <= 8;
  return typing && choices && number && window;
}

}  // namespace veskan
