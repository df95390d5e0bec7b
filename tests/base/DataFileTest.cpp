// Whole-file reads say why a file cannot be had, and refuse files over their kind's limit.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/DataFile.h"
#include "base/Errors.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// Gives the message of the ReadError that the call throws, or "(read)" when it returns normally;
// other exceptions pass through. The catch names the type with its namespace because this helper
// bears the same name.
std::string ReadError(const std::function<void()>& read) {
  try {
    read();
  } catch (const veskan::ReadError& e) {
    return e.what();
  }
  return "(read)";
}

// As another user: root reads everything, so the refusal is looked at from an unprivileged child.
std::string ReadErrorAsNobody(const std::string& path) {
  if (::geteuid() != 0) return ReadError([&] { ReadWholeFile(path); });
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "(no pipe)";
  // The child gives up root for good, so the test process keeps its own rights for the later cases
  // and the cleanup. The message comes back through the pipe, and _exit ends the child without
  // running the test program's own exit work.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string message = "(setuid failed)";
    // The group must change first: once the user id is no longer root, the process may not switch
    // its group.
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) message = ReadError([&] { ReadWholeFile(path); });
    (void)!::write(pipeFds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The parent's write end is closed before this loop, since read returns 0 only when no writer is
  // left; with it open the loop would wait forever.
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  return out;
}

TEST(ReadWholeFile, SaysWhyAFileCannotBeRead) {
  const fs::path dir = fs::temp_directory_path() / ("veskan-datafile-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string locked = (dir / "locked.ldb").string();
  std::ofstream(locked) << "data";
  ::chmod(locked.c_str(), 0);
  const std::string empty = (dir / "empty.lmu").string();
  std::ofstream(empty).close();
  const std::string big = (dir / "big.lmt").string();
  std::ofstream(big) << std::string(2049, 'x');

  // The messages are produced while this table is being filled, so the files must exist by now.
  // The 2049-byte file is one byte over the 2048 limit, and the last case reads the same file
  // under 1 MiB to show that the limit alone refused it.
  struct Case {
    std::string message;
    std::string want;
  } cases[] = {
      {ReadError([&] { ReadWholeFile((dir / "none").string()); }), (dir / "none").string() + ": no such file"},
      {ReadError([&] { ReadWholeFile(dir.string()); }), dir.string() + ": is a folder, not a file"},
      {ReadErrorAsNobody(locked), locked + ": permission denied"},
      {ReadError([&] { ReadDataFile(empty, kMapFileLimit, "map"); }), empty + ": the file is empty"},
      {ReadError([&] { ReadWholeFile(big, 2048, "map tree"); }),
       big + ": the file is too large (2049 bytes; a map tree is at most 2048 bytes)"},
      {ReadError([&] { ReadDataFile(big, 1 * kMiB, "map tree"); }), "(read)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.message, c.want);
  fs::remove_all(dir);
}

TEST(ReadWholeFile, EachDataKindIsRefusedOverItsLimit) {
  // A sparse file: the limit is checked before anything is read or allocated.
  const fs::path dir = fs::temp_directory_path() / ("veskan-datafile-limits-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    uint64_t limit;
    const char* kind;
  } cases[] = {{kDatabaseFileLimit, "database"}, {kMapTreeFileLimit, "map tree"}, {kMapFileLimit, "map"},
               {kSaveFileLimit, "save"}};
  for (const Case& c : cases) {
    const fs::path path = dir / c.kind;
    std::ofstream(path).close();
    // One byte over is the smallest size that must be refused, and growing the file this way
    // writes no data.
    fs::resize_file(path, c.limit + 1);
    const std::string message = ReadError([&] { ReadDataFile(path.string(), c.limit, c.kind); });
    EXPECT_NE(message.find(": the file is too large (" + std::to_string(c.limit + 1) + " bytes; a " + c.kind),
              std::string::npos)
        << message;
    EXPECT_GT(c.limit, 16u * 1024 * 1024 - 1) << "far above real games: " << c.kind;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
