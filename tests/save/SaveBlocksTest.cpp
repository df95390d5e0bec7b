// A written save read back block by block with a chunk reader of its own, each field checked
// against the game state that was saved: a block or a field the writer leaves out, or fills from
// the wrong place, shows here even when the reader would skip the same gap.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Log.h"
#include "data/ChipSetRecord.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "data/HeroRecord.h"
#include "data/MapRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/CommonEvents.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/NewGame.h"
#include "map/PartyCharacter.h"
#include "map/Vehicle.h"
#include "platform/Platform.h"
#include "save/SaveFile.h"

namespace veskan {
namespace {

// --- The file's encoding, read without the game's own readers.

class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  bool AtEnd() const { return pos_ >= data_.size(); }
  // 7-bit groups, most significant first, the high bit set on all but the last.
  uint32_t Packed() {
    uint32_t v = 0;
    for (;;) {
      if (AtEnd()) throw std::runtime_error("cut off in a number");
      const auto b = static_cast<uint8_t>(data_[pos_++]);
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
  }
  std::string_view Take(size_t n) {
    if (n > data_.size() - pos_) throw std::runtime_error("cut off in a payload");
    std::string_view s = data_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

// A record: chunk id to payload, up to the end marker.
using Chunks = std::map<uint32_t, std::string>;

Chunks ReadRecord(Bytes& in) {
  Chunks chunks;
  for (;;) {
    const uint32_t id = in.Packed();
    if (id == 0) return chunks;
    const uint32_t length = in.Packed();
    chunks[id] = std::string(in.Take(length));
  }
}

Chunks Record(std::string_view payload) {
  Bytes in(payload);
  return ReadRecord(in);
}

// A list: the count, then each item's id and record.
std::map<uint32_t, Chunks> List(std::string_view payload) {
  Bytes in(payload);
  std::map<uint32_t, Chunks> items;
  for (uint32_t n = in.Packed(); n > 0; --n) {
    const uint32_t id = in.Packed();
    items[id] = ReadRecord(in);
  }
  return items;
}

int32_t Int(const Chunks& c, uint32_t id) {
  auto it = c.find(id);
  if (it == c.end()) return INT32_MIN;  // a chunk left out reads as no value a test expects
  Bytes in(it->second);
  return static_cast<int32_t>(in.Packed());
}

double Real(const Chunks& c, uint32_t id) {
  auto it = c.find(id);
  if (it == c.end() || it->second.size() != 8) return -1;
  double v;
  std::memcpy(&v, it->second.data(), 8);
  return v;
}

std::string Text(const Chunks& c, uint32_t id) {
  auto it = c.find(id);
  return it == c.end() ? "(left out)" : it->second;
}

// Little-endian 16-bit values of a buffer chunk.
std::vector<int> Shorts(const Chunks& c, uint32_t id) {
  std::vector<int> v;
  auto it = c.find(id);
  if (it == c.end()) return v;
  for (size_t i = 0; i + 1 < it->second.size(); i += 2)
    v.push_back(static_cast<uint8_t>(it->second[i]) | static_cast<uint8_t>(it->second[i + 1]) << 8);
  return v;
}

int32_t Int32At(const Chunks& c, uint32_t id, size_t index) {
  auto it = c.find(id);
  if (it == c.end() || it->second.size() < 4 * (index + 1)) return INT32_MIN;
  uint32_t v = 0;
  for (int b = 3; b >= 0; --b)
    v = v << 8 | static_cast<uint8_t>(it->second[4 * index + static_cast<size_t>(b)]);
  return static_cast<int32_t>(v);
}

// --- The saved game

// The demo on its start map, in this process, with a state that no new game has: every value
// checked below differs from its default.
struct SavedGame {
  PlayerOptions options;
  platform::Platform platform = platform::CreateHeadlessPlatform();
  std::unique_ptr<GameMain> form;
  std::string bytes;
  static constexpr double kTimeStamp = 45123.25;

  // `before` changes the game further just before it is saved.
  explicit SavedGame(const std::function<void(SavedGame&)>& before = {}) {
    Log::SetQuiet(true);
    options = ParseCommandLine({"--headless", "--game", test::BuiltDemo().string()});
    form = std::make_unique<GameMain>(options, platform);
    GameContext& game = Game();
    StartNewGame(Field());
    // A fourth hero the demo lacks, so that every face of the header is filled.
    FieldWorld& world = Field().World();
    const std::string faces = world.Database->Heroes.FindById(3)->FaceSet;
    HeroRecord& fourth = world.Database->Heroes.FindOrCreate(4);
    fourth.Name = "Fourth";
    fourth.FaceSet = faces;
    fourth.FaceIndex = 5;
    game.Heroes->Reset();
    // A common event the demo lacks, so that the last block has an item to hold.
    world.Database->CommonEvents.FindOrCreate(3).Name = "Clock";
    game.CommonEvents->Reset();
    game.System->FrameCount = 4321;
    game.System->SetSwitch(7, true);
    game.System->SetVariable(5, -123456);
    game.Party->Gold = 777;
    game.Party->GainItem(1, 3);
    game.Party->Steps = 42;
    game.Party->AddMember(4);
    Hero& leader = *game.Party->Member(0);
    leader.Hp = leader.MaxHp() - 17;
    world.MapUnit->MapSaveCount = 11;
    world.Database->System.SaveCount = 22;
    if (before) before(*this);
    bytes = game.SaveData->Encode(kTimeStamp);
    Log::SetQuiet(false);
  }
  GameContext& Game() { return form->Context(); }
  FieldScene& Field() { return *FieldSceneOf(Game()); }
  FieldCharacters& Characters() { return *Field().World().Characters; }
};

SavedGame& Saved() {
  static SavedGame saved;
  return saved;
}

// The blocks of the file in order.
std::vector<std::pair<uint32_t, std::string>> Blocks(const std::string& file) {
  Bytes in(file);
  const uint32_t headerLength = in.Packed();
  EXPECT_EQ(in.Take(headerLength), "LcfSaveData");
  std::vector<std::pair<uint32_t, std::string>> blocks;
  while (!in.AtEnd()) {
    const uint32_t id = in.Packed();
    const uint32_t length = in.Packed();
    blocks.emplace_back(id, std::string(in.Take(length)));
  }
  return blocks;
}

std::string BlockPayload(uint32_t id) {
  for (const auto& [blockId, payload] : Blocks(Saved().bytes))
    if (blockId == id) return payload;
  ADD_FAILURE() << "block " << id << " is not in the file";
  return std::string(1, '\0');
}

TEST(SaveBlocks, AreTheFifteenInOrderWithNothingAfter) {
  std::vector<uint32_t> ids;
  for (const auto& block : Blocks(Saved().bytes)) ids.push_back(block.first);
  std::vector<uint32_t> expected;
  for (uint32_t id = 100; id <= 114; ++id) expected.push_back(id);
  EXPECT_EQ(ids, expected);
}

TEST(SaveBlocks, HeaderHoldsTheLeaderAsHeIsAndEveryMembersFace) {
  const Chunks header = Record(BlockPayload(100));
  const Party& party = *Saved().Game().Party;
  const Hero& leader = *party.Member(0);
  ASSERT_LT(leader.Hp, leader.MaxHp());
  EXPECT_EQ(Real(header, 1), SavedGame::kTimeStamp);
  EXPECT_EQ(Text(header, 11), leader.Name());
  EXPECT_EQ(Int(header, 12), leader.Level);
  EXPECT_EQ(Int(header, 13), leader.Hp) << "the current HP, not the maximum " << leader.MaxHp();
  ASSERT_EQ(party.MemberCount(), 4);
  for (int slot = 0; slot < 4; ++slot) {
    const Hero& member = *party.Member(slot);
    const uint32_t chunk = 21 + 2 * static_cast<uint32_t>(slot);
    EXPECT_EQ(Text(header, chunk), member.FaceFile()) << "member " << slot + 1;
    EXPECT_EQ(header.count(chunk + 1) ? Int(header, chunk + 1) : 0, member.FaceIndex())
        << "member " << slot + 1;
  }
}

TEST(SaveBlocks, SystemStateHoldsTheFrameCountSwitchesAndVariables) {
  const Chunks system = Record(BlockPayload(101));
  const SystemState& state = *Saved().Game().System;
  EXPECT_EQ(Int(system, 11), 4321);
  EXPECT_EQ(Int(system, 31), state.SwitchCount());
  ASSERT_GE(Text(system, 32).size(), 7u);
  EXPECT_EQ(Text(system, 32)[6], '\x01');
  EXPECT_EQ(Text(system, 32)[5], '\x00');
  EXPECT_EQ(Int(system, 33), state.VariableCount());
  EXPECT_EQ(Int32At(system, 34, 4), -123456);
}

TEST(SaveBlocks, PartyCharacterHoldsItsPlaceAndTheSaveCountersOfTheDataFiles) {
  const Chunks party = Record(BlockPayload(104));
  const PartyCharacter& walker = *Saved().Characters().Party;
  EXPECT_EQ(Int(party, 11), walker.MapId);
  EXPECT_EQ(Int(party, 12), walker.X);
  EXPECT_EQ(Int(party, 13), walker.Y);
  EXPECT_EQ(Int(party, 131), 11);
  EXPECT_EQ(Int(party, 132), 22);
}

TEST(SaveBlocks, EachVehicleBlockHoldsItsOwnVehicle) {
  for (uint32_t id = 105; id <= 107; ++id) {
    const Chunks ship = Record(BlockPayload(id));
    const Vehicle& vehicle = *Saved().Characters().Vehicles[id - 105];
    EXPECT_EQ(Int(ship, 101), vehicle.VehicleType) << "block " << id;
    EXPECT_EQ(Int(ship, 101), static_cast<int32_t>(id - 104)) << "block " << id;
  }
}

TEST(SaveBlocks, HeroesAndPartyHoldTheMembersHpGoldItemsAndSteps) {
  const Party& party = *Saved().Game().Party;
  const Hero& leader = *party.Member(0);
  const std::map<uint32_t, Chunks> heroes = List(BlockPayload(108));
  ASSERT_TRUE(heroes.count(static_cast<uint32_t>(leader.Id)));
  const Chunks& saved = heroes.at(static_cast<uint32_t>(leader.Id));
  EXPECT_EQ(Int(saved, 31), leader.Level);
  EXPECT_EQ(Int(saved, 71), leader.Hp);

  const Chunks members = Record(BlockPayload(109));
  EXPECT_EQ(Int(members, 1), party.MemberCount());
  std::vector<int> ids;
  for (int slot = 0; slot < party.MemberCount(); ++slot) ids.push_back(party.Member(slot)->Id);
  EXPECT_EQ(Shorts(members, 2), ids);
  EXPECT_EQ(Int(members, 21), 777);
  const std::vector<int> items = Shorts(members, 12);
  ASSERT_EQ(static_cast<int>(items.size()), Int(members, 11));
  bool found = false;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == 1) {
      found = true;
      EXPECT_EQ(static_cast<uint8_t>(Text(members, 13)[i]), party.ItemCount(1));
    }
  EXPECT_TRUE(found) << "item 1 is not saved";
  EXPECT_EQ(Int(members, 42), 42);
}

TEST(SaveBlocks, MapStateHoldsEveryEventOfTheMap) {
  const Chunks map = Record(BlockPayload(111));
  // No event has moved yet: each stands where the map puts it.
  const MapRecord& unit = *Saved().Field().World().MapUnit;
  ASSERT_GT(unit.Events.Count(), 0);
  const std::map<uint32_t, Chunks> events = List(map.count(11) ? map.at(11) : std::string(1, '\0'));
  EXPECT_EQ(static_cast<int>(events.size()), unit.Events.Count());
  for (const EventRecord& e : unit.Events) {
    ASSERT_TRUE(events.count(static_cast<uint32_t>(e.Id))) << "event " << e.Id;
    EXPECT_EQ(Int(events.at(static_cast<uint32_t>(e.Id)), 12), e.X) << "event " << e.Id;
    EXPECT_EQ(Int(events.at(static_cast<uint32_t>(e.Id)), 13), e.Y) << "event " << e.Id;
  }
  // The panorama's block is only its end marker.
  EXPECT_EQ(BlockPayload(112), std::string(1, '\0'));
}

TEST(SaveBlocks, CommonEventsHoldAnItemPerCommonEventOfTheDatabase) {
  const std::map<uint32_t, Chunks> common = List(BlockPayload(114));
  std::vector<uint32_t> saved, database;
  for (const auto& item : common) saved.push_back(item.first);
  for (const CommonEventRecord& record : Saved().Field().World().Database->CommonEvents)
    database.push_back(static_cast<uint32_t>(record.Id));
  EXPECT_FALSE(database.empty());
  EXPECT_EQ(saved, database);
}

TEST(SaveRestore, TheTilesetAndTheViewsPanChosenByEventsComeBack) {
  // A second tileset like the first, chosen by an event, and the view panned away from home.
  SavedGame saved([](SavedGame& g) {
    FieldWorld& world = g.Field().World();
    ChipSetRecord& second = world.Database->Tilesets.FindOrCreate(2);
    second = *world.Database->Tilesets.FindById(1);
    second.Id = 2;
    second.Name = "Second";
    world.Map->ChangeTileset(2);
    PartyCharacter& party = *g.Characters().Party;
    party.PanX = party.PanTargetX = PartyCharacter::kPanHomeX + 512;
    party.PanY = party.PanTargetY = PartyCharacter::kPanHomeY - 256;
  });
  Log::SetQuiet(true);
  saved.Game().SaveData->Parse(saved.bytes, "Save01.lsd");
  Log::SetQuiet(false);
  const GameMap& map = *saved.Field().World().Map;
  EXPECT_EQ(map.TilesetOverride, 2);
  ASSERT_NE(map.Tileset, nullptr);
  EXPECT_EQ(map.Tileset->Name, "Second");
  const PartyCharacter& party = *saved.Characters().Party;
  EXPECT_EQ(party.PanX, PartyCharacter::kPanHomeX + 512);
  EXPECT_EQ(party.PanY, PartyCharacter::kPanHomeY - 256);
  EXPECT_EQ(party.PanTargetX, PartyCharacter::kPanHomeX + 512);
}

TEST(SaveRestore, CommonEventsOfADatabaseEditedSinceTheSaveStartAfresh) {
  // Saved with the database's save count at 22; the editor counts each save of the database.
  struct Case {
    int32_t databaseSaveCount;
    bool commonEventsTaken;
  } cases[] = {{22, true}, {23, false}};
  for (const Case& c : cases) {
    SavedGame saved;
    saved.Field().World().Database->System.SaveCount = c.databaseSaveCount;
    Log::SetQuiet(true);
    saved.Game().SaveData->Parse(saved.bytes, "Save01.lsd");
    Log::SetQuiet(false);
    EXPECT_EQ(saved.Game().SaveData->Notes().CommonEventsTaken, c.commonEventsTaken) << c.databaseSaveCount;
  }
}

}  // namespace
}  // namespace veskan
