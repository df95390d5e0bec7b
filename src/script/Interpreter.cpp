/*
 * Runs lists of event commands on a stack of frames, each with its list, its position and its
 * branch selectors. StartList clears all state and pushes the first frame, PushCall adds one for a
 * called event, and EndFrame takes the top one off. Step settles pending waits, fetches the
 * command at Pc, asks Gate whether the message window holds it back, moves Pc past it and calls
 * its handler. Handlers steer the list through the same frames and leave wait flags that a later
 * Step checks before it fetches anything.
 */
#include "script/Interpreter.h"

#include <string>

#include "base/Errors.h"
#include "data/FixedMessages.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "map/FieldCharacters.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "script/CommandTable.h"
#include "script/EventCode.h"
#include "script/MainInterpreter.h"
#include "script/MessageCommands.h"
#include "script/ParallelInterpreter.h"
#include "script/ScriptMessagePort.h"
#include "script/ScriptTrace.h"

namespace veskan {
namespace {

[[noreturn]] void ThrowAssertion(int line) {
  throw GameError("Assertion failure (Interpreter, line " + std::to_string(line) + ")");
}

}  // namespace

Interpreter::Interpreter(GameContext& game) : game_(game), commands_(CommandTable::Commands()) {}

// StartList relies on this to begin without leftovers: a wait that is not cleared here would hold
// up the next list. Both counters only go up, and Step compares resetCount_ to notice a reset made
// under a running command.
void Interpreter::Reset() {
  Frames.PopAll();
  ++frameSerial_;
  ++resetCount_;
  WaitingForMessage = EscapeEndsEvent = WaitingForMoves = WaitingForKey = false;
  KeyVariable = 0;
  KeyDirections = KeyDecision = KeyCancel = false;
  WaitFrames = 0;
  WaitingForAnyKey = Timing = false;
  TimeVariable = TimeCount = 0;
  KeyNumbers = KeyOperators = KeyShift = false;
  KeyDown = KeyLeft = KeyRight = KeyUp = false;
}

// Ties each chunk id to its field; an id without a case binds nothing. TimeCount and the two
// counters have no chunk here.
void Interpreter::BindChunk(uint32_t id, CatalogVarData& d, bool /*reading*/) {
  switch (id) {
    case 1:
      d.List("frames", Frames);
      break;
    case 4:
      d.Boolean("waiting_for_message", WaitingForMessage);
      break;
    case 11:
      d.Boolean("escape_ends_event", EscapeEndsEvent);
      break;
    case 13:
      d.Boolean("waiting_for_moves", WaitingForMoves);
      break;
    case 21:
      d.Boolean("waiting_for_key", WaitingForKey);
      break;
    case 22:
      d.Integer("key_variable", KeyVariable);
      break;
    case 23:
      d.Boolean("key_directions", KeyDirections);
      break;
    case 24:
      d.Boolean("key_decision", KeyDecision);
      break;
    case 25:
      d.Boolean("key_cancel", KeyCancel);
      break;
    case 26:
      d.Boolean("key_numbers", KeyNumbers);
      break;
    case 27:
      d.Boolean("key_operators", KeyOperators);
      break;
    case 28:
      d.Boolean("key_shift", KeyShift);
      break;
    case 31:
      d.Integer("wait_frames", WaitFrames);
      break;
    case 32:
      d.Integer("time_variable", TimeVariable);
      break;
    case 35:
      d.Boolean("key_down", KeyDown);
      break;
    case 36:
      d.Boolean("key_left", KeyLeft);
      break;
    case 37:
      d.Boolean("key_right", KeyRight);
      break;
    case 38:
      d.Boolean("key_up", KeyUp);
      break;
    case 41:
      d.Boolean("timing", Timing);
      break;
    case 42:
      d.Boolean("waiting_for_any_key", WaitingForAnyKey);
      break;
    default:
      break;
  }
}

void Interpreter::StartList(int32_t eventId, const EventCommandList& list, bool startedByKey) {
  Reset();
  InterpreterFrame& frame = Frames.Push();
  frame.Commands.CopyFrom(list);
  frame.EventId = eventId;
  frame.StartedByKey = startedByKey;
}

InterpreterFrame& Interpreter::PushCall(int32_t eventId, const EventCommandList& list) {
  // Tested before the push: with exactly kMaxFrames frames a call still goes through, with one
  // more it throws. An event that keeps calling itself thus ends in an error instead of growing
  // the stack without end.
  if (Frames.Count() > kMaxFrames) throw GameError("Event call stack overflow.");
  InterpreterFrame& frame = Frames.Push();
  frame.Commands.CopyFrom(list);
  frame.EventId = eventId;
  return frame;
}

// The handle names the frame by its serial, not by a pointer, so it can be kept while frames come
// and go. With no list running it is empty.
FrameHandle Interpreter::HoldResult(int32_t indent) const {
  if (!IsRunning()) return {};
  return {TopFrame().Serial, indent};
}

// Stores the answer at the depth the handle was taken for, where the case commands compare it with
// their own value. False means the frame is no longer there and nothing was stored.
bool Interpreter::SetBranchResult(const FrameHandle& handle, uint8_t selector) {
  InterpreterFrame* frame = FrameOf(handle);
  if (!frame) return false;
  frame->Branch(handle.Indent) = selector;
  return true;
}

void Interpreter::EndFrame() {
  // Only the last frame gives the map event free; while a caller is still on the stack the run
  // goes on. This must come before the pop, since the event id is read from the frame.
  if (Frames.Count() == 1 && TopFrame().EventId > 0) {
    if (MapEvent* e = FindEvent(TopFrame().EventId)) {
      e->UpdateFacing();
      e->Running = false;
    }
    if (ScriptMessagePort* m = Messages()) m->ClearFaceSelection();
  }
  Frames.Pop();
  ++frameSerial_;
  // The waits end with the frame, so a caller goes on at once with the command after its call.
  WaitingForMessage = WaitingForMoves = WaitingForKey = WaitingForAnyKey = Timing = false;
  TimeCount = 0;
  WaitFrames = 0;
}

ScriptMessagePort* Interpreter::Messages() const { return game_.Messages; }

bool Interpreter::MessageVisible() const {
  const ScriptMessagePort* m = Messages();
  return m && m->IsVisible();
}

FieldScene* Interpreter::Field() const { return static_cast<FieldScene*>(game_.Scene(scField)); }

MapEvent* Interpreter::FindEvent(int32_t id) const {
  FieldScene* field = Field();
  return field ? field->World().EventById(id) : nullptr;
}

int32_t Interpreter::CurrentEventId() const {
  // A called common event has no event of its own: the caller's counts.
  for (size_t i = Frames.Count(); i-- > 0;)
    if (const int32_t id = Frames.ItemAt(static_cast<int64_t>(i))->EventId; id > 0) return id;
  return 0;
}

// Null means there are no field characters, or "this event" was asked for while no event runs. Any
// other code that names no character throws, so a caller need not handle a wrong id itself.
Character* Interpreter::ResolveCharacter(int32_t code) const {
  FieldScene* field = Field();
  if (!field || !field->World().Characters) return nullptr;
  if (code == 10005) {
    code = CurrentEventId();
    if (code <= 0) return nullptr;
  }
  if (Character* c = field->World().CharacterByCode(code)) return c;
  ThrowMissingRecord(kMissingEvent);
}

void Interpreter::EnterBranch(const EventCommand& line, bool holds) {
  uint8_t& selector = TopFrame().Branch(line.Indent);
  if (holds) {
    selector = kBranchTaken;
    return;
  }
  // 1 is the value CaseForResult1 waits for, so the skip lands on the other case and that case
  // runs. When the condition holds, kBranchTaken makes the same case skip its commands instead.
  selector = 1;
  SkipToSameIndent(line);
}

void Interpreter::SkipToSameIndent(const EventCommand& line) {
  // Pc is already past `line`, so the search cannot stop at the command that asked for it. With
  // indent 1, Pc 5 and the commands at 5 and 6 at indent 2, it stops at 7 if that one is at indent
  // 1, and 7 runs next.
  InterpreterFrame& frame = TopFrame();
  const int32_t n = static_cast<int32_t>(frame.Commands.Count());
  // A malformed list without a command at this depth ends at its end.
  while (frame.Pc < n && frame.Commands[static_cast<size_t>(frame.Pc)].Indent != line.Indent) ++frame.Pc;
}

void Interpreter::RefreshPages() const {
  FieldScene* field = Field();
  if (!field || !field->World().Map || !field->World().Characters) return;
  field->World().Characters->RefreshPages();
}

bool Interpreter::Gate(const CommandEntry* command) const {
  // A code without a row passes too, so that Step can note it and move on even while the window
  // shows.
  const ScriptMessagePort* m = Messages();
  if (!command || !m || !m->IsVisible()) return true;
  // A message following a message takes over the window while it closes.
  if (command->Has(kFollowsMessage)) return m->IsClosing() && m->StaysOpen();
  return !command->Has(kWaitsForMessage);
}

// One character with an unfinished forced route is enough to keep waiting. The flag is cleared
// only when none is left, or at once when there are no field characters.
bool Interpreter::WaitForMoves() {
  FieldScene* field = Field();
  if (field && field->World().Characters) {
    const FieldCharacters& characters = *field->World().Characters;
    for (int32_t i = 0, n = characters.CharacterCount(); i < n; ++i) {
      const Character* c = characters.CharacterAt(i);
      // An erased or pageless event never moves again: waiting for it would never end.
      if (!c || !c->Active || (c->Id > 0 && c->VehicleKind() == 0 && !c->IsParty() && !c->HasActivePage()))
        continue;
      if (c->ForcedRouteActive && !c->ForcedRouteDone) return false;
    }
  }
  WaitingForMoves = false;
  return true;
}

bool Interpreter::WaitForAnyKey() {
  if (MessageVisible()) return false;
  const MultiInput* input = game_.Input;
  if (!input) return false;
  // Decision always ends the wait; other keys only when the last key input accepted them.
  if (!input->IsPressed(liDecision) && ReadKeyCode(*this, true) == 0) return false;
  WaitingForAnyKey = false;
  return true;
}

// True lets the caller take another step in this frame, false ends the turn. The checks before the
// fetch leave Pc alone, so a command held back is tried again at the next call.
bool Interpreter::Step() {
  if (EscapeEndsEvent) {
    // Cleared before the result is looked at, so it counts for one step only.
    EscapeEndsEvent = false;
    if (game_.LastBattleResult == 1) {
      EndFrame();
      return false;
    }
  }
  if (ScriptMessagePort* m = Messages(); m && m->InnQuestionPending()) {
    if (m->IsVisible()) return false;
    // Cleared before the answer is acted on; otherwise the next step would take the price again.
    m->ClearInnQuestion();
    if (m->InnAnswer() == 0) {
      if (game_.Party) game_.Party->LoseGold(m->InnPrice());
      if (FieldScene* field = Field()) field->RunInn();
    }
  }
  if (WaitingForMoves && !WaitForMoves()) return false;
  if (WaitingForKey && !PollKeyInput(*this)) return false;
  if (WaitingForAnyKey && !WaitForAnyKey()) return false;
  if (!IsRunning()) ThrowAssertion(__LINE__);
  InterpreterFrame& frame = TopFrame();
  const EventCommand* line = frame.Current();
  if (!line) {
    // A list whose end command is missing (or a position past it) ends as if it were there.
    EndFrame();
    return true;
  }
  const CommandEntry* command = commands_.Find(line->Code);
  if (!Gate(command)) return false;
  // Pc moves before the handler runs, and handlers count on it: EndOfLoop searches back from Pc -
  // 2, and a jump simply sets a new Pc. Moving it afterwards would skip the command jumped to.
  ++frame.Pc;
  ++CommandsRun;
  if (game_.Trace)
    game_.Trace->Command(game_.System ? game_.System->FrameCount : 0, TraceName, frame.EventId, frame.Pc - 1,
                         line->Code);
  if (!command) {
    NoteUnhandledCode(line->Code);
    return true;
  }
  // A handler may pop frames (its end, a page change that resets this interpreter, a nested
  // field update): they stay alive until it returns, so `line` stays valid throughout.
  struct Hold {
    InterpreterStack& frames;
    explicit Hold(InterpreterStack& f) : frames(f) { frames.Hold(); }
    ~Hold() { frames.Release(); }
  } hold(Frames);
  // Whether a list is running would not tell: a handler may reset the interpreter and start
  // another list, which leaves a frame on the stack again.
  const uint64_t resets = resetCount_;
  const bool goOn = command->Handler(*this, *line);
  // The interpreter was reset under the command: the run it belonged to is over.
  if (resetCount_ != resets) return false;
  return goOn;
}

}  // namespace veskan
