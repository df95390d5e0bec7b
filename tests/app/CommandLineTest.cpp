/*
 * Checks the command-line parser and the frame-numbered input scripts by calling them directly,
 * with no player running. Argument lists go through ParseCommandLine, and the tests read back the
 * options, the leftover words or the UsageError. Script text goes through ScriptedInput::Parse,
 * and Apply then feeds it to a MultiInput one frame at a time, counting from 1. The recorder test
 * closes the circle: what InputRecorder saves must drive a fresh MultiInput through the same
 * masks.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/InputRecorder.h"
#include "app/RandomInput.h"
#include "app/ScriptedInput.h"
#include "base/Errors.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

TEST(CommandLine, EditorWordsAndOptions) {
  // Option values may follow an equals sign or stand as the next argument, and neither form may
  // disturb the numbering of the plain words: the seven before --headless are words 0 to 6.
  auto o = ParseCommandLine({"BattleTest", "HideTitle", "Window", "3", "1", "0", "2", "--headless", "--frames=300",
                             "--screenshot-at", "120:a.png", "--screenshot-at", "5:b.png", "--seed", "42",
                             "--start-pos", "4,7", "--zoom", "1"});
  EXPECT_EQ(o.Word(0), "BattleTest");
  EXPECT_EQ(o.Word(6), "2");
  EXPECT_EQ(o.Word(9), "");  // a missing word is the empty string
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(*o.Frames, 300u);
  // Repeated options add up in the order given, so frame 120 stays ahead of frame 5. The size is
  // asserted because the next lines index the list.
  ASSERT_EQ(o.Screenshots.size(), 2u);
  EXPECT_EQ(o.Screenshots[0].Frame, 120u);
  EXPECT_EQ(o.Screenshots[0].Path, "a.png");
  EXPECT_EQ(*o.Seed, 42u);
  EXPECT_EQ(o.StartPos->second, 7);
  EXPECT_EQ(*o.Zoom, 1);
}

TEST(CommandLine, BadOptionsAreOneClearError) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--screenshot-at", "12"},
      {"--screenshot-at", "x:a.png"}, {"--zoom", "5"}, {"--start-pos", "4"}, {"--seed", "99999999999"},
  };
  for (const auto& args : bad) EXPECT_THROW(ParseCommandLine(args), UsageError) << args[0];
}

TEST(ScriptedInput, BadLinesNameFileAndLine) {
  struct Case { const char* text; const char* expect; } cases[] = {
      {"10 press decison\n", "s.txt:1: unknown input \"decison\""},
      {"# ok\n\nx press up\n", "s.txt:3: \"x\" is not a frame number"},
      {"5 tap up\n", "s.txt:1: unknown action \"tap\""},
      {"5 hold up\n", "s.txt:1: hold needs a frame count"},
      {"5 hold up 0\n", "s.txt:1: \"0\" is not a frame count"},
      {"0 press up\n", "s.txt:1: frames count from 1"},
      {"5 press up now\n", "s.txt:1: unexpected \"now\""},
      {"5 press\n", "s.txt:1: expected FRAME"},
  };
  for (const Case& c : cases) {
    try {
      ScriptedInput::Parse(c.text, "s.txt");
      // Reached only when Parse accepts the bad text; without it such a case would pass silently.
      ADD_FAILURE() << c.text;
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptedInput, PressIsDownForExactlyOneFrameAndHoldForItsCount) {
  auto script = ScriptedInput::Parse("2 press Decision  # comment\n3 hold LEFT 3\n4 down up\n8 up up\n", "s");
  MultiInput in;
  std::vector<std::pair<bool, bool>> seen;  // (decision held, left held) per frame
  std::vector<bool> upHeld;
  for (uint64_t frame = 1; frame <= 9; ++frame) {
    // Apply comes before Poll so that a frame's own events count in that frame: "4 down up" and "8
    // up up" give up held on frames 4 to 7.
    script.Apply(frame, in);
    in.Poll();
    seen.emplace_back(in.IsHeld(liDecision), in.IsHeld(liLeft));
    upHeld.push_back(in.IsHeld(liUp));
  }
  std::vector<std::pair<bool, bool>> expect = {{false, false}, {true, false}, {false, true}, {false, true},
                                               {false, true}, {false, false}, {false, false}, {false, false},
                                               {false, false}};
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(upHeld, (std::vector<bool>{false, false, false, true, true, true, true, false, false}));
}

TEST(ScriptedInput, RecorderWritesWhatTheParserReadsBack) {
  std::string path = ::testing::TempDir() + "/rec.input";
  InputRecorder rec(path);
  // Decision down on frame 3 only; left from 5 to 7.
  uint32_t frames[] = {0, 0, 1u << liDecision, 0, 1u << liLeft, 1u << liLeft, 1u << liLeft, 0};
  for (uint64_t f = 1; f <= 8; ++f) rec.Observe(f, frames[f - 1]);
  rec.Save();
  auto script = ScriptedInput::Load(path);
  MultiInput in;
  for (uint64_t f = 1; f <= 8; ++f) {
    script.Apply(f, in);
    // Comparing the whole mask also catches an extra button or a release that comes a frame late.
    EXPECT_EQ(in.CurrentMask(), frames[f - 1]) << f;
  }
}

}  // namespace
}  // namespace veskan

namespace veskan {
namespace {

TEST(CommandLine, AFolderNamedOnItsOwnIsTheGameFolder) {
  const std::string dir = ::testing::TempDir();
  PlayerOptions o = ParseCommandLine({"TestPlay", dir});
  EXPECT_EQ(o.GameDir, dir);
  EXPECT_EQ(o.Word(0), "TestPlay");
  // Words that are not folders stay the editor's words; --game wins over a named folder.
  o = ParseCommandLine({"BattleTest", "HideTitle", "Window", "1", "0", "0", "1"});
  EXPECT_TRUE(o.GameDir.empty());
  EXPECT_EQ(o.Word(6), "1");
  // A path is never an editor's word, even when nothing is there: it is refused as a folder.
  o = ParseCommandLine({"/missing/path"});
  EXPECT_EQ(o.GameDir, "/missing/path");
  EXPECT_TRUE(o.Positional.empty());
  // With the game folder already given, the second folder is not dropped but stays as word 0.
  o = ParseCommandLine({"--game", "/elsewhere", dir});
  EXPECT_EQ(o.GameDir, "/elsewhere");
  EXPECT_EQ(o.Word(0), dir);
}

}  // namespace
}  // namespace veskan
