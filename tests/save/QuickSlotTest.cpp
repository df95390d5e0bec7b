// The quick slot's file: made with its folder, replaced whole, and a write that fails leaves the
// slot as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Errors.h"
#include "save/QuickSlot.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// The folder's name joins the process id and the test's name, so tests running at the same time
// don't share one. It is removed before the test as well as after, since a process id can come
// round again with leftovers still on disk.
struct QuickSlotTest : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() / ("veskan-quick-slot-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Only clears the folder: the slot has to make it itself on its first write.
  QuickSlotTest() { fs::remove_all(dir); }
  ~QuickSlotTest() override { fs::remove_all(dir); }
};

TEST_F(QuickSlotTest, WritesItsFolderAndReplacesTheFileWhole) {
  const QuickSlot slot((dir / "veskan" / "My Game").string());
  EXPECT_FALSE(slot.Exists());
  EXPECT_EQ(slot.Read(), std::nullopt);
  slot.Write("first");
  EXPECT_EQ(slot.Path(), (dir / "veskan" / "My Game" / "Quick.lsd").string());
  EXPECT_EQ(slot.Read(), "first");
  slot.Write(std::string(100000, 'x'));
  EXPECT_EQ(slot.Read(), std::string(100000, 'x'));
  // Nothing of the writing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "veskan" / "My Game"), fs::directory_iterator()), 1);
}

TEST_F(QuickSlotTest, WriteThatFailsNamesTheFileAndKeepsTheOldSlot) {
  const QuickSlot slot(dir.string());
  slot.Write("old");
  // A full disk: the child may write only a few bytes.
  int pipeEnds[2];
  // Made before the fork so that both processes hold its ends; the child's error text comes back
  // through it.
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  if (child == 0) {
    // Going over the file size limit raises this signal, which kills the process by default.
    // Ignored, it lets the write fail with an error instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      slot.Write(std::string(100000, 'n'));
      // Leaves without running destructors, as the fixture's would delete the folder the parent
      // still has to check. Status 0 means the write went through, 3 that it threw.
      _exit(0);
    } catch (const GameError& e) {
      const std::string what = e.what();
      (void)!write(pipeEnds[1], what.data(), what.size());
      _exit(3);
    }
  }
  // With the parent's own write end closed, the read below ends even when the child sends nothing.
  close(pipeEnds[1]);
  char buf[512] = {};
  (void)!read(pipeEnds[0], buf, sizeof buf - 1);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_NE(std::string(buf).find(slot.Path()), std::string::npos) << buf;
  EXPECT_EQ(slot.Read(), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(QuickSlotTest, FolderThatCannotBeMadeIsAnError) {
  fs::create_directories(dir);
  // A plain file stands in the middle of the slot's path, so no folder can be made beneath it.
  std::ofstream(dir / "file") << "a file where the folder would be";
  const QuickSlot slot((dir / "file" / "game").string());
  EXPECT_THROW(slot.Write("bytes"), GameError);
}

}  // namespace
}  // namespace veskan
