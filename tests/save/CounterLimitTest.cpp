// Counters a save can set stay at their largest value instead of overflowing: the frame
// counter of a loaded game that plays on, and the party's battle and step counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "../demo/DemoFixture.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/FieldSetup.h"
#include "platform/Platform.h"
#include "save/SaveFile.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Members are destroyed in reverse order, so form goes before the platform and options it was
// built from.
struct Player {
  PlayerOptions options;
  platform::Platform platform = platform::CreateHeadlessPlatform();
  std::unique_ptr<GameMain> form;
  explicit Player(const fs::path& game) {
    options = ParseCommandLine({"--headless", "--game", game.string()});
    form = std::make_unique<GameMain>(options, platform);
    StartNewGameFromTitle(Game());
  }
  GameContext& Game() { return form->Context(); }
};

// A new game saved with every counter at its limit.
std::string SaveAtLimits(const fs::path& game) {
  Player player(game);
  GameContext& g = player.Game();
  // With signed 32-bit counters one more step from 2147483647 would overflow, so a single count
  // after loading is enough to show whether the limit holds.
  g.System->FrameCount = g.System->SaveCount = kMax;
  Party& p = *g.Party;
  p.Battles = p.Victories = p.Defeats = p.Escapes = p.Turns = p.Steps = kMax;
  return g.SaveData->Encode(45000.5);
}

TEST(CounterLimit, LoadedFrameCounterStaysAtItsLimitWhileTheGamePlaysOn) {
  const fs::path dir = test::FreshFolder("counter-limit");
  // A copy of the demo, because the save slot and the state dump are written into the game's
  // folder.
  fs::copy(test::BuiltDemo(), dir, fs::copy_options::recursive);
  const std::string save = SaveAtLimits(dir);
  std::ofstream(dir / "Save01.lsd", std::ios::binary) << save;
  const test::PlayerRun run =
      test::RunPlayerWith("--headless --frames 90 --game " + test::Quoted(dir) +
                          " --load-slot 1 --dump-state " + test::Quoted(dir / "state.json"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The comma after the number makes the match exact, so a longer number starting with the same
  // digits does not pass.
  EXPECT_NE(test::ReadFileBytes(dir / "state.json").find("\"frame_count\":2147483647,"), std::string::npos);
  fs::remove_all(dir);
}

TEST(CounterLimit, PartyCountersFromASaveStayAtTheirLimit) {
  const std::string save = SaveAtLimits(test::BuiltDemo());
  // A fresh game, whose counters get to the limit only through Parse. Each counter is then raised
  // once: one that is added to without a check would no longer equal kMax, and one that Parse did
  // not restore would fall short of it.
  Player player(test::BuiltDemo());
  GameContext& g = player.Game();
  g.SaveData->Parse(save, "Save01.lsd");
  Party& p = *g.Party;
  p.CountBattle();
  p.CountVictory();
  p.CountDefeat();
  p.CountEscape();
  p.CountTurn();
  p.CountStep();
  g.System->CountFrame();
  for (int32_t counter :
       {p.Battles, p.Victories, p.Defeats, p.Escapes, p.Turns, p.Steps, g.System->FrameCount})
    EXPECT_EQ(counter, kMax);
}

}  // namespace
}  // namespace veskan
