// Writing a save off the frame: the worker's result, the store waiting for it before it goes,
// temporaries left by killed writes, and a run whose requested save failed ending in an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "../demo/DemoFixture.h"
#include "save/SaveStore.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// Spins until a result turns up, with no time limit, so call it only while a write has been
// started and its result not yet taken. It never returns an empty optional.
std::optional<SaveWriteResult> PollUntilFinished(SaveStore& store) {
  for (;;) {
    if (std::optional<SaveWriteResult> result = store.FinishedWrite()) return result;
    std::this_thread::yield();
  }
}

TEST(SaveWrite, WorkerReportsTheWrittenFileOrTheFaultNamingIt) {
  fs::path dir = test::FreshFolder("save-worker");
  // The folder inside keeps Save02.lsd from being empty, so a plain remove or a rename over it
  // fails as well.
  fs::create_directories(dir / "Save02.lsd" / "inside");  // the slot's name is taken by a folder
  SaveStore store(dir.string(), "game");
  store.SetResultsWaitedFor(false);
  EXPECT_FALSE(store.FinishedWrite());

  store.StartWrite(1, std::string(1 << 20, 'a'));
  EXPECT_TRUE(store.Writing());
  std::optional<SaveWriteResult> done = PollUntilFinished(store);
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->Ok()) << done->Error;
  EXPECT_EQ(done->Slot, 1);
  EXPECT_EQ(done->Path, (dir / "Save01.lsd").string());
  EXPECT_EQ(test::ReadFileBytes(dir / "Save01.lsd"), std::string(1 << 20, 'a'));
  EXPECT_FALSE(store.Writing());
  EXPECT_FALSE(store.FinishedWrite()) << "a result is taken once";

  store.StartWrite(2, "new");
  std::optional<SaveWriteResult> failed = PollUntilFinished(store);
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->Ok());
  EXPECT_NE(failed->Error.find("Save02.lsd: cannot save"), std::string::npos) << failed->Error;
  // The failed write must leave what stood under the slot's name as it was.
  EXPECT_TRUE(fs::is_directory(dir / "Save02.lsd" / "inside"));
  fs::remove_all(dir);
}

TEST(SaveWrite, StoreGoneWithAWriteGoingOnLeavesTheWholeFile) {
  fs::path dir = test::FreshFolder("save-exit");
  const std::string bytes(8 << 20, 's');
  {
    // The inner block destroys the store before the checks below, so they see the whole file only
    // if its destructor waits for the write.
    SaveStore store(dir.string(), "game");
    store.SetResultsWaitedFor(false);
    store.StartWrite(3, bytes);
    // A second write waits for the first instead of racing it for the file.
    store.StartWrite(3, bytes + "more");
  }
  // The second write's bytes, four longer than the first's, must be the ones that stay.
  EXPECT_EQ(test::ReadFileBytes(dir / "Save03.lsd"), bytes + "more");
  EXPECT_FALSE(fs::exists(dir / "Save03.lsd.tmp"));
  fs::remove_all(dir);
}

TEST(SaveWrite, TemporariesOfAKilledWriteGoWithTheSlotsNextSave) {
  fs::path dir = test::FreshFolder("save-temporaries");
  // Two spellings of slot 3's temporary and one of slot 4's. Each stream is a temporary object,
  // closed at the end of its statement, so the files are complete before the store is made.
  for (const char* name : {"Save03.lsd.tmp", "save03.LSD.TMP", "Save04.lsd.tmp"})
    std::ofstream(dir / name) << "half";
  SaveStore store(dir.string(), "game");
  EXPECT_EQ(store.WriteSlot(3, "whole"), (dir / "Save03.lsd").string());
  EXPECT_EQ(test::ReadFileBytes(dir / "Save03.lsd"), "whole");
  EXPECT_FALSE(fs::exists(dir / "Save03.lsd.tmp"));
  EXPECT_FALSE(fs::exists(dir / "save03.LSD.TMP"));
  EXPECT_TRUE(fs::exists(dir / "Save04.lsd.tmp")) << "another slot's file is not touched";
  fs::remove_all(dir);
}

TEST(SaveWrite, RequestedSaveThatCannotBeWrittenEndsTheRunWithTheReason) {
  fs::path dir = test::FreshFolder("save-at-fail");
  fs::copy(test::BuiltDemo(), dir, fs::copy_options::recursive);
  fs::create_directories(dir / "Save05.lsd" / "inside");
  // Both cases run in the same folder, where only slot 5's name is taken, so slot 6 shows that the
  // same request otherwise succeeds.
  struct Case {
    int slot;
    int status;
    const char* says;
  } cases[] = {{6, 0, ""}, {5, 1, "--save-at 100:5: the game was not saved: "}};
  for (const Case& c : cases) {
    // 200 frames take the run past frame 100, where the save is asked for.
    const test::PlayerRun run = test::RunPlayerWith("--headless --frames 200 --game " + Quoted(dir) +
                                                    " --save-at 100:" + std::to_string(c.slot));
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
      EXPECT_TRUE(fs::is_regular_file(dir / "Save06.lsd"));
      continue;
    }
    // Takes the last line: the search starts before the closing newline. For "a\nb\n" (size 4) it
    // starts at 2, finds the newline at 1 and keeps "b\n". With no earlier newline, npos + 1 is 0
    // and the whole text is kept.
    const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
    EXPECT_NE(last.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(last.find("Save05.lsd"), std::string::npos) << run.err;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
