/*
 * Runs the message box: it expands variables and names in the text, types it step by step, and
 * then waits for a key, a choice or a number. StartPage or StartBattlePage comes first, because it
 * clears the page's state; lines, choices, number input, inn question and result target are set
 * after it. Update then counts down delays, continues typing and hands the keys to the entry that
 * is open. A choice goes to the waiting interpreter frame, a number into a variable. The gold
 * window is opened, updated and closed along with the box.
 */
#include "ui/MessageWindow.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "base/Errors.h"
#include "base/TextCodec.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/ScreenBoard.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "script/Interpreter.h"

namespace veskan {
namespace {

constexpr int kWindowWidth = 320;
constexpr int kPageHeight = 80;
// Room for one line of text, which is also what ShowPoolPage puts on a battle page.
constexpr int kBattlePageHeight = 32;
constexpr int kFaceTextX = 80;
// Right margins of typed text, as pen offsets: without a face, beside one.
constexpr int kTextLimit = 298;
constexpr int kFaceTextLimit = 226;

enum Sound { sdCursor = 0, sdDecision = 1, sdCancel = 2, sdBuzzer = 3 };

// The double-byte code pages and their lead bytes.
bool IsLeadIn(const std::string& page, unsigned char c) {
  std::string p = page;
  for (char& ch : p) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (p == "CP932" || p == "SHIFT_JIS" || p == "SJIS") return IsSjisLeadByte(c);
  if (p == "CP936" || p == "GBK" || p == "CP949" || p == "CP950" || p == "BIG5")
    return c >= 0x81 && c <= 0xFE;
  // Other code pages count as single-byte, so their text is handled byte by byte.
  return false;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// "[n]" at `pos`: the number is the longest prefix that reads as an integer (-1 without "[");
// `pos` moves past "]" or to the end of the text.
int32_t ParseBracketNumber(std::string_view text, size_t& pos) {
  // Without a bracket the position stays where it was, so the caller can treat the code as plain
  // text.
  if (pos >= text.size() || text[pos] != '[') return -1;
  size_t end = text.find(']', pos + 1);
  const size_t stop = end == std::string_view::npos ? text.size() : end;
  std::string_view inside = text.substr(pos + 1, stop - pos - 1);
  // The value stays 0 when no prefix parses: "[]" gives 0 and "[12a]" gives 12. A minus sign is
  // accepted, so "[-3]" gives -3, which callers that need an id turn down.
  int32_t value = 0;
  // A number too large for 32 bits keeps the last prefix that parsed.
  for (size_t n = 1; n <= inside.size(); ++n) {
    int32_t v = 0;
    auto [p, ec] = std::from_chars(inside.data(), inside.data() + n, v);
    if (ec == std::errc() && p == inside.data() + n) value = v;
  }
  // An unclosed bracket takes the rest of the text with it: "[5 gold" gives 5 and nothing after it
  // is left to read.
  pos = end == std::string_view::npos ? text.size() : end + 1;
  return value;
}

}  // namespace

// An empty pool gives an empty string, just as a blank line does. A caller that has to tell them
// apart asks PoolCount first.
std::string MessagePool::PoolTake() {
  if (lines_.empty()) return {};
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

MessageWindow::MessageWindow(GameContext& context, MessagePool& pool)
    : Window(context), GoldWindow(context), pool_(pool) {}

bool MessageWindow::IsLeadByte(unsigned char c) const {
  return Context().Codec ? IsLeadIn(Context().Codec->CodePage(), c) : IsSjisLeadByte(c);
}

bool MessageWindow::FaceActive() const { return System().FaceActive(); }
bool MessageWindow::FaceOnLeft() const { return FaceActive() && !System().FaceRight; }

// --- pages

void MessageWindow::ResetPage() {
  Lines.clear();
  Columns = 1;
  ItemCount = 0;
  TextX = 14;
  CursorWidth = WindowWidth - 28;
  TypingLine = TypingChar = TypingX = 0;
  TextColor = 0;
  TextSpeed = 1;
  TypingDelay = 0;
  WaitingInText = CloseWithoutKey = false;
  CancelChoice = 0;
  // Drops the previous page's target, so an answer cannot go to an older frame. The target must be
  // set again after each page start.
  target_ = {};
  NumberValue = NumberDigits = NumberVariable = 0;
  InnQuestion = false;
  InnPriceValue = 0;
  typingDone_ = numberEntry_ = false;
  // -1 means that the page has no choices; PlainText and ChoiceTexts rely on it.
  choiceStart_ = -1;
  choiceCount_ = 0;
  digits_.clear();
}

void MessageWindow::StartBattlePage() {
  Position = 0;
  Setup(0, 0, false, kBattlePageHeight, kWindowWidth);
  ResetPage();
}

void MessageWindow::StartPage() {
  SystemState& system = System();
  if (system.CurrentScene != scField) {
    Position = 0;
    Setup(0, 0, false, kPageHeight, kWindowWidth);
  } else {
    // Saved games may hold any number here.
    Position = std::clamp(system.MessagePosition, 0, 2);
    FieldScene* field = static_cast<FieldScene*>(Context().Scene(scField));
    if (system.MessageAvoidsHero && field && field->World().Characters && field->World().Characters->Party) {
      const int screenY = field->World().Characters->Party->ScreenY();
      // The box moves away from the hero. From the middle it goes to the top for a hero at y 120
      // or lower down, otherwise to the bottom. From the top or bottom it moves when the hero is
      // at 112 or above, or below 151; in between, at 130 for example, the chosen position stays.
      if (Position == 1)
        Position = screenY >= 120 ? 0 : 2;
      else if (screenY <= 112)
        Position = 2;
      else if (screenY > 151)
        Position = 0;
    }
    // The opening movement is shown for the first page. Later pages replace the text at once,
    // until Hide clears the flag.
    Setup(0, kPageHeight * Position, !staysOpen_, kPageHeight, kWindowWidth);
    staysOpen_ = true;
    // Both pictures are wiped after Setup on each page, which leaves the text without a box behind
    // it.
    if (system.MessageTransparent == 1) {
      WindowPicture.FillArea(WindowPicture.GetBounds(), 0);
      FramePicture.FillArea(FramePicture.GetBounds(), 0);
    }
  }
  ResetPage();
}

std::string MessageWindow::ExpandVariables(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' && i + 1 < text.size()) {
      const char code = Upper(text[i + 1]);
      if (code == 'V') {
        size_t pos = i + 2;
        // With variable 3 at 12, "\V[3]" becomes "12". Without a bracket, or with a negative
        // number, the code is copied as it is.
        const int32_t id = ParseBracketNumber(text, pos);
        if (id >= 0) {
          out += std::to_string(System().GetVariable(id));
          i = pos;
          continue;
        }
      } else if (code == '_') {
        // Byte 1 stands for a narrow space from here on: Type moves the pen 3 pixels for it
        // instead of 6, and PlainText turns it into a normal space.
        out += '\x01';
        i += 2;
        continue;
      }
      // Other codes are copied as a pair. This also steps over a double backslash as a whole, so
      // its second half cannot start a code with the letter after it.
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    // A lead byte cut off by the end of the text is copied alone.
    const size_t n = IsLeadByte(c) && i + 1 < text.size() ? 2 : 1;
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string MessageWindow::ExpandNames(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' && i + 1 < text.size()) {
      if (Upper(text[i + 1]) == 'N') {
        size_t pos = i + 2;
        int32_t id = ParseBracketNumber(text, pos);
        if (id >= 0) {
          const GameContext& game = Context();
          // Number 0 means the first member of the party.
          if (id == 0) id = game.Party && game.Party->MemberCount() > 0 ? game.Party->MemberId(0) : 0;
          // The code disappears from the text even when no hero has this id; nothing is put in its
          // place.
          if (game.Heroes)
            if (const Hero* hero = game.Heroes->FindById(id)) out += hero->Name();
          i = pos;
          continue;
        }
      }
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    const size_t n = IsLeadByte(c) && i + 1 < text.size() ? 2 : 1;
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

void MessageWindow::AddLine(std::string_view text) {
  if (LineCount() >= kMaxLines) return;
  // A gold code at the very start opens the gold window together with the page, before typing
  // reaches it. When Type comes to the code later, ShowGold finds the window open and does
  // nothing.
  if (Lines.empty() && text.size() >= 2 && text[0] == '\\' && text[1] == '$') ShowGold();
  // Variables are expanded first, so they can supply a hero's number: with variable 3 at 12,
  // "\N[\V[3]]" becomes "\N[12]" and then that hero's name.
  Lines.push_back(ExpandNames(ExpandVariables(text)));
}

void MessageWindow::AddChoice(std::string_view text) {
  if (LineCount() >= kMaxLines) return;
  // The first choice fixes where the cursor rows begin: after two lines of text that is 2 * 16 + 8
  // = 40. Text lines therefore have to be added before the choices.
  if (choiceCount_ == 0) {
    FirstRowY = LineCount() * 16 + 8;
    choiceStart_ = LineCount();
  }
  // The two spaces indent the choice; ChoiceTexts takes exactly these two off again.
  AddLine(std::string("  ").append(text));
  ++choiceCount_;
  ++ItemCount;
}

void MessageWindow::ShowGold() {
  if (System().CurrentScene != scField) return;
  if (GoldWindow.IsVisible() && !GoldWindow.IsClosing()) return;
  // Closing in its first step: it is hidden and opens again at once.
  const bool reopen = GoldWindow.CloseStep == 1;
  if (reopen) GoldWindow.Hide();
  // Opens at the edge away from the box: at the bottom (208 + 32 = 240) when the box is at the
  // top, otherwise at the top.
  GoldWindow.Setup(232, Position == 0 ? 208 : 0, !reopen, 32, 88);
  GoldWindow.Refresh();
}

void MessageWindow::SetResultTarget(Interpreter* scripter, const FrameHandle& frame) {
  target_.Scripter = scripter;
  target_.Frame = frame;
}

void MessageWindow::SetInnQuestion(int32_t price) {
  InnQuestion = true;
  InnPriceValue = price;
  innPending_ = true;
  // Until the player answers, the result is 1, the second choice. StoreResult replaces it.
  innAnswer_ = 1;
}

void MessageWindow::SetNumberInput(int digits, int32_t variable) {
  // At least one digit, because a count above 0 is what makes Update open the number entry.
  NumberDigits = std::clamp(digits, 1, kMaxNumberDigits);
  NumberVariable = variable;
  NumberValue = 0;
}

void MessageWindow::StoreResult(int value) {
  if (InnQuestion) {
    innAnswer_ = value;
    // The answer also selects the inn's case, when the command named its frame.
    if (!target_.Scripter) return;
  }
  Interpreter* s = target_.Scripter;
  // Outside an inn question an answer without an interpreter has nowhere to go and counts as a
  // program error.
  if (!s) throw GameError("Assertion failure (GameWindows, line " + std::to_string(__LINE__) + ")");
  // The frame may have ended while the window was open (an erased event, a page change): the
  // answer then belongs to nobody.
  s->SetBranchResult(target_.Frame, static_cast<uint8_t>(value));
}

bool MessageWindow::ShowPoolPage(bool battle) {
  System().FaceShown = false;
  if (battle)
    StartBattlePage();
  else
    StartPage();
  const int capacity = battle ? 1 : kMaxLines;
  // Blank lines before the text are skipped, and one after it ends the page and is used up. From
  // "", "A", "B", "", "C" the first field page shows A and B and the next one C.
  while (pool_.PoolCount() > 0 && LineCount() < capacity) {
    std::string line = pool_.PoolTake();
    if (!line.empty())
      AddLine(line);
    else if (LineCount() > 0)
      break;
  }
  if (LineCount() > 0) return true;
  // There was nothing left to show, so the box that was just set up closes again and the caller
  // gets false.
  Close();
  return false;
}

void MessageWindow::ClearFaceSelection() {
  SystemState& system = System();
  system.FaceName.clear();
  system.LoadFace();
}

void MessageWindow::Hide() {
  Window::Hide();
  Lines.clear();
  GoldWindow.Hide();
  // The next page opens with its movement again.
  staysOpen_ = false;
  typingDone_ = numberEntry_ = false;
  choiceCount_ = 0;
}

void MessageWindow::Close() {
  Window::Close();
  GoldWindow.Close();
  // In battle the box goes away at once, without a closing movement.
  if (System().CurrentScene == scBattle) Hide();
}

// --- typing

bool MessageWindow::InstantByKeys() const {
  const GameContext& game = Context();
  if (game.Display && game.Display->FastForwarding()) return true;
  return game.Flags.IsTestPlay && game.Input && game.Input->IsHeld(liShift);
}

void MessageWindow::FinishTyping() {
  typingDone_ = true;
  FrameCounter = 0;  // the arrow shows at once
  if (choiceCount_ > 0) {
    // Beside a face the choice cursor shrinks to 320 - 100 = 220 pixels and starts at 86 when the
    // face is on the left, so that it does not cover it.
    if (FaceActive()) {
      CursorWidth = WindowWidth - 100;
      TextX = System().FaceRight ? 14 : 86;
    }
    CursorIndex = 0;
    SetCursorActive(true);
  }
  // Holds the input back for one more frame before a key can confirm a choice or close the page.
  TypingDelay = 1;
}

bool MessageWindow::Type() {
  const bool faceLeft = FaceOnLeft();
  const int penX = faceLeft ? kFaceTextX : 8;
  const int limit = FaceActive() ? kFaceTextLimit : kTextLimit;
  // Types until a step has to wait for a later frame, or to the end of the page when instant. It
  // returns true in each case, which tells Update that this frame is used up.
  while (TypingLine < LineCount()) {
    const std::string& line = Lines[static_cast<size_t>(TypingLine)];
    const size_t n = line.size();
    size_t pos = static_cast<size_t>(TypingChar);
    if (pos >= n) {
      ++TypingLine;
      TypingChar = TypingX = 0;
      // Instant typing ends with its line unless the keys ask for it. A code that turns it on has
      // to be repeated on the next line.
      instant_ = InstantByKeys();
      continue;
    }
    // Control codes.
    if (line[pos] == '\\' && pos + 1 < n && line[pos + 1] != '\\') {
      const char code = Upper(line[pos + 1]);
      size_t next = pos + 2;
      if (code == 'C' || code == 'S') {
        const int32_t value = ParseBracketNumber(line, next);
        // A number outside 0 to 19, or a missing bracket, leaves the colour as it was.
        if (code == 'C' && value >= 0 && value < 20) TextColor = value;
        // The range keeps the delay sums from going below zero; a missing number reads as -1 and
        // becomes 1, the fastest speed.
        if (code == 'S') TextSpeed = std::clamp(value, 1, 20);
        TypingChar = static_cast<int32_t>(next);
        continue;
      }
      // The position moves past the code before it acts, since several codes return from here and
      // typing must go on behind them.
      TypingChar = static_cast<int32_t>(next);
      switch (code) {
        case '!':
          WaitingInText = true;
          FrameCounter = 0;
          break;
        case '$':
          ShowGold();
          break;
        case '.':
          if (!instant_) TypingDelay = 15;
          break;
        case '|':
          if (!instant_) TypingDelay = 60;
          break;
        case '^':
          CloseWithoutKey = true;
          break;
        case '>':
          instant_ = true;
          break;
        case '<':
          instant_ = false;
          break;
        default:
          break;
      }
      if (WaitingInText) return true;
      if (!instant_) {
        // A code takes at least as long as the speed asks for: at speed 3 a "\." waits max(15, 2)
        // = 15 frames, and a code without a pause of its own waits 2.
        TypingDelay = std::max(TypingDelay, TextSpeed - 1);
        return true;
      }
      continue;
    }
    // One character; "\\" types its second backslash.
    if (line[pos] == '\\' && pos + 1 < n) ++pos;
    const auto at = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
    size_t bytes = 1;
    if (IsLeadByte(at(pos))) {
      bytes = pos + 1 < n ? 2 : 1;
    } else if (pos + 1 < n) {
      const unsigned char second = at(pos + 1);
      if (at(pos) == '$') {
        // A special glyph or "$$"; a "$" before a control code or a double-byte letter stands
        // alone, so that neither loses its first byte.
        if (second != '\\' && !IsLeadByte(second)) bytes = 2;
      } else if (TextSpeed == 1 && !IsLeadByte(second) && second != '\\' && second != '$') {
        // At speed 1 two single-byte letters go in one step. The second is left for the next step
        // when it starts a code, a glyph or a double-byte letter.
        bytes = 2;
      }
    }
    const std::string_view typed = std::string_view(line).substr(pos, bytes);
    int advance = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
      // "$$" takes the width of one letter, while "$" with another letter is a glyph two letters
      // wide.
      if (typed[i] == '$' && i + 1 < typed.size() && typed[i + 1] == '$') {
        advance += 6;
        ++i;
      } else {
        advance += typed[i] == '\x01' ? 3 : 6;
      }
    }
    // Text beyond the margin is not drawn, but the pen and the position still move on, so typing
    // reaches the end. Without a face 50 letters come to 300 pixels and fit into 304; the 51st
    // would need 306.
    if (TypingX + 6 * static_cast<int>(bytes) <= limit + 6)
      DrawText(penX + TypingX, 16 * TypingLine + 8, true, TextColor, typed);
    TypingX += advance;
    TypingChar = static_cast<int32_t>(pos + bytes);
    const bool lineDone = static_cast<size_t>(TypingChar) >= n;
    if (lineDone) {
      ++TypingLine;
      TypingChar = TypingX = 0;
      instant_ = InstantByKeys();
    }
    if (TypingLine >= LineCount()) break;
    if (instant_) continue;
    // Longer letters wait longer: at speed 4 one byte gives 4 / 2 = 2 frames and a double-byte
    // letter 4. The larger of this and a pause already set counts.
    if (TextSpeed > 1) TypingDelay = std::max(TypingDelay, static_cast<int32_t>(bytes) * TextSpeed / 2);
    return true;
  }
  FinishTyping();
  return true;
}

// --- choices and numbers

void MessageWindow::StartNumberEntry() {
  numberEntry_ = true;
  // Each digit is a column of its own, so the base window moves the cursor between digits as it
  // does between items.
  Columns = ItemCount = NumberDigits;
  TextX = FaceOnLeft() ? 92 : 20;
  FirstRowY = LineCount() * 16 + 8;
  CursorWidth = 6;
  ColumnWidth = 12;
  NumberValue = std::clamp(NumberValue, 0, kMaxNumber);
  digits_.assign(static_cast<size_t>(NumberDigits), 0);
  // Fills the digits from the right: 45 with four digits becomes 0, 0, 4, 5.
  for (int i = NumberDigits - 1, v = NumberValue; i >= 0; --i, v /= 10)
    digits_[static_cast<size_t>(i)] = v % 10;
  CursorIndex = 0;
  RedrawDigits();
  SetCursorActive(true);
}

void MessageWindow::RedrawDigits() {
  for (int i = 0; i < NumberDigits; ++i) {
    const Rect cell = ContentsRect(i);
    // The cell is cleared before its digit is drawn, or the old digit would show through.
    ContentsPicture.FillArea(cell, 0);
    const char digit[2] = {static_cast<char>('0' + digits_[static_cast<size_t>(i)]), 0};
    DrawText(TextX + 12 * i, cell.Top, false, 0, digit);
    DrawCursorItem(i, i == CursorIndex);
  }
}

void MessageWindow::UpdateChoices() {
  const MultiInput& input = *Context().Input;
  SystemState& system = System();
  if (input.IsPressed(liDecision)) {
    const bool short_ = Context().Party && Context().Party->Gold < InnPriceValue;
    // The inn's first choice is refused while the party has less gold than the price, and the box
    // stays open. Other questions are not checked.
    if (InnQuestion && CursorIndex == 0 && short_) {
      system.PlaySystemSound(sdBuzzer);
      return;
    }
    system.PlaySystemSound(sdDecision);
    StoreResult(CursorIndex);
    Close();
  } else if (input.IsPressed(liCancel) && CancelChoice > 0) {
    system.PlaySystemSound(sdCancel);
    // CancelChoice counts from 1, with 0 for a page that cannot be cancelled, while results count
    // from 0: a value of 2 stores 1.
    StoreResult(CancelChoice - 1);
    Close();
  }
}

void MessageWindow::UpdateNumberEntry() {
  const MultiInput& input = *Context().Input;
  SystemState& system = System();
  uint8_t& digit = digits_[static_cast<size_t>(std::clamp(CursorIndex, 0, NumberDigits - 1))];
  const int before = digit;
  if (input.IsRepeated(liUp)) digit = static_cast<uint8_t>((digit + 1) % 10);
  // Adding 9 and taking the remainder steps down without going negative: 0 becomes 9. A digit
  // turns over by itself and does not carry into its neighbour.
  if (input.IsRepeated(liDown)) digit = static_cast<uint8_t>((digit + 9) % 10);
  if (digit != before) {
    system.PlaySystemSound(sdCursor);
    NumberValue = 0;
    for (uint8_t d : digits_) NumberValue = NumberValue * 10 + d;
    RedrawDigits();
  }
  if (input.IsPressed(liDecision)) {
    system.PlaySystemSound(sdDecision);
    // The variable is written on confirmation, not while the digits change. This entry has no
    // cancel key, so it ends with a number.
    system.SetVariable(NumberVariable, NumberValue);
    Close();
  }
}

void MessageWindow::Update() {
  if (!IsVisible()) return;
  Window::Update();
  GoldWindow.Update();
  // Visibility is tested again because the update above may have finished closing the box. Typing
  // and keys wait for step 8, when it is fully open.
  if (!IsVisible() || OpenStep != 8) return;
  if (TypingDelay > 0) {
    --TypingDelay;
    return;
  }
  const MultiInput& input = *Context().Input;
  const bool key = input.IsPressed(liDecision) || input.IsPressed(liCancel);
  if (WaitingInText) {
    if (!key) return;
    WaitingInText = false;
  }
  instant_ = InstantByKeys();
  if (!typingDone_ && Type()) return;
  // Must come before the CursorActive test: the number entry also turns the cursor on, and its
  // keys would otherwise be taken as a choice.
  if (numberEntry_) {
    UpdateNumberEntry();
    return;
  }
  if (CursorActive) {
    UpdateChoices();
    return;
  }
  // Reached once the text is typed and no choice has the cursor, so choices come before a number
  // on the same page.
  if (NumberDigits > 0) {
    StartNumberEntry();
    return;
  }
  // The code for closing without a key takes effect here, so a page with choices or a number still
  // waits for its answer.
  if (CloseWithoutKey || key) Close();
}

void MessageWindow::Draw(ScreenBoard& board) {
  if (!IsVisible()) return;
  Window::Draw(board);
  SystemState& system = System();
  if (IsReady() && FaceActive()) {
    Sheet& face = system.FaceSheet();
    board.Draw(WindowX + (system.FaceRight ? 256 : 16), WindowY + 16, face.GetBounds(), face);
  }
  // The arrow shows for 20 frames and is gone for 20. Typing resets the counter when it starts to
  // wait, so the arrow begins visible. It stays away while a choice or number has the keys.
  if (IsReady() && !CursorActive && !numberEntry_ && (FrameCounter / 20) % 2 == 0 &&
      (typingDone_ || WaitingInText) && !CloseWithoutKey)
    Skin().DrawDownArrow(board, WindowWidth / 2 + WindowX - 8, WindowY + WindowHeight - 8);
  GoldWindow.Draw(board);
}

// --- what the dump shows

std::string MessageWindow::PlainText() const {
  std::string out;
  // Stops before the first choice; ChoiceTexts gives the rest.
  const int end = choiceStart_ >= 0 ? choiceStart_ : LineCount();
  for (int l = 0; l < end; ++l) {
    if (l > 0) out += '\n';
    const std::string& line = Lines[static_cast<size_t>(l)];
    for (size_t i = 0; i < line.size();) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      if (c == '\\' && i + 1 < line.size()) {
        const char code = Upper(line[i + 1]);
        size_t next = i + 2;
        // A double backslash gives one, colour and speed codes go together with their bracket, and
        // other codes vanish as a pair. Dollar glyphs are not codes and stay in the text.
        if (code == '\\')
          out += '\\';
        else if (code == 'C' || code == 'S')
          ParseBracketNumber(line, next);
        i = next;
        continue;
      }
      if (c == 0x01) {
        out += ' ';
        ++i;
        continue;
      }
      const size_t n = IsLeadByte(c) && i + 1 < line.size() ? 2 : 1;
      out.append(line, i, n);
      i += n;
    }
  }
  return out;
}

std::vector<std::string> MessageWindow::ChoiceTexts() const {
  std::vector<std::string> out;
  if (choiceStart_ < 0) return out;
  for (int l = choiceStart_; l < LineCount(); ++l) {
    const std::string& line = Lines[static_cast<size_t>(l)];
    // Takes off the two spaces added by AddChoice. Control codes stay in the text here, unlike in
    // PlainText.
    out.push_back(line.size() >= 2 ? line.substr(2) : line);
  }
  return out;
}

}  // namespace veskan
