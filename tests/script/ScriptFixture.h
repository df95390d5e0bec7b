#pragma once
#include <unistd.h>
// A field scene on a small crafted map inside a headless player, with map events whose pages
// hold hand-written command lists, run frame by frame with the event trace recorded.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../app/ShellHarness.h"
#include "../map/MapFixtures.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "map/CommonEvents.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "map/PartyCharacter.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"
#include "script/ScriptTrace.h"

namespace veskan::test {

// One command line: code, indent, parameters, text.
inline EventCommand Cmd(int32_t code, int32_t indent = 0, std::vector<int32_t> params = {},
                               std::string text = {}) {
  EventCommand line;
  line.Code = code;
  line.Indent = indent;
  line.Params = std::move(params);
  line.Text = std::move(text);
  return line;
}

inline void FillList(EventCommandList& list, std::initializer_list<EventCommand> lines) {
  list.Clear();
  for (const EventCommand& l : lines) list.Append(l);
  // Every list ends with the end command.
  if (list.Count() == 0 || list[list.Count() - 1].Code != 0) list.Append(Cmd(0));
}

struct ScriptFixture {
  explicit ScriptFixture(const std::string& name) : harness("script-" + name), map(20, 15) {
    tracePath = (std::filesystem::temp_directory_path() / ("veskan-trace-" + std::to_string(::getpid()) + "-" + name + ".txt")).string();
    trace = std::make_unique<ScriptTrace>(tracePath);
    Game().Trace = trace.get();
    world = map.world.get();
    auto scene = std::make_unique<FieldScene>(Game(), std::move(map.world));
    field = scene.get();
    harness.form->SetScene(scField, std::move(scene));
    field->Started = true;
    Game().System->CurrentScene = scField;
    Game().Map = world->MapUnit;
    Game().Database = world->Database;
    // Page conditions and the party's input read the game's state.
    FieldCharacters& characters = *world->Characters;
    characters.System = Game().System;
    characters.Members = Game().Party;
    characters.Input = Game().Input;
    Game().Input->Pressed = Game().Input->Held = Game().Input->Repeat = 0;
    Game().Input->Direction = 0;
  }

  // A common event of the database; call Enter afterwards so the runtime side knows it.
  CommonEventRecord& AddCommonEvent(int32_t id, uint8_t trigger, std::initializer_list<EventCommand> lines) {
    CommonEventRecord& c = world->Database->CommonEvents.FindOrCreate(id);
    c.Trigger = trigger;
    FillList(c.Commands, lines);
    return c;
  }

  PartyCharacter& Party() { return *world->Characters->Party; }
  MapEvent& Event(int32_t id) { return *world->Map->Events[static_cast<size_t>(id - 1)]->AsEvent(); }

  // "frame:index" of every traced command of the given interpreter ("" for all).
  std::string Steps(const std::string& interpreter = "") {
    std::string out;
    for (const std::string& l : Trace()) {
      std::istringstream in(l);
      std::string frame, who, event, index;
      in >> frame >> who >> event >> index;
      if (!interpreter.empty() && who != interpreter) continue;
      out += (out.empty() ? "" : " ") + frame + ":" + index;
    }
    return out;
  }

  GameContext& Game() { return harness.form->Context(); }

  // A map event at (x, y) with one page per list; page conditions can be set on the result.
  EventRecord& AddEvent(int x, int y,
                          std::initializer_list<std::pair<uint8_t, std::vector<EventCommand>>> pages) {
    EventRecord& e = map.Unit().Events.Append();
    e.X = x;
    e.Y = y;
    e.Pages.Clear();  // page ids from 1, one per list
    for (const auto& [trigger, lines] : pages) {
      EventPageRecord& p = e.Pages.Append();
      p.Trigger = trigger;
      p.Commands.Clear();
      for (const EventCommand& l : lines) p.Commands.Append(l);
      if (p.Commands.Count() == 0 || p.Commands[p.Commands.Count() - 1].Code != 0) p.Commands.Append(Cmd(0));
    }
    return e;
  }

  // Builds the runtime events from the map unit (and the common events' runtime side).
  void Enter() {
    world->Map->CreateEvents();
    if (Game().CommonEvents) Game().CommonEvents->Reset();
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++Game().System->FrameCount;
      field->Update();
    }
  }

  // The trace so far: one entry per executed command, "frame interpreter event index code".
  std::vector<std::string> Trace() {
    std::fflush(nullptr);
    trace.reset();
    std::ifstream in(tracePath);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    trace = std::make_unique<ScriptTrace>(tracePath + ".more");
    Game().Trace = trace.get();
    return lines;
  }

  Harness harness;
  MapFixture map;
  FieldWorld* world;
  FieldScene* field;
  std::string tracePath;
  std::unique_ptr<ScriptTrace> trace;
};

}  // namespace veskan::test
