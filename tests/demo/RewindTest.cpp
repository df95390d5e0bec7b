// Rewind on the demo: ten seconds back from the meadow to the town, across the teleport between
// them, then the same keys again give the same frames as the first time; over a long run the
// ring keeps the last minute of play within its memory bound.
#include <gtest/gtest.h>

#include "QuickRun.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Field;
using test::KeysOf;
using test::Playthrough;
using test::QuickRun;

// The party walks the meadow at 1340, having come through the gate from town at about 1250.
constexpr int kInTheMeadow = 1340;
constexpr int kReplayed = 800;

struct Rewound {
  int moment = 0, resumed = 0, kept = 0, kib = 0;
};

// What the player says of the rewind it did.
Rewound RewoundOf(const std::string& err) {
  std::smatch m;
  Rewound r;
  if (std::regex_search(
          err, m,
          std::regex("rewound to the moment of frame ([0-9]+); play goes on from frame ([0-9]+) "
                     "\\(([0-9]+) moments kept in ([0-9]+) KiB\\)"))) {
    r.moment = std::stoi(m[1]);
    r.resumed = std::stoi(m[2]);
    r.kept = std::stoi(m[3]);
    r.kib = std::stoi(m[4]);
  }
  return r;
}

struct RewindTest : ::testing::Test {
  fs::path dir = test::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  ~RewindTest() override { fs::remove_all(dir); }
};

// Rewinds `seconds` from frame `at` of `script` (with `options`) on `game`, then plays the keys
// the straight run had from the moment rewound to: the frames and the end state must be the
// straight run's. The probe run that says where the rewind lands is given back.
QuickRun ExpectRewindReplays(const fs::path& dir, const fs::path& game, const std::string& script,
                             const std::string& options, int at, int seconds) {
  const std::string rewind = options + " --rewind-at " + std::to_string(at) + ":" + std::to_string(seconds);
  // Where the rewind lands is the player's to say: a run up to it, with the keys up to the rewind.
  const test::KeysByFrame straight = KeysOf(script);
  const QuickRun probe =
      test::PlayQuick(dir, "probe", at + seconds * 15 + 10,
                      test::ScriptOf(test::Resumed(straight, at, INT32_MAX / 2, 0), at), rewind, game);
  EXPECT_EQ(probe.status, 0) << probe.err;
  const Rewound r = RewoundOf(probe.err);
  EXPECT_GT(r.moment, 0) << probe.err;
  EXPECT_EQ(r.resumed, at + seconds * 60 / 4);
  EXPECT_EQ(straight.count(r.moment), 0u) << "a key is down at the moment rewound to";
  if (r.moment <= 0) return probe;

  const int frames = r.resumed + kReplayed;
  const QuickRun a = test::PlayQuick(dir, "a", r.moment + kReplayed, script, options, game);
  const QuickRun again =
      test::PlayQuick(dir, "again", frames,
                      test::ScriptOf(test::Resumed(straight, at, r.moment, r.resumed), frames), rewind, game);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(test::DifferentFrames(a, r.moment + 1, again, r.resumed + 1, kReplayed), std::vector<int>{});
  EXPECT_EQ(test::GameState(a.state), test::GameState(again.state));
  // Shown going back: the frames of the rewind are not all one picture.
  EXPECT_NE(again.hashes.at(at + 10), again.hashes.at(r.resumed - 10));
  return probe;
}

TEST_F(RewindTest, TenSecondsBackAcrossATeleportThenTheSameKeysGiveTheSameFrames) {
  const QuickRun meadow = test::PlayQuick(dir, "meadow", kInTheMeadow, Playthrough(), "");
  ASSERT_EQ(Field(meadow.state, "map"), "2");
  const QuickRun probe = ExpectRewindReplays(dir, test::BuiltDemo(), Playthrough(), "", kInTheMeadow, 10);
  EXPECT_EQ(Field(probe.state, "map"), "1");  // back in town, before the gate
}

TEST_F(RewindTest, BackThroughEverythingUnderWayThenTheSameKeysGiveTheSameFrames) {
  // The answer given, the reply shown, the picture, tint and snow still going: three seconds
  // back the question waits again.
  const QuickRun probe = ExpectRewindReplays(dir, test::BusyTown(dir), "160 press down\n170 press decision\n",
                                             "--start-map 1", 300, 3);
  EXPECT_EQ(Field(probe.state, "text"), "\"A voice on the wind: which way?\"");
}

TEST_F(RewindTest, LongRunKeepsTheLastMinuteWithinTheMemoryBound) {
  // The whole playthrough (the shop, the inn's night, the battle, the ending) is far more than a
  // minute of play; held for a minute at its end, rewind stops at the ring's oldest moment.
  constexpr int kEnd = 7000;
  const QuickRun end = test::PlayQuick(dir, "end", kEnd, Playthrough(), "");
  const QuickRun run = test::PlayQuick(dir, "run", kEnd + 60 * 15 + 10, Playthrough(),
                                       "--rewind-at " + std::to_string(kEnd) + ":60");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Rewind limit"), std::string::npos) << run.err;
  const Rewound r = RewoundOf(run.err);
  EXPECT_GT(r.kept, 0) << run.err;
  EXPECT_LE(r.kept, 60 * 60 / 15 + 1);
  EXPECT_LE(r.kib, 32 * 1024);
  const int back = std::stoi(Field(end.state, "frame_count")) - std::stoi(Field(run.state, "frame_count"));
  EXPECT_LE(back, 60 * 60);
  EXPECT_GT(back, 60 * 60 - 2 * 15);
}

TEST_F(RewindTest, BattleRewindsToTheFieldBeforeIt) {
  // The golem's fight runs from about 4400; five seconds back the party walks the meadow to it.
  constexpr int kInBattle = 4500;
  const QuickRun fighting = test::PlayQuick(dir, "fighting", kInBattle, Playthrough(), "");
  ASSERT_EQ(Field(fighting.state, "scene"), "2");
  const QuickRun run = test::PlayQuick(dir, "run", kInBattle + 5 * 15 + 10, Playthrough(),
                                       "--rewind-at " + std::to_string(kInBattle) + ":5");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_LT(RewoundOf(run.err).moment, kInBattle - 60) << run.err;
  EXPECT_EQ(Field(run.state, "scene"), "0");
  EXPECT_EQ(Field(run.state, "map"), "2");
  EXPECT_LT(std::stoi(Field(run.state, "frame_count")), std::stoi(Field(fighting.state, "frame_count")));
}

}  // namespace
}  // namespace veskan
