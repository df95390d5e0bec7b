// The map's side of parallel processes: which events get one, when the map starts, runs and
// stops it, and that it travels inside its event's saved record. A recording process stands in
// for the interpreter, so the map is tested without the script layer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MapFixtures.h"
#include "base/Errors.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "map/CommonEvents.h"
#include "map/EventProcess.h"
#include "map/MapEvent.h"

namespace veskan::test {
namespace {

// Counts what the map asks; its frame count is its saved state.
class RecordingProcess : public EventProcess, public CatalogBaseItem {
 public:
  // Clears only the running mark; the counts and start history stay, so a test can still read them
  // after a stop.
  void Reset() override {
    ++Resets;
    Running = false;
  }
  bool IsRunning() const override { return Running; }
  void Start(int32_t eventId, const EventCommandList& list) override {
    StartedIds.push_back(eventId);
    // Keeps the address, not a copy, so a test can tell the page's own list from an equal one.
    StartedList = &list;
    // Stays set until Reset, as nothing here ends the list by itself.
    Running = true;
  }
  void RunParallelFrame() override { ++Frames; }
  // The process is its own saved record: BindChunk below ties chunk 1 to Frames for reading and
  // writing alike.
  CatalogBaseItem& SavedState() override { return *this; }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.Integer("frames", Frames);
  }

  bool Running = false;
  int Resets = 0;
  std::vector<int32_t> StartedIds;
  const EventCommandList* StartedList = nullptr;
  int32_t Frames = 0;
};

// Hands out the processes and keeps plain pointers to them. Whoever asked owns them, so the
// pointers hold only while that owner lives.
class RecordingFactory : public EventProcessFactory {
 public:
  std::unique_ptr<EventProcess> ForMapEvent(GameContext&, MapEvent& owner) override {
    Owners.push_back(owner.Record().Id);
    return Made(MapProcesses);
  }
  std::unique_ptr<EventProcess> ForCommonEvent(GameContext&, int32_t id) override {
    CommonIds.push_back(id);
    return Made(CommonProcesses);
  }

  std::vector<int32_t> Owners, CommonIds;
  std::vector<RecordingProcess*> MapProcesses, CommonProcesses;

 private:
  static std::unique_ptr<EventProcess> Made(std::vector<RecordingProcess*>& made) {
    auto process = std::make_unique<RecordingProcess>();
    // Noted before the return gives the ownership away.
    made.push_back(process.get());
    return process;
  }
};

// The field's characters in a running game: the context carries the maker of processes.
class GameHost : public FieldCharacters {
 public:
  GameHost(GameMap& map, veskan::Random& random, GameContext& game)
      : FieldCharacters(map, random), game_(game) {}
  // Answering with a game is what lets the map's events reach the factory; without one they get no
  // process.
  GameContext* Game() const override { return &game_; }

 private:
  GameContext& game_;
};

// A 20 x 15 open map in a game whose switch 1 turns its events to their second page.
struct ProcessFixture {
  ProcessFixture() {
    game.Processes = &factory;
    // The characters are replaced first: System and the party's map are set on the new ones
    // afterwards, and would be lost with the old ones the other way round.
    map.world->UseCharacters(std::make_unique<GameHost>(map.Map(), map.world->Random(), game));
    map.world->Characters->System = &system;
    map.world->Characters->Party->MapId = 1;
    map.Unit().SetId(1);
  }
  // One event whose page 1 has `trigger` and a three-line list; page 2 waits for switch 1.
  EventRecord& AddEvent(uint8_t trigger) {
    EventRecord& e = map.Unit().Events.Append();
    // Starts from no pages, so that the two appended here are pages 1 and 2.
    e.Pages.Clear();
    EventPageRecord& first = e.Pages.Append();
    first.Trigger = trigger;
    for (int i = 0; i < 3; ++i) first.Commands.Append(EventCommand{});
    EventPageRecord& second = e.Pages.Append();
    // Page 1 is given no condition, so it holds while switch 1 is off; once the switch is on, the
    // later page wins.
    second.Condition.Flags = EventPageCondition::kSwitchA;
    second.Condition.SwitchA = 1;
    return e;
  }
  MapEvent& Event(int i) { return static_cast<MapEvent&>(*map.Map().Events[static_cast<size_t>(i)]); }
  // Index i means the same event here as in Event(i), because the factory is asked once for each
  // event in list order.
  RecordingProcess& Process(int i) { return *factory.MapProcesses[static_cast<size_t>(i)]; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      for (auto& e : map.Map().Events) e->Update();
  }

  // Members are destroyed from the last up, so the map and its characters, which refer to the
  // game, factory and system, go first.
  RecordingFactory factory;
  GameContext game;
  SystemState system;
  MapFixture map;
};

TEST(EventProcesses, EveryEventOfAGameGetsOneAndAMapWithoutAGameNone) {
  ProcessFixture f;
  const int32_t first = f.AddEvent(EventPageRecord::kTriggerParallel).Id;
  // An action event gets a process too: the trigger decides whether it is started, not whether it
  // is made.
  const int32_t second = f.AddEvent(EventPageRecord::kTriggerAction).Id;
  f.map.Map().CreateEvents();
  EXPECT_EQ(f.factory.Owners, (std::vector<int32_t>{first, second}));
  EXPECT_EQ(f.Event(0).Interpreter(), f.factory.MapProcesses[0]);

  // A map drawn by a tool has no game to ask; its parallel page simply does not run.
  MapFixture drawn;
  drawn.world->Characters->Party->MapId = 1;
  drawn.Unit().SetId(1);
  drawn.Unit().Events.Append().Pages.FindOrCreate(1).Trigger = EventPageRecord::kTriggerParallel;
  drawn.Map().CreateEvents();
  ASSERT_EQ(drawn.Map().Events.size(), 1u);
  EXPECT_EQ(static_cast<MapEvent&>(*drawn.Map().Events[0]).Interpreter(), nullptr);
  drawn.Map().Events[0]->Update();
}

TEST(EventProcesses, AParallelPageStartsOnceAndRunsEveryFrame) {
  struct Case {
    const char* what;
    uint8_t trigger;
    int frames;  // frames the process runs in three updates
  } cases[] = {
      {"parallel", EventPageRecord::kTriggerParallel, 3},
      {"action key", EventPageRecord::kTriggerAction, 0},
      {"autorun", EventPageRecord::kTriggerAutorun, 0},
  };
  for (const Case& c : cases) {
    ProcessFixture f;
    const EventRecord& e = f.AddEvent(c.trigger);
    f.map.Map().CreateEvents();
    // Three updates give three runs, so the start costs no frame of its own.
    f.Frames(3);
    const RecordingProcess& p = f.Process(0);
    EXPECT_EQ(p.Frames, c.frames) << c.what;
    if (c.frames == 0) {
      EXPECT_TRUE(p.StartedIds.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(p.StartedIds, std::vector<int32_t>{e.Id})
        << c.what << ": a running process is not started again";
    EXPECT_EQ(p.StartedList, &e.Pages.ItemAt(0)->Commands) << c.what << ": the page's own list";
  }
}

TEST(EventProcesses, APageChangeOrAnErasedEventStopsIt) {
  ProcessFixture f;
  f.AddEvent(EventPageRecord::kTriggerParallel);
  f.map.Map().CreateEvents();
  f.Frames(2);
  RecordingProcess& p = f.Process(0);
  ASSERT_TRUE(p.Running);
  // Creating the event may already have reset the process, so only the change from here counts.
  const int resets = p.Resets;
  f.system.SetSwitch(1, true);
  // SelectPage finds page 2 and stops the old page's process with one Reset.
  f.Event(0).SelectPage();
  EXPECT_EQ(f.Event(0).PageId(), 2);
  EXPECT_EQ(p.Resets, resets + 1);
  EXPECT_FALSE(p.Running);
  f.Frames(2);
  EXPECT_EQ(p.Frames, 2) << "the second page is no parallel process";

  ProcessFixture erased;
  erased.AddEvent(EventPageRecord::kTriggerParallel);
  erased.map.Map().CreateEvents();
  // An inactive event leaves its process alone even though its page is parallel.
  erased.Event(0).Active = false;
  erased.Frames(2);
  EXPECT_EQ(erased.Process(0).Frames, 0);
}

TEST(EventProcesses, TheProcessIsSavedInsideItsEvent) {
  ProcessFixture f;
  f.AddEvent(EventPageRecord::kTriggerParallel);
  f.map.Map().CreateEvents();
  f.Frames(5);
  CatalogWriter out;
  f.Event(0).WriteToStream(out);

  ProcessFixture g;
  g.AddEvent(EventPageRecord::kTriggerParallel);
  // The process must exist before the read, as its chunk is read into it: 0 frames become 5.
  g.map.Map().CreateEvents();
  CatalogReader in(out.Bytes(), "test");
  g.Event(0).ReadFromStream(in);
  EXPECT_EQ(g.Process(0).Frames, 5);
}

TEST(EventProcesses, CommonEventsNeedAMakerOfProcesses) {
  Database db;
  db.CommonEvents.FindOrCreate(1);
  db.CommonEvents.FindOrCreate(2);
  RecordingFactory factory;
  GameContext game;
  game.Database = &db;
  game.Processes = &factory;
  CommonEvents common(game);
  common.Reset();
  EXPECT_EQ(factory.CommonIds, (std::vector<int32_t>{1, 2}));

  GameContext without;
  without.Database = &db;
  CommonEvents lacking(without);
  try {
    // Reset has to throw; the line after it is reached only when it did not.
    lacking.Reset();
    ADD_FAILURE() << "common events made without processes";
  } catch (const GameError& e) {
    // The text is checked too, as another GameError would otherwise pass for this one.
    EXPECT_NE(std::string(e.what()).find("no event process factory"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace veskan::test
