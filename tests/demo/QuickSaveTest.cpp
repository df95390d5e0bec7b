// Quick save and quick load on the demo: a moment kept during the merchant's message and choice
// comes back whole, the same answer then gives the frames and the state of the straight run;
// the slot lives in the user's data folder and reads as an ordinary save; a battle keeps the
// moment before it.
#include <gtest/gtest.h>

#include "QuickRun.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Field;
using test::KeysOf;
using test::Playthrough;
using test::QuickRun;

// The merchant's question is being typed at frame 860 (asked at 840); the straight run answers
// "Not now" at 900 and 910 and reads his reply until 980.
constexpr int kSaveFrame = 860;
constexpr int kLoadFrame = 900;
constexpr int kFrames = 1100;
// The fight with the golem runs from about frame 4400; the party stands before it at 4330.
constexpr int kInBattle = 4500;
// The merchant's shop is open from about 1790 to 1990.
constexpr int kInTheShop = 1900;

struct QuickSaveTest : ::testing::Test {
  fs::path dir = test::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  ~QuickSaveTest() override { fs::remove_all(dir); }
};

TEST_F(QuickSaveTest, MomentDuringTheMerchantsChoiceComesBackWholeAndPlaysOnAsTheStraightRun) {
  const test::KeysByFrame straight = KeysOf(Playthrough());
  // No key down at the cut in either run, so that the first keys after it count as new presses.
  ASSERT_EQ(straight.count(kSaveFrame), 0u);
  const QuickRun a = test::PlayQuick(dir, "a", kFrames, Playthrough(), "");
  // After the save the other run's keys move the choice's cursor to the other answer: the load
  // takes it back, with the typing position, the choice and the interpreter waiting on it.
  const test::KeysByFrame meanwhile = {{870, {"decision"}}, {893, {"down"}}};
  const int shift = kLoadFrame - kSaveFrame;
  const QuickRun b = test::PlayQuick(
      dir, "b", kFrames + shift,
      test::ScriptOf(test::Resumed(straight, kSaveFrame, kSaveFrame, kLoadFrame, meanwhile), kFrames + shift),
      "--quick-save-at " + std::to_string(kSaveFrame) + " --quick-load-at " + std::to_string(kLoadFrame));
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_NE(b.err.find("Quick saved"), std::string::npos) << b.err;
  EXPECT_NE(b.err.find("Quick loaded"), std::string::npos) << b.err;
  // The runs differ while the other run's keys act, and are the same from the load on.
  EXPECT_NE(a.hashes.at(kLoadFrame - 2), b.hashes.at(kLoadFrame - 2));
  EXPECT_EQ(test::DifferentFrames(a, kSaveFrame + 1, b, kLoadFrame + 1, kFrames - kSaveFrame),
            std::vector<int>{});
  EXPECT_EQ(test::GameState(a.state), test::GameState(b.state));
}

TEST_F(QuickSaveTest, EverythingUnderWayComesBackWhole) {
  // A parallel event's question typed and waiting, a tint and snow setting in, a picture gliding:
  // kept at 120, answered the other way, then loaded at 180 and answered as the straight run.
  const fs::path game = test::BusyTown(dir);
  const std::string straight = "160 press down\n170 press decision\n";
  const QuickRun a = test::PlayQuick(dir, "a", 400, straight, "--start-map 1", game);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(Field(a.state, "text"), "\"South it is.\"");
  const QuickRun b = test::PlayQuick(
      dir, "b", 460,
      test::ScriptOf(test::Resumed(KeysOf(straight), 120, 120, 180, {{130, {"decision"}}}), 460),
      "--start-map 1 --quick-save-at 120 --quick-load-at 180", game);
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_NE(a.hashes.at(175), b.hashes.at(175));
  EXPECT_EQ(test::DifferentFrames(a, 121, b, 181, 280), std::vector<int>{});
  EXPECT_EQ(test::GameState(a.state), test::GameState(b.state));
}

TEST_F(QuickSaveTest, SlotIsInTheUsersDataFolderAndReadsAsAnOrdinarySave) {
  // A game folder of our own, so that anything written into it would show.
  const fs::path game = dir / "Lantern Tale";
  fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
  auto listing = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(game)) names.insert(e.path().string());
    return names;
  };
  const std::set<std::string> before = listing();
  const QuickRun saved = test::PlayQuick(dir, "saved", kSaveFrame + 1, Playthrough(),
                                         "--quick-save-at " + std::to_string(kSaveFrame), game);
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(listing(), before);
  const fs::path slot = dir / "data" / "veskan" / "Lantern Tale" / "Quick.lsd";
  ASSERT_TRUE(fs::is_regular_file(slot));

  // A player that knows nothing of our blocks: the file as save slot 1 puts the party where it
  // was (the event then goes on without the message window it knows nothing of).
  fs::copy_file(slot, game / "Save01.lsd");
  const QuickRun loaded = test::PlayQuick(dir, "loaded", 40, "", "--load-slot 1", game);
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  for (const char* key : {"map", "party_x", "party_y", "gold"})
    EXPECT_EQ(Field(loaded.state, key), Field(saved.state, key)) << key;
}

TEST_F(QuickSaveTest, EmptyOrDamagedSlotIsANoteAndTheGameGoesOn) {
  const QuickRun a = test::PlayQuick(dir, "a", kSaveFrame + 60, Playthrough(), "");
  const QuickRun empty = test::PlayQuick(dir, "empty", kSaveFrame + 60, Playthrough(),
                                         "--quick-load-at " + std::to_string(kSaveFrame));
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_NE(empty.err.find("The quick slot is empty"), std::string::npos) << empty.err;
  EXPECT_EQ(empty.hashes, a.hashes);

  const fs::path slot = dir / "data" / "veskan" / "demo" / "Quick.lsd";
  fs::create_directories(slot.parent_path());
  for (const std::string& bytes : {std::string("LcfSaveData"), std::string("\x0bLcfSaveData\x64\x7f", 14),
                                   std::string("not a save at all")}) {
    std::ofstream(slot, std::ios::binary) << bytes;
    const QuickRun damaged = test::PlayQuick(dir, "damaged", kSaveFrame + 60, Playthrough(),
                                             "--quick-load-at " + std::to_string(kSaveFrame));
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_NE(damaged.err.find(slot.string()), std::string::npos) << damaged.err;
    EXPECT_NE(damaged.err.find("The quick save cannot be read"), std::string::npos) << damaged.err;
    EXPECT_EQ(damaged.hashes, a.hashes);
  }
}

TEST_F(QuickSaveTest, InBattleTheSaveIsRefusedAndTheMomentBeforeTheBattleIsKept) {
  const QuickRun fighting = test::PlayQuick(dir, "fighting", kInBattle, Playthrough(), "");
  ASSERT_EQ(Field(fighting.state, "scene"), "2");
  const QuickRun run = test::PlayQuick(
      dir, "run", kInBattle + 30, Playthrough(),
      "--quick-save-at " + std::to_string(kInBattle) + " --quick-load-at " + std::to_string(kInBattle + 20));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("In battle: kept the moment before it"), std::string::npos) << run.err;
  // Back on the meadow before the golem, earlier than the fight's frame count.
  EXPECT_EQ(Field(run.state, "scene"), "0");
  EXPECT_EQ(Field(run.state, "map"), "2");
  EXPECT_LT(std::stoi(Field(run.state, "frame_count")), std::stoi(Field(fighting.state, "frame_count")));
}

TEST_F(QuickSaveTest, InTheShopTheSaveIsOfTheFieldBeneath) {
  const QuickRun shopping = test::PlayQuick(dir, "shopping", kInTheShop, Playthrough(), "");
  ASSERT_EQ(Field(shopping.state, "scene"), "3");
  const QuickRun run = test::PlayQuick(dir, "run", kInTheShop + 55, Playthrough(),
                                       "--quick-save-at " + std::to_string(kInTheShop) + " --quick-load-at " +
                                           std::to_string(kInTheShop + 50));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Field(run.state, "scene"), "0");
  for (const char* key : {"map", "party_x", "party_y", "gold"})
    EXPECT_EQ(Field(run.state, key), Field(shopping.state, key)) << key;
}

}  // namespace
}  // namespace veskan
