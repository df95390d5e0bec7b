#pragma once
// A headless player on a game folder written to disk (maps 1 and 2, the tileset, common events),
// so that command lists can teleport between maps; run frame by frame with the event trace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../map/MapFixtures.h"
#include "ScriptFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "data/EventRecord.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/MapEvent.h"
#include "map/PartyCharacter.h"
#include "map/TeleportTargets.h"
#include "platform/headless/HeadlessPlatform.h"
#include "script/ScriptTrace.h"

namespace veskan::test {

using Lines = std::vector<EventCommand>;

// A map event at (x, y) with one page of the given trigger.
inline EventRecord& PutEvent(MapRecord& unit, int x, int y, uint8_t trigger, const Lines& lines) {
  EventRecord& e = unit.Events.Append();
  e.X = x;
  e.Y = y;
  EventPageRecord& p = e.Pages.FindOrCreate(1);
  p.Trigger = trigger;
  p.Commands.Clear();
  for (const EventCommand& l : lines) p.Commands.Append(l);
  if (p.Commands.Count() == 0 || p.Commands[p.Commands.Count() - 1].Code != 0) p.Commands.Append(Cmd(0));
  return e;
}

struct MapScriptFixture {
  // The folders are this process's own: other test runs may use the same names at the same time.
  explicit MapScriptFixture(const std::string& name)
      : name_(name + "-" + std::to_string(static_cast<long>(getpid()))), game("script-" + name_) {
    // Every ordinary tile and the empty upper tile may be walked in all directions.
    ChipSetRecord& tiles = game.database.Tilesets.LookupById(1);
    tiles.LowerFlags.fill(0x0F);
    tiles.UpperFlags.fill(0x0F);
    game.database.CommonEvents.Clear();
    game.AddPicture("ChipSet", "tiles", MakeBitmap(480, 256, [](int, int) { return 1; }));
  }

  // Map `id` of w x h tiles of lower tile 1; `edit` adds its events.
  void AddMap(int id, int w, int h, const std::function<void(MapRecord&)>& edit = {}) {
    game.AddMap(id, w, h, 5001, 10000, edit);
  }

  // Common event `id`; a non-zero `switchId` is its condition.
  void AddCommonEvent(int id, uint8_t trigger, int switchId, const Lines& lines) {
    CommonEventRecord& c = game.database.CommonEvents.FindOrCreate(id);
    c.Trigger = trigger;
    c.SwitchFlag = switchId != 0;
    c.SwitchId = switchId;
    c.Commands.Clear();
    for (const EventCommand& l : lines) c.Commands.Append(l);
    if (c.Commands.Count() == 0 || c.Commands[c.Commands.Count() - 1].Code != 0) c.Commands.Append(Cmd(0));
  }

  // Writes the game and starts a new game on map `map` at (x, y), the screen showing.
  void Start(int map, int x, int y) {
    game.Write(map, x, y);
    if (extraMaps) {
      // The map tree lists every map written, each under the root.
      MapTree tree;
      tree.FindOrCreate(0);
      for (const auto& entry : std::filesystem::directory_iterator(game.dir)) {
        const std::string f = entry.path().filename().string();
        if (f.rfind("Map", 0) == 0) tree.FindOrCreate(std::stoi(f.substr(3, 4))).ParentId = 0;
      }
      if (editTree) editTree(tree);
      tree.StartPosition.MapIds[0] = map;
      tree.StartPosition.Xs[0] = x;
      tree.StartPosition.Ys[0] = y;
      std::ofstream(game.dir / kMapTreeFileName, std::ios::binary) << tree.WriteFile();
    }
    options = ParseCommandLine({"--headless", "--game", game.Folder()});
    platform = platform::CreateHeadlessPlatform();
    form = std::make_unique<GameMain>(options, platform);
    form->SetScene(scField, CreateFieldScene(Game()));
    field = FieldSceneOf(Game());
    traceBase = (std::filesystem::temp_directory_path() / ("veskan-trace-map-" + std::to_string(::getpid()) + "-" + name_)).string();
    tracePath = traceBase + ".0";
    trace = std::make_unique<ScriptTrace>(tracePath);
    Game().Trace = trace.get();
    Screen().Brightness = 100;
    StartNewGameFromTitle(Game());
    field->Started = true;
  }

  GameContext& Game() { return form->Context(); }
  ScreenBoard& Screen() { return form->Display().ScreenBoard; }
  uint64_t Ticks() { return form->Display().Tick(); }
  PartyCharacter& Party() { return *field->World().Characters->Party; }
  GameMap& Map() { return *field->World().Map; }
  MapEvent* Event(int id) {
    for (const auto& c : Map().Events)
      if (MapEvent* e = c->AsEvent(); e && e->Id == id) return e;
    return nullptr;
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++Game().System->FrameCount;
      field->Update();
    }
  }

  // Entries "frame interpreter event index code" since the last call.
  std::vector<std::string> Trace() {
    std::fflush(nullptr);
    trace.reset();
    std::ifstream in(tracePath);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    tracePath = traceBase + "." + std::to_string(++traceParts);
    trace = std::make_unique<ScriptTrace>(tracePath);
    Game().Trace = trace.get();
    return lines;
  }
  // The entries of one command code.
  std::vector<std::string> TraceOf(int code) {
    std::vector<std::string> out;
    const std::string tail = " " + std::to_string(code);
    for (const std::string& l : Trace())
      if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) out.push_back(l);
    return out;
  }

  std::string name_;
  GameFolder game;
  // Set before Start: the map tree lists every map (else only the start map), and may be edited.
  bool extraMaps = true;
  std::function<void(MapTree&)> editTree;
  PlayerOptions options;
  platform::Platform platform;
  std::unique_ptr<GameMain> form;
  FieldScene* field = nullptr;
  std::string traceBase, tracePath;
  int traceParts = 0;
  std::unique_ptr<ScriptTrace> trace;
};

}  // namespace veskan::test
