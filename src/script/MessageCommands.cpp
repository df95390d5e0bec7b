// Messages, message options, faces, choices, number input and key input processing.
#include "script/MessageCommands.h"

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "script/CommandHandlers.h"
#include "script/EventCode.h"
#include "script/Interpreter.h"
#include "script/ScriptMessagePort.h"

namespace veskan {
namespace {

constexpr int kMaxPageLines = ScriptMessagePort::kMaxPageLines;
constexpr int32_t kChoiceCase = 20140;
// With this value as a choice command's first parameter, one of the cases that follow takes up no
// line on the page.
constexpr int32_t kCancelTakesCase = 5;

// A page that is gone or going: the command opens one of its own.
void OpenPageUnlessShown(Interpreter& s, ScriptMessagePort& w) {
  // A page that is open and not closing is reused, which lets choices or a number input join the
  // text already on it.
  if (w.IsVisible() && !w.IsClosing()) return;
  s.Game().System->FaceShown = true;
  w.StartPage();
}

// The choices that follow a choice command: its cases at its indent, up to the first other
// command there.
int CountChoices(const InterpreterFrame& frame, size_t choicesAt) {
  const int32_t indent = frame.Commands[choicesAt].Indent;
  int count = 0;
  for (size_t i = choicesAt + 1; i < frame.Commands.Count(); ++i) {
    const EventCommand& c = frame.Commands[i];
    // Case bodies and any choices nested in them have a different indent, so they are passed over
    // without ending the count.
    if (c.Indent != indent) continue;
    if (c.Code != kChoiceCase) break;
    ++count;
  }
  return count;
}

}  // namespace

namespace commands {

// Puts the choices on the page and returns false to wait. The answer comes later through the
// handle, which names this frame and indent, so it is dropped if the frame has gone by then.
bool ShowChoices(Interpreter& s, const EventCommand& line) {
  ScriptMessagePort* w = s.Messages();
  if (!w) return true;
  const int32_t indent = line.Indent;
  OpenPageUnlessShown(s, *w);
  w->SetCancelChoice(line.Param(0));
  const InterpreterFrame& frame = s.TopFrame();
  // Pc must already be past the choice command. If it still stood on it, the command itself would
  // end the loop at once and no choice would be added.
  for (size_t i = static_cast<size_t>(frame.Pc); i < frame.Commands.Count(); ++i) {
    const EventCommand& c = frame.Commands[i];
    if (c.Indent != indent) continue;
    // Cases 0 to 3 become lines; a case numbered 4 ends the list, so it is not offered as a
    // choice.
    if (c.Code != kChoiceCase || c.Param(0) > 3) break;
    w->AddChoice(c.Text);
  }
  s.WaitingForMessage = true;
  s.TopFrame().EnsureBranchSlot(indent);
  w->SetResultTarget(&s, s.HoldResult(indent));
  return false;
}

bool InputNumber(Interpreter& s, const EventCommand& line) {
  ScriptMessagePort* w = s.Messages();
  if (!w) return true;
  OpenPageUnlessShown(s, *w);
  w->SetNumberInput(line.Param(0), line.Param(1));
  s.WaitingForMessage = true;
  return false;
}

// Joins the text lines that follow into one page, moving Pc past them, and then tries to put a
// following choice or number input on the same page. Without a message port the joined lines are
// still stepped over, so that they do not run as commands.
bool ShowMessage(Interpreter& s, const EventCommand& line) {
  ScriptMessagePort* w = s.Messages();
  InterpreterFrame& frame = s.TopFrame();
  if (!w) {
    while (frame.Current() && frame.Current()->Code == 20110) ++frame.Pc;
    return true;
  }
  s.Game().System->FaceShown = true;
  w->StartPage();
  w->AddLine(line.Text);
  while (frame.Current() && frame.Current()->Code == 20110) {
    w->AddLine(frame.Current()->Text);
    ++frame.Pc;
  }
  s.WaitingForMessage = true;
  const EventCommand* next = frame.Current();
  if (next && next->Code == 10140) {
    // Two text lines and three cases, one of them for cancel, need 2 + (3 - 1) = 4 lines. If that
    // is over the limit, Pc stays on the choice command, which then runs later by itself.
    const int count =
        CountChoices(frame, static_cast<size_t>(frame.Pc)) - (next->Param(0) == kCancelTakesCase ? 1 : 0);
    if (count + w->LineCount() <= kMaxPageLines) {
      // ShowChoices reads its cases from Pc, so Pc has to move first; next stays valid because the
      // list itself does not change.
      ++frame.Pc;
      return ShowChoices(s, *next);
    }
  } else if (next && next->Code == 10150 && w->LineCount() < kMaxPageLines) {
    ++frame.Pc;
    return InputNumber(s, *next);
  }
  return false;
}

bool MessageOptions(Interpreter& s, const EventCommand& line) {
  SystemState& system = *s.Game().System;
  system.MessageTransparent = line.Param(0);
  system.MessagePosition = line.Param(1);
  system.MessageAvoidsHero = line.Param(2) != 0;
  system.MessageKeepsEventsRunning = line.Param(3) != 0;
  return true;
}

bool SelectFace(Interpreter& s, const EventCommand& line) {
  SystemState& system = *s.Game().System;
  system.FaceName = line.Text;
  system.FaceIndex = line.Param(0);
  system.FaceRight = line.Param(1);
  system.FaceMirrored = line.Param(2) != 0;
  // Called last, when the whole new selection is in place.
  system.LoadFace();
  return true;
}

bool KeyInput(Interpreter& s, const EventCommand& line) {
  const int32_t n = line.ParamCount();
  auto flag = [&](int i) { return line.Param(i) != 0; };
  s.KeyVariable = line.Param(0);
  s.KeyDirections = flag(2);
  s.KeyDecision = flag(3);
  s.KeyCancel = flag(4);
  // These fields outlive the command, so they are cleared first; the shorter layouts below do not
  // set them all, and keys from an earlier command would still be accepted.
  s.KeyNumbers = s.KeyOperators = s.Timing = false;
  s.TimeVariable = 0;
  s.KeyShift = s.KeyDown = s.KeyLeft = s.KeyRight = s.KeyUp = false;
  // The parameter count picks the layout. More than 10 has digits, operators, timer, shift and
  // single arrows; exactly 10 has only shift and the arrows; 6 to 9 has digits, operators and
  // timer. In the first two the single arrows replace the direction flag read above.
  if (n > 10) {
    s.KeyNumbers = flag(5);
    s.KeyOperators = flag(6);
    s.TimeVariable = line.Param(7);
    s.Timing = flag(8);
    s.KeyDirections = false;
    s.KeyShift = flag(9);
    s.KeyDown = flag(10);
    s.KeyLeft = flag(11);
    s.KeyRight = flag(12);
    s.KeyUp = flag(13);
  } else if (n == 10) {
    s.KeyDirections = false;
    s.KeyShift = flag(5);
    s.KeyDown = flag(6);
    s.KeyLeft = flag(7);
    s.KeyRight = flag(8);
    s.KeyUp = flag(9);
  } else if (n >= 6) {
    s.KeyNumbers = flag(5);
    s.KeyOperators = flag(6);
    s.TimeVariable = line.Param(7);
    s.Timing = flag(8);
  }
  // The four single keys together are the direction set, with its own priority.
  if (n > 5 && s.KeyDown && s.KeyLeft && s.KeyRight && s.KeyUp) {
    // ReadKeyCode tests single arrows last and the direction set first. With up and decision both
    // pressed, the set gives 5, while single keys would give 4.
    s.KeyDown = s.KeyLeft = s.KeyRight = s.KeyUp = false;
    s.KeyDirections = true;
  }
  if (s.Timing) s.TimeCount = 0;
  // Only the low byte decides: 256 does not wait, 257 does.
  if ((line.Param(1) & 0xFF) != 0) {
    s.WaitingForKey = true;
    // A key already down when the command runs does not count.
    if (s.Game().Input) s.Game().Input->PollTwice();
    return true;
  }
  // Without waiting, the keys held now are read once, and 0 is stored when there are none.
  s.Game().System->SetVariable(s.KeyVariable, ReadKeyCode(s, false));
  s.RefreshPages();
  return true;
}

}  // namespace commands

// Later tests overwrite earlier ones, so their order is the priority: up from the direction set
// together with cancel gives 6, and a single arrow beats everything before it.
int32_t ReadKeyCode(const Interpreter& s, bool pressedOnly) {
  const MultiInput* input = s.Game().Input;
  if (!input) return 0;
  auto down = [&](int key) { return pressedOnly ? input->IsPressed(key) : input->IsHeld(key); };
  int32_t code = 0;
  if (s.KeyDirections) {
    if (pressedOnly) {
      if (down(liUp))
        code = 4;
      else if (down(liRight))
        code = 3;
      else if (down(liLeft))
        code = 2;
      else if (down(liDown))
        code = 1;
    } else {
      // Halving turns 2, 4, 6 and 8 into codes 1 to 4, and 0 stays 0.
      code = input->Direction / 2;
    }
  }
  if (s.KeyDecision && down(liDecision)) code = 5;
  if (s.KeyCancel && down(liCancel)) code = 6;
  if (s.KeyNumbers)
    for (int digit = 9; digit >= 0; --digit)
      if (down(liDigit0 + digit)) {
        // The search goes down from 9, so 3 and 7 together give 17.
        code = 10 + digit;
        break;
      }
  // An operator replaces a digit's code: 7 with plus gives 20, not 17.
  if (s.KeyOperators) {
    if (down(liPoint))
      code = 24;
    else if (down(liDivide))
      code = 23;
    else if (down(liTimes))
      code = 22;
    else if (down(liMinus))
      code = 21;
    else if (down(liPlus))
      code = 20;
  }
  if (s.KeyShift && down(liShift)) code = 7;
  if (s.KeyDown && down(liDown)) code = 1;
  if (s.KeyLeft && down(liLeft)) code = 2;
  if (s.KeyRight && down(liRight)) code = 3;
  if (s.KeyUp && down(liUp)) code = 4;
  return code;
}

// Returns true once a key has ended the wait. Until then each poll stores 0 in the variable,
// except while a message is visible, when nothing is read or stored.
bool PollKeyInput(Interpreter& s) {
  if (s.MessageVisible()) return false;
  SystemState& system = *s.Game().System;
  const int32_t code = ReadKeyCode(s, true);
  system.SetVariable(s.KeyVariable, code);
  s.RefreshPages();
  // The code read decides, not the variable: a variable id of 0 or less reads 0 for ever.
  if (code == 0) return false;
  s.WaitingForKey = false;
  // Whole division drops the remainder: a count of 45 stores 7.
  if (s.Timing) system.SetVariable(s.TimeVariable, s.TimeCount / 6);
  return true;
}

}  // namespace veskan
