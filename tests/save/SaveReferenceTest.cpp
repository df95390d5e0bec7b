// A save that names heroes and items the database no longer holds loads without them, each
// with one warning naming the save; under --strict it is the fixed error, naming the save.
#include <gtest/gtest.h>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/Catalog.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "map/FieldSetup.h"
#include "platform/Platform.h"
#include "save/SaveCheck.h"
#include "save/SaveFile.h"

namespace veskan {
namespace {

// form is built from options and platform, so it must stay declared after them. A new game is
// started so that there is a party to save.
struct Player {
  PlayerOptions options = ParseCommandLine({"--headless", "--game", test::BuiltDemo().string()});
  platform::Platform platform = platform::CreateHeadlessPlatform();
  GameMain form{options, platform};
  Player() { StartNewGameFromTitle(Game()); }
  GameContext& Game() { return form.Context(); }
};

TEST(SaveReferences, HeroesAndItemsTheDatabaseLacksLeaveTheLoadedGame) {
  Player player;
  GameContext& game = player.Game();
  Party& party = *game.Party;
  ASSERT_GT(party.MemberCount(), 0);
  const int32_t leader = party.MemberId(0);
  // Encoded before the party is altered, so the blocks around the party's come from an untouched
  // game.
  const std::string saved = game.SaveData->Encode(45000.5);
  // The party's block as a save from an older database holds it.
  party.Members.push_back(99);
  // The three lists run side by side: two of item 1, five of the missing item 250.
  party.ItemIds = {1, 250};
  party.ItemCounts = {2, 5};
  party.ItemUseCounts = {0, 0};
  CatalogWriter partyBlock;
  party.WriteToStream(partyBlock);
  CatalogWriter file;
  file.WritePackedString(kSaveFileHeader);
  for (const SaveBlockSpan& b : SplitSaveBlocks(saved, "x")) {
    // The length is written from the payload actually used, so the replaced party block is still
    // framed correctly.
    const std::string payload = b.Id == 109 ? partyBlock.Bytes() : std::string(b.Payload);
    file.WritePackedInt(b.Id);
    file.WritePackedInt(static_cast<uint32_t>(payload.size()));
    file.WriteBytes(payload);
  }
  const std::string save = file.Bytes();

  testing::internal::CaptureStderr();
  game.SaveData->Parse(save, "Save02.lsd");
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find(
                "Save02.lsd: the party: hero 99 does not exist in the database; the hero leaves the party"),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("Save02.lsd: the inventory: item 250 does not exist"), std::string::npos)
      << warnings;
  // party is the object Parse refills, so these lines see the loaded state and not the values
  // pushed in above.
  EXPECT_FALSE(party.IsMember(99));
  EXPECT_EQ(party.MemberId(0), leader);
  EXPECT_EQ(party.ItemCount(250), 0);
  EXPECT_EQ(party.ItemCount(1), 2);

  Log::SetStrict(true);
  try {
    game.SaveData->Parse(save, "Save02.lsd");
    ADD_FAILURE() << "loaded under --strict";
  } catch (const ReadError& e) {
    // The whole message is compared: strict mode stops at the hero, before item 250 is reported.
    EXPECT_STREQ(e.what(), "Save02.lsd: Event script referenced a hero that does not exist.");
  }
  // The switch is process-wide; left on, it would turn such warnings into errors in later tests.
  Log::SetStrict(false);
}

}  // namespace
}  // namespace veskan
