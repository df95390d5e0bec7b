// Damaged saves are refused whole: a block every save holds that is missing, out of order or
// cut off, or a record that does not read, is one message naming the file and what is wrong,
// and the running game is left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Errors.h"
#include "data/Catalog.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/FieldSetup.h"
#include "platform/Platform.h"
#include "save/SaveCheck.h"
#include "save/SaveFile.h"

namespace veskan {
namespace {

// The demo's player in this process, a new game started.
struct Player {
  PlayerOptions options = ParseCommandLine({"--headless", "--game", test::BuiltDemo().string()});
  platform::Platform platform = platform::CreateHeadlessPlatform();
  GameMain form{options, platform};
  Player() { StartNewGameFromTitle(Game()); }
  GameContext& Game() { return form.Context(); }
  SaveFile& Save() { return *Game().SaveData; }
};

std::string Head() {
  CatalogWriter w;
  w.WritePackedString(kSaveFileHeader);
  return w.Bytes();
}

std::string Block(uint32_t id, std::string_view payload) {
  CatalogWriter w;
  w.WritePackedInt(id);
  w.WritePackedInt(static_cast<uint32_t>(payload.size()));
  w.WriteBytes(payload);
  return w.Bytes();
}

// The save with each block passed through `edit` (id, payload; an empty id drops the block).
template <class Edit>
std::string Rebuilt(const std::string& save, Edit edit) {
  std::string out = Head();
  for (const SaveBlockSpan& b : SplitSaveBlocks(save, "x")) {
    uint32_t id = b.Id;
    std::string payload(b.Payload);
    if (edit(id, payload)) out += Block(id, payload);
  }
  return out;
}

struct Case {
  std::string name;
  std::string bytes;
  std::vector<std::string> says;  // each part of the message
};

std::vector<Case> DamagedCases(const std::string& save) {
  std::vector<Case> cases;
  cases.push_back({"header only", Head(), {"block 100 (the header) is missing (the file holds no blocks)"}});
  cases.push_back({"save header block only",
                   Rebuilt(save, [](uint32_t& id, std::string&) { return id == 100; }),
                   {"block 101 (the system state) is missing (the file ends after block 100)"}});
  for (uint32_t cut = kFirstSaveBlock; cut < kLastSaveBlock; ++cut)
    cases.push_back({"cut after block " + std::to_string(cut),
                     Rebuilt(save, [cut](uint32_t& id, std::string&) { return id <= cut; }),
                     {"damaged save: block " + std::to_string(cut + 1) + " (",
                      ") is missing (the file ends after block " + std::to_string(cut) + ")"}});
  for (uint32_t damaged = kFirstSaveBlock; damaged <= kLastSaveBlock; ++damaged) {
    // A flipped bit makes the id one no runtime wrote: the block reads as a later runtime's.
    cases.push_back({"block " + std::to_string(damaged) + " with an unknown id",
                     Rebuilt(save,
                             [damaged](uint32_t& id, std::string&) {
                               if (id == damaged) id ^= 0x40;
                               return true;
                             }),
                     {"damaged save: block " + std::to_string(damaged) + " (", " is missing"}});
    // An id turned into its neighbour's: one block twice, or one missing.
    const uint32_t other = damaged == kLastSaveBlock ? damaged - 1 : damaged + 1;
    cases.push_back(
        {"block " + std::to_string(damaged) + " with the id " + std::to_string(other),
         Rebuilt(save,
                 [damaged, other](uint32_t& id, std::string&) {
                   if (id == damaged) id = other;
                   return true;
                 }),
         {damaged == kLastSaveBlock ? "block 113 (the main interpreter) comes again after block 113"
                                    : "block " + std::to_string(damaged) + " ("}});
  }
  cases.push_back({"hero list cut inside a record",
                   Rebuilt(save,
                           [](uint32_t& id, std::string& payload) {
                             if (id == 108) payload.resize(payload.size() - 2);
                             return true;
                           }),
                   {"Save07.lsd: "}});
  cases.push_back({"not a save", "LcfMapUnit and more", {"Save07.lsd: not a save file"}});
  return cases;
}

TEST(DamagedSave, IsRefusedNamingTheFileAndWhatIsWrongAndChangesNothing) {
  Player player;
  GameContext& game = player.Game();
  game.Party->Gold = 4321;
  const std::string save = player.Save().Encode(45000.5);
  ASSERT_EQ(SplitSaveBlocks(save, "x").size(), kLastSaveBlock - kFirstSaveBlock + 1);
  game.Party->Gold = 777;
  game.System->FrameCount = 4242;
  const int members = game.Party->MemberCount();
  for (const Case& c : DamagedCases(save)) {
    try {
      player.Save().Parse(c.bytes, "Save07.lsd");
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ReadError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("Save07.lsd: ", 0), 0u) << c.name << ": " << what;
      for (const std::string& part : c.says)
        EXPECT_NE(what.find(part), std::string::npos) << c.name << ": " << what;
    }
    EXPECT_EQ(game.Party->Gold, 777) << c.name;
    EXPECT_EQ(game.System->FrameCount, 4242) << c.name;
    EXPECT_EQ(game.Party->MemberCount(), members) << c.name;
  }
  // The undamaged save and one with a later runtime's block between two of ours still load.
  const std::string later = Rebuilt(save, [](uint32_t&, std::string&) { return true; }) +
                            Block(300, std::string("\x01\x01\x05\x00", 4));
  for (const std::string& good : {save, later}) {
    player.Save().Parse(good, "Save07.lsd");
    EXPECT_EQ(game.Party->Gold, 4321);
    game.Party->Gold = 777;
  }
}

}  // namespace
}  // namespace veskan
