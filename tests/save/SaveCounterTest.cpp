// A save of a map whose unit keeps its save counter where later editors put it: the events the
// save holds come back (the townsfolk where they had walked to, an erased event still erased),
// not the map file's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "data/TextForm.h"
#include "game/GameContext.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapCharacter.h"
#include "map/MapEvent.h"
#include "platform/Platform.h"
#include "save/SaveFile.h"
#include "save/SaveGame.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

constexpr int32_t kCounter = 5;
// The frame the player saves at. Input stops 30 frames earlier and the run lasts 10 frames longer.
constexpr int kSaveFrame = 630;
constexpr int32_t kErasedEvent = 91;

using Positions = std::map<int32_t, std::pair<int32_t, int32_t>>;

// Loads slot 1 of a game folder into a game of its own, so what the accessors report comes from
// the files on disk and not from an earlier load. The accessors mean something only once `loaded`
// has been checked.
struct LoadedSave {
  PlayerOptions options;
  platform::Platform platform = platform::CreateHeadlessPlatform();
  std::unique_ptr<GameMain> form;
  bool loaded = false;
  explicit LoadedSave(const fs::path& game) {
    options = ParseCommandLine({"--headless", "--game", game.string()});
    form = std::make_unique<GameMain>(options, platform);
    loaded = LoadGameFromSlot(form->Context(), 1);
  }
  bool EventsTaken() { return form->Context().SaveData->Notes().MapEventsTaken; }
  // The ids of the map's events that are no longer active. Without a field scene the set is empty,
  // which the comparison with the erased event's id would catch.
  std::set<int32_t> Erased() {
    std::set<int32_t> out;
    if (const FieldScene* field = FieldSceneOf(form->Context()))
      for (const auto& c : field->World().Map->Events)
        if (const MapEvent* e = c->AsEvent(); e && !e->Active) out.insert(c->EventId());
    return out;
  }
  // Where each event stands now, by id; characters whose id is not above zero are left out.
  Positions Events() {
    Positions out;
    const FieldScene* field = FieldSceneOf(form->Context());
    if (!field) return out;
    for (const auto& c : field->World().Map->Events)
      if (c->EventId() > 0) out[c->EventId()] = {c->MapX(), c->MapY()};
    return out;
  }
};

// Where the map file puts its events, in the same form as LoadedSave::Events so that the two
// compare directly.
Positions StartPositions(const MapRecord& map) {
  Positions out;
  for (const EventRecord& e : map.Events) out[e.Id] = {e.X, e.Y};
  return out;
}

// The map unit as a later editor writes it: the same counter, in chunk 90.
void MoveCounterToLaterChunk(const fs::path& file) {
  // Goes through the text form: the unit is read, dumped as text, has its one counter line
  // renamed, and is parsed and written back. The counter's value stays the same, so only its place
  // in the file changes.
  const DataFileKind& kind = *FindDataFileKind("map");
  std::unique_ptr<CatalogBaseItem> root = kind.Create();
  kind.Read(*root, test::ReadFileBytes(file), file.string());
  std::string text = DumpText(kind, *root);
  const std::string line = "save_count = " + std::to_string(kCounter);
  const size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, line.size(), "save_count_90 = " + std::to_string(kCounter));
  BuiltFile built = ParseText(text, file.string());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << built.Kind->Write(*built.Root);
}

// One save is loaded twice, first against the map unit it was made with and then against the same
// unit with its counter moved. The first load gives the positions and the erased event that the
// second must match.
TEST(LaterSaveCounter, SaveOfAMapWithItsCounterInTheLaterChunkReloadsItsEvents) {
  const fs::path dir = test::FreshFolder("save-counter");
  const fs::path game = dir / "game";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  const fs::path unit = game / "Map0001.lmu";
  MapRecord map;
  map.LoadFromFile(unit.string());
  // An event that erases itself as soon as the map runs.
  EventPageRecord& page = map.Events.FindOrCreate(kErasedEvent).Pages.FindOrCreate(1);
  page.Trigger = EventPageRecord::kTriggerParallel;
  EventCommand erase;
  erase.Code = 12320;
  page.Commands.Clear();
  page.Commands.Append(erase);
  page.Commands.Append(EventCommand{});
  // One below, because saving the unit adds one: 4 here becomes 5 in the file.
  map.MapSaveCount = kCounter - 1;
  map.SaveToFile(unit.string());  // counts the save: kCounter, in chunk 91 as the demo has it
  const Positions start = StartPositions(map);

  // Played and saved while the townsfolk walk their rounds.
  std::ofstream input(dir / "input.txt");
  std::istringstream script(test::ReadFileBytes(test::DemoSources() / "playthrough.input"));
  // Comments and empty lines are skipped before stoi, which throws on text without a number. Each
  // line kept starts with a frame below 600 (630 - 30), so the last input comes well before the
  // save.
  for (std::string l; std::getline(script, l);)
    if (!l.empty() && l[0] != '#' && std::stoi(l) < kSaveFrame - 30) input << l << "\n";
  // Flushes the script to disk before the player, a separate process, reads it.
  input.close();
  // Runs 640 frames and saves to slot 1 at frame 630. The seed is fixed so that chance in the game
  // falls the same way on each run.
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 7 --frames " +
                              std::to_string(kSaveFrame + 10) + " --game " + Quoted(game) + " --input " +
                              Quoted(dir / "input.txt") + " --save-at " + std::to_string(kSaveFrame) +
                              ":1 2>/dev/null";
  ASSERT_EQ(test::Run(command), 0) << command;

  Positions saved;
  {
    // This game is gone by the end of the block, before the map unit is rewritten; only the
    // positions are kept.
    LoadedSave before(game);
    ASSERT_TRUE(before.loaded);
    ASSERT_TRUE(before.EventsTaken());
    saved = before.Events();
    ASSERT_EQ(before.Erased(), std::set<int32_t>{kErasedEvent});
  }
  // If nobody had moved, events put back at their places in the map file would look the same as
  // events restored from the save.
  ASSERT_NE(saved, start) << "an event must have moved for the reload to mean anything";

  // The save itself is not touched, so any difference in the second load comes from where the unit
  // keeps its counter.
  MoveCounterToLaterChunk(unit);
  LoadedSave after(game);
  ASSERT_TRUE(after.loaded);
  EXPECT_TRUE(after.EventsTaken());
  EXPECT_EQ(after.Events(), saved);
  EXPECT_EQ(after.Erased(), std::set<int32_t>{kErasedEvent});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
