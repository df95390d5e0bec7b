// The commands that steer the list itself: its end, branches and their cases, labels, loops,
// calls, comments, waits and erasing the running event.
#include <algorithm>
#include <climits>

#include "data/Database.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "data/MissingRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "map/MapEvent.h"
#include "script/CommandHandlers.h"
#include "script/EventCode.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/MissingReferences.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

// A case runs when the selector of its construct holds its value; then every later case of the
// construct skips.
bool RunCase(Interpreter& s, const EventCommand& line, int32_t value) {
  uint8_t& selector = s.TopFrame().Branch(line.Indent);
  if (selector != value) {
    s.SkipToSameIndent(line);
    return true;
  }
  selector = Interpreter::kBranchTaken;
  return true;
}

bool CallCommonEvent(Interpreter& s, int32_t id) {
  const Database* database = s.Game().Database;
  if (!database) ThrowMissingRecord(kMissingCommonEvent);
  const CommonEventRecord* common = database->CommonEvents.FindById(id);
  if (!common) {
    ReportMissingRecord(kMissingCommonEvent, "common event", id, CommandSite(s), "nothing is called");
    return true;
  }
  s.PushCall(0, common->Commands);
  return true;
}

bool CallMapEvent(Interpreter& s, int32_t code, int32_t pageId) {
  const int32_t eventId = code == 10005 ? s.CurrentEventId() : code;
  // "This event" in a list that no event runs (a common event started on its own) names none.
  if (code == 10005 && eventId <= 0) return true;
  const MapRecord* map = s.Game().Map;
  if (!map) ThrowMissingRecord(kMissingEvent);
  const EventRecord* event = map->Events.FindById(eventId);
  const EventPageRecord* page = event ? event->Pages.FindById(pageId) : nullptr;
  if (!event)
    ReportMissingRecord(kMissingEvent, "map event", eventId, CommandSite(s), "nothing is called");
  else if (!page)
    ReportMissingRecord(kMissingEventPage, "page", pageId,
                        CommandSite(s) + ", a call of map event " + std::to_string(eventId),
                        "nothing is called");
  if (!page) return true;
  s.PushCall(eventId, page->Commands);
  return true;
}

}  // namespace

namespace commands {

bool EndOfList(Interpreter& s, const EventCommand& /*line*/) {
  s.EndFrame();
  return true;
}

bool ChoiceCase(Interpreter& s, const EventCommand& line) { return RunCase(s, line, line.Param(0)); }

bool CaseForResult0(Interpreter& s, const EventCommand& line) { return RunCase(s, line, 0); }
bool CaseForResult1(Interpreter& s, const EventCommand& line) { return RunCase(s, line, 1); }
bool CaseForResult2(Interpreter& s, const EventCommand& line) { return RunCase(s, line, 2); }

bool ConditionalBranch(Interpreter& s, const EventCommand& line) {
  const bool holds = EvaluateCondition(s, line);
  if (s.IsRunning()) s.EnterBranch(line, holds);
  return true;
}

bool JumpToLabel(Interpreter& s, const EventCommand& line) {
  InterpreterFrame& frame = s.TopFrame();
  const int32_t label = line.Param(0);
  for (size_t i = 0; i < frame.Commands.Count(); ++i) {
    const EventCommand& c = frame.Commands[i];
    if (c.Code == 12110 && c.Param(0) == label) {
      frame.Pc = static_cast<int32_t>(i + 1);
      return true;
    }
  }
  return true;
}

bool EndOfLoop(Interpreter& s, const EventCommand& line) {
  InterpreterFrame& frame = s.TopFrame();
  // Pc points past this command: the search starts at the one before it.
  for (int32_t i = frame.Pc - 2; i >= 0; --i) {
    const EventCommand& c = frame.Commands[static_cast<size_t>(i)];
    if (c.Code == 12210 && c.Indent == line.Indent) {
      frame.Pc = i + 1;
      return true;
    }
  }
  return true;
}

bool BreakLoop(Interpreter& s, const EventCommand& /*line*/) {
  InterpreterFrame& frame = s.TopFrame();
  const int32_t n = static_cast<int32_t>(frame.Commands.Count());
  while (frame.Pc < n) {
    const int32_t code = frame.Commands[static_cast<size_t>(frame.Pc)].Code;
    if (code == 0) return true;
    ++frame.Pc;
    if (code == 22210) return true;
  }
  return true;
}

bool EndEventProcessing(Interpreter& s, const EventCommand& /*line*/) {
  s.EndFrame();
  return true;
}

bool EraseEvent(Interpreter& s, const EventCommand& /*line*/) {
  if (const int32_t id = s.TopFrame().EventId; id > 0)
    if (MapEvent* e = s.FindEvent(id)) e->Active = false;
  return true;
}

bool CallEvent(Interpreter& s, const EventCommand& line) {
  const int32_t kind = line.Param(0), target = line.Param(1), page = line.Param(2);
  const SystemState* system = s.Game().System;
  switch (kind) {
    case 0:
      return CallCommonEvent(s, target);
    case 1:
      return CallMapEvent(s, target, page);
    case 2:
      if (!system) return true;
      return CallMapEvent(s, system->GetVariable(target), system->GetVariable(page));
    default:
      return true;
  }
}

bool CallCommonEventCommand(Interpreter& s, const EventCommand& line) {
  return CallCommonEvent(s, line.Param(0));
}

bool Comment(Interpreter& s, const EventCommand& /*line*/) {
  InterpreterFrame& frame = s.TopFrame();
  while (const EventCommand* next = frame.Current()) {
    if (next->Code != 22410) break;
    ++frame.Pc;
  }
  return true;
}

bool Wait(Interpreter& s, const EventCommand& line) {
  if (line.Param(1) != 0) {
    s.WaitingForAnyKey = true;
    // Only a key pressed from now on ends the wait.
    if (MultiInput* input = s.Game().Input) input->Pressed = input->Repeat = 0;
    return true;
  }
  // Tenths of a second, six frames each; even 0 waits one frame.
  const int64_t frames = int64_t{line.Param(0)} * 6;
  s.WaitFrames = static_cast<int32_t>(std::clamp<int64_t>(frames, 1, INT32_MAX));
  return true;
}

// Labels, loop heads, closers of constructs and continuation lines reached on their own.
bool Nothing(Interpreter& /*s*/, const EventCommand& /*line*/) { return true; }

}  // namespace commands

}  // namespace veskan
