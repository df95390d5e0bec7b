// Saving and loading the demo: a game saved mid-walk resumes frame for frame, a loaded save
// writes back its own bytes, damaged and stale saves are told apart, and no fault or kill while
// saving loses the old save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "../demo/DemoFixture.h"
#include "SavedInterpreterBlock.h"
#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/Catalog.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "platform/Platform.h"
#include "save/SaveCheck.h"
#include "save/SaveFile.h"
#include "save/SaveGame.h"
#include "save/SaveStore.h"
#include "script/Interpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

constexpr int kSaveFrame = 630;
constexpr int kFramesAfter = 130;
// --load-slot waits these frames of the return to the title before the first update.
constexpr int kResetFrames = 20;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The demo played to kSaveFrame (the party walking, the townsfolk on their rounds) and saved.
struct SavedDemo {
  fs::path dir = test::FreshFolder("save");
  fs::path game = dir / "game";
  std::vector<std::string> hashes;

  // Uses EXPECT, since gtest's ASSERT returns from the function and a constructor cannot hold it.
  // If the run fails, hashes may stay short or empty, and the frame test then stops on its size
  // check.
  SavedDemo() {
    fs::copy(test::BuiltDemo(), game, fs::copy_options::recursive);
    // The random generator is not part of a save: townsfolk walking at random stand still here.
    MapRecord map;
    map.LoadFromFile((game / "Map0001.lmu").string());
    for (EventRecord& e : map.Events)
      for (EventPageRecord& p : e.Pages)
        if (p.MoveType == EventPageRecord::kMoveRandom) p.MoveType = 0;
    // Saving raises the map's save count, so this has to happen before the player runs: a save
    // made against an older count would load without its map events.
    map.SaveToFile((game / "Map0001.lmu").string());
    // The input up to the save, so that both runs go on without keys.
    std::ofstream input(dir / "input.txt");
    // Each input line kept starts with its frame number, which stoi reads, ignoring the rest.
    // Blank and # lines are skipped first, as stoi would throw on them. With 630 - 30 = 600, a
    // line for frame 599 is kept and one for 600 is dropped.
    for (const std::string& l : Lines(test::ReadFileBytes(test::DemoSources() / "playthrough.input")))
      if (!l.empty() && l[0] != '#' && std::stoi(l) < kSaveFrame - 30) input << l << "\n";
    input.close();
    const std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 7 --frames " +
                                std::to_string(kSaveFrame + kFramesAfter) + " --game " + Quoted(game) + " --input " +
                                Quoted(dir / "input.txt") + " --save-at " + std::to_string(kSaveFrame) +
                                ":1 --frame-hashes " + Quoted(dir / "a.txt") + " 2>/dev/null";
    EXPECT_EQ(test::Run(command), 0) << command;
    hashes = Lines(test::ReadFileBytes(dir / "a.txt"));
  }
  ~SavedDemo() { fs::remove_all(dir); }
  std::string SaveBytes() const { return test::ReadFileBytes(game / "Save01.lsd"); }
};

// Played once, on the first call, and shared by the tests; the folder goes away when the static is
// destroyed at exit. Tests here that save games or rewrite maps work on a copy.
const SavedDemo& Demo() {
  static SavedDemo demo;
  return demo;
}

// Drops the first word, so that only what follows it is compared: "21 abc" gives "abc". A line
// without a space comes back whole, as npos + 1 wraps to 0.
std::string HashOf(const std::string& line) { return line.substr(line.find(' ') + 1); }

TEST(SaveLoad, LoadedSaveGoesOnFrameForFrameAsTheUninterruptedRun) {
  const SavedDemo& demo = Demo();
  ASSERT_TRUE(fs::exists(demo.game / "Save01.lsd"));
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --frames " +
                              std::to_string(kResetFrames + kFramesAfter) + " --game " + Quoted(demo.game) +
                              " --load-slot 1 --frame-hashes " + Quoted(demo.dir / "b.txt") + " 2>/dev/null";
  ASSERT_EQ(test::Run(command), 0) << command;
  const std::vector<std::string> loaded = Lines(test::ReadFileBytes(demo.dir / "b.txt"));
  ASSERT_GE(loaded.size(), static_cast<size_t>(kResetFrames + kFramesAfter));
  ASSERT_GE(demo.hashes.size(), static_cast<size_t>(kSaveFrame + kFramesAfter));
  int moving = 0;
  // The loaded run reaches the saved moment after its 20 reset frames: k = 1 pairs loaded[21] with
  // hashes[631], and k = 129 pairs loaded[149] with hashes[759], the last entries the size checks
  // above guarantee.
  for (int k = 1; k < kFramesAfter; ++k) {
    EXPECT_EQ(HashOf(loaded[static_cast<size_t>(kResetFrames + k)]), HashOf(demo.hashes[static_cast<size_t>(kSaveFrame + k)]))
        << "frame " << k << " after the save";
    if (HashOf(demo.hashes[static_cast<size_t>(kSaveFrame + k)]) != HashOf(demo.hashes[static_cast<size_t>(kSaveFrame + k - 1)]))
      ++moving;
  }
  EXPECT_GT(moving, 10) << "the screen must change after the save for the comparison to mean anything";
}

// The demo's player in this process, its state taken from the save.
struct LoadedGame {
  // form comes last, so it is destroyed before the options and platform it was built from. The
  // constructor names no slot to load; a test does that with Parse or LoadGameFromSlot.
  PlayerOptions options;
  platform::Platform platform = platform::CreateHeadlessPlatform();
  std::unique_ptr<GameMain> form;
  explicit LoadedGame(const fs::path& game) {
    options = ParseCommandLine({"--headless", "--game", game.string()});
    form = std::make_unique<GameMain>(options, platform);
  }
  GameContext& Game() { return form->Context(); }
  SaveFile& Save() { return *Game().SaveData; }
};

// Frames a payload as save files do: packed id, packed length, then the bytes. A five-byte payload
// for block 200 gives 200, 5 and the five bytes.
std::string Block(uint32_t id, std::string_view payload) {
  CatalogWriter w;
  w.WritePackedInt(id);
  w.WritePackedInt(static_cast<uint32_t>(payload.size()));
  w.WriteBytes(payload);
  return w.Bytes();
}

TEST(SaveLoad, LoadedSaveWritesBackItsBytesWithBlocksOfLaterRuntimes) {
  const std::string bytes = Demo().SaveBytes();
  ASSERT_FALSE(bytes.empty());
  // A later runtime's block 200 after the last block, and one before block 101.
  const std::string extra = Block(200, std::string("\x01\x02\xAA\xBB\x00", 5));
  CatalogWriter head;
  head.WritePackedString(kSaveFileHeader);
  std::string later = head.Bytes();
  for (const SaveBlockSpan& b : SplitSaveBlocks(bytes, "x")) {
    later += Block(b.Id, b.Payload);
    if (b.Id == 100) later += Block(150, std::string("\x05\x01\x07\x00", 4));
  }
  later += extra;
  LoadedGame game(Demo().game);
  for (const std::string& file : {bytes, later}) {
    game.Save().Parse(file, "Save01.lsd");
    EXPECT_TRUE(game.Save().Notes().MapEventsTaken);
    // Encoding with the time stamp just read from the file keeps that field equal; any other time
    // would alter the header and break the byte comparison.
    EXPECT_EQ(game.Save().Encode(game.Save().Header.SaveTimeStamp), file);
  }
}

// The map's content is not edited here; the raised count alone makes the save's map events stale.
// The load still succeeds and keeps the common events.
TEST(SaveLoad, MapSavedAgainInTheEditorLoadsWithoutItsMapEvents) {
  fs::path dir = test::FreshFolder("save-stale");
  fs::copy(Demo().game, dir, fs::copy_options::recursive);
  MapRecord map;
  map.LoadFromFile((dir / "Map0001.lmu").string());
  map.SaveToFile((dir / "Map0001.lmu").string());  // counts the save, as the editor does
  LoadedGame game(dir);
  ASSERT_TRUE(LoadGameFromSlot(game.Game(), 1));
  EXPECT_FALSE(game.Save().Notes().MapEventsTaken);
  EXPECT_TRUE(game.Save().Notes().CommonEventsTaken);
  EXPECT_FALSE(LoadGameFromSlot(game.Game(), 9)) << "an empty slot changes nothing";
  fs::remove_all(dir);
}

std::string Interpreter(int32_t pc, int32_t branchSize, uint32_t indent, uint32_t frames) {
  return test::SavedInterpreterBlock(pc, branchSize, indent, frames);
}

// Each case replaces block 113 and copies the other blocks as they are, so the error can only come
// from the interpreter data. The message has to name the file given to Parse and carry the case's
// own complaint.
TEST(SaveLoad, DamagedInterpreterIsAClearErrorAndLeavesTheGame) {
  struct Case {
    const char* name;
    std::string block;
    const char* says;
  } cases[] = {
      {"pc past the list", Interpreter(5, 0, 0, 1), "position 5"},
      {"negative pc", Interpreter(-1, 0, 0, 1), "position -1"},
      {"negative branch size", Interpreter(0, -3, 0, 1), "branch results"},
      {"deep indent", Interpreter(0, 0, 5000, 1), "nested 5000"},
      {"too many calls", Interpreter(0, 0, 0, 1001), "1001 nested calls"},
  };
  const std::string bytes = Demo().SaveBytes();
  LoadedGame game(Demo().game);
  // A marker in the running game: if Parse filled in the state before finding the damage, the
  // save's frame count would overwrite 4242.
  game.Game().System->FrameCount = 4242;
  for (const Case& c : cases) {
    std::string damaged;
    CatalogWriter head;
    head.WritePackedString(kSaveFileHeader);
    damaged = head.Bytes();
    for (const SaveBlockSpan& b : SplitSaveBlocks(bytes, "x"))
      damaged += Block(b.Id, b.Id == 113 ? std::string_view(c.block) : b.Payload);
    try {
      game.Save().Parse(damaged, "Save04.lsd");
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find("Save04.lsd: damaged save"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(game.Game().System->FrameCount, 4242) << c.name;
  }
  // A save cut anywhere never loads half.
  for (size_t n : {size_t{0}, size_t{5}, bytes.size() / 2, bytes.size() - 1})
    EXPECT_THROW(game.Save().Parse(std::string_view(bytes).substr(0, n), "Save04.lsd"), ReadError) << n;
}

// Slot 3 exists under a name in other letter case, which the lookup must find and the message
// repeat as it is on disk; slot 4 has no file, so the usual name is shown.
TEST(SaveLoad, LoadSlotThatDoesNotLoadIsOneLineNamingTheFile) {
  fs::path dir = test::FreshFolder("save-cli");
  fs::copy(test::BuiltDemo(), dir, fs::copy_options::recursive);
  { std::ofstream(dir / "save03.LSD") << "not a save"; }
  struct Case {
    int slot;
    const char* names;
  } cases[] = {{3, "save03.LSD: not a save file"}, {4, "Save04.lsd: --load-slot 4: no save"}};
  for (const Case& c : cases) {
    const std::string command = std::string(VESKAN_PLAYER) + " --headless --frames 40 --game " + Quoted(dir) +
                                " --load-slot " + std::to_string(c.slot) + " 2>" + Quoted(dir / "err.txt");
    EXPECT_EQ(test::Run(command), 1) << command;
    const std::vector<std::string> err = Lines(test::ReadFileBytes(dir / "err.txt"));
    // Start-up notes may come first; the error is the last line, and one line.
    ASSERT_FALSE(err.empty());
    EXPECT_NE(err.back().find(c.names), std::string::npos) << err.back();
    EXPECT_EQ(std::count_if(err.begin(), err.end(), [](const std::string& l) { return l.find(".lsd") != std::string::npos || l.find(".LSD") != std::string::npos; }), 1);
  }
  fs::remove_all(dir);
}

// --- Atomic saving

std::string Pattern(char c, size_t n) { return std::string(n, c); }

// The write runs in a forked child because the size limit holds for the whole process; the parent
// then inspects the folder without it.
TEST(SaveLoad, FailingWriteKeepsTheOldSave) {
  fs::path dir = test::FreshFolder("save-fail");
  const std::string path = (dir / "Save02.lsd").string();
  WriteFileAtomically(path, "old save");
  // A full disk: the child may write only a few bytes.
  const pid_t child = fork();
  if (child == 0) {
    // By default SIGXFSZ kills the process at the limit. Ignored, it lets the write fail with an
    // error, which is the path under test.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileAtomically(path, Pattern('n', 100000));
      // _exit skips the destructors of statics; with a plain exit, ~SavedDemo could delete the
      // shared demo folder while the parent's tests still need it.
      _exit(0);
    } catch (const GameError&) {
      _exit(3);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(test::ReadFileBytes(path), "old save");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // A folder that cannot take the file.
  EXPECT_THROW(WriteFileAtomically((dir / "missing" / "Save02.lsd").string(), "x"), GameError);
  fs::remove_all(dir);
}

TEST(SaveLoad, SaveThatCannotBeWrittenIsNotCountedAndKeepsTheSlot) {
  fs::path dir = test::FreshFolder("save-blocked");
  fs::copy(Demo().game, dir, fs::copy_options::recursive);
  // The inner folder makes this one non-empty, so neither a rename nor a plain remove can clear it
  // out of the way.
  fs::create_directories(dir / "Save05.lsd" / "inside");  // the slot's name is taken by a folder
  LoadedGame game(dir);
  ASSERT_TRUE(LoadGameFromSlot(game.Game(), 1));
  SystemState& system = *game.Game().System;
  const int32_t count = system.SaveCount, last = system.LastSaveSlot;
  Log::SetQuiet(true);
  EXPECT_FALSE(SaveGameToSlot(game.Game(), 5));
  Log::SetQuiet(false);
  EXPECT_EQ(system.SaveCount, count);
  EXPECT_EQ(system.LastSaveSlot, last);
  EXPECT_TRUE(fs::is_directory(dir / "Save05.lsd" / "inside"));
  EXPECT_TRUE(SaveGameToSlot(game.Game(), 6));
  // One more than before both attempts, so the failed save to slot 5 left no trace in the count.
  EXPECT_EQ(system.SaveCount, count + 1);
  EXPECT_EQ(system.LastSaveSlot, 6);
  EXPECT_TRUE(SlotHasGame(game.Game(), 6));
  fs::remove_all(dir);
}

TEST(SaveLoad, ProcessKilledWhileSavingLeavesTheOldOrTheNewSave) {
  fs::path dir = test::FreshFolder("save-kill");
  const std::string path = (dir / "Save01.lsd").string();
  // 3 << 20 is 3 MiB, enough bytes for a kill to land in the middle of a write.
  const std::string oldSave = Pattern('o', 3 << 20), newSave = Pattern('n', 3 << 20);
  std::mt19937 random(12345);
  int sawNew = 0;
  for (int round = 0; round < 30; ++round) {
    // Puts the old save back for the round; a temporary file left by the previous kill must not
    // get in the way.
    WriteFileAtomically(path, oldSave);
    const pid_t child = fork();
    if (child == 0) {
      for (;;) WriteFileAtomically(path, newSave);
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
    kill(child, SIGKILL);
    // Once the child is reaped it can no longer write to the path, so the read below sees a
    // settled file.
    waitpid(child, nullptr, 0);
    const std::string now = test::ReadFileBytes(path);
    ASSERT_TRUE(now == oldSave || now == newSave) << "round " << round << ": " << now.size() << " bytes";
    // Recorded rather than asserted, since how many kills land after a finished write depends on
    // the machine's timing.
    sawNew += now == newSave;
  }
  fs::remove_all(dir);
  RecordProperty("new_saves", sawNew);
}

}  // namespace
}  // namespace veskan
