/*
 * Keeps each slot as a file in the game folder or the user's data folder, and replaces it through
 * a temporary file and a rename. Reading goes through FindSlot, which compares both folders, while
 * WriteSlot settles on one folder and then looks there for a spelling already in use. StartWrite
 * runs that same WriteSlot on another thread and leaves its outcome in pending_, from which
 * Collect takes it. Of the store's own fields the worker reads only the two folder strings; the
 * rest stay with the calling thread.
 */
#include "save/SaveStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/AsciiText.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "save/FolderNames.h"
#include "save/SaveFile.h"

namespace veskan {
namespace fs = std::filesystem;

namespace {

// An empty folder stays empty: a slash added to it would turn a relative path into one at the
// root.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool FolderWritable(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
  throw GameError(path + ": cannot save: " + what + (error ? std::string(": ") + std::strerror(error) : ""));
}

// Temporary files of the slot that a killed write left, in any letter case; ours is not one.
void RemoveLeftTemporaries(const std::string& folder, const std::string& temp) {
  const std::string name = fs::path(temp).filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry != name && SameLetters(entry, name) && it->is_regular_file(ec)) ::unlink(it->path().c_str());
  }
}

}  // namespace

std::optional<std::string> FindFileAnyCase(const std::string& folder, const std::string& name) {
  const std::string exact = WithSlash(folder) + name;
  std::error_code ec;
  if (fs::is_regular_file(exact, ec)) return exact;
  return FolderNames::Find(folder, name);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  RemoveLeftTemporaries(fs::path(path).parent_path().string(), temp);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, "cannot create " + fs::path(temp).filename().string(), errno);
  auto abandon = [&](const std::string& what, int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, what, error);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A count of 0 sets no errno, so it is reported as a full disk. A short count is normal: with
    // 10 bytes and a first write of 4, the next goes on at offset 4 with 6 left.
    if (n <= 0) abandon("writing failed", n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) abandon("flushing to the disk failed", errno);
  if (::close(fd) != 0) {
    // unlink may overwrite errno, so the reason is kept first. abandon is not used here because it
    // would close the descriptor a second time.
    const int error = errno;
    ::unlink(temp.c_str());
    Fail(path, "closing failed", error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    Fail(path, "replacing the old file failed", error);
  }
  // The rename itself reaches the disk with the folder.
  const std::string folder = fs::path(path).parent_path().string();
  FolderNames::Forget(folder);
  // By now the new file is in place, so a folder that cannot be opened or flushed does not fail
  // the save.
  if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

SaveStore::SaveStore(std::string gameFolder, std::string gameFolderName)
    : gameFolder_(WithSlash(std::move(gameFolder))), gameFolderName_(std::move(gameFolderName)) {}

SaveStore::~SaveStore() {
  if (pending_.valid()) pending_.wait();
}

std::string SaveStore::UserFolder() const {
  std::string base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = ".";
  }
  return WithSlash(base) + "veskan/" + gameFolderName_ + "/";
}

std::string SaveStore::WriteFolder() const {
  // Creating a file in a folder needs both write and search permission. This is asked anew on each
  // call, so the answer can change while the game runs.
  return FolderWritable(gameFolder_) ? gameFolder_ : UserFolder();
}

std::optional<std::string> SaveStore::FindSlot(int slot) const {
  const std::string name = SaveFileName(slot);
  std::optional<std::string> game = FindFileAnyCase(gameFolder_, name);
  std::optional<std::string> user = FindFileAnyCase(UserFolder(), name);
  if (!game || !user) return game ? game : user;
  std::error_code e1, e2;
  const auto t1 = fs::last_write_time(*game, e1), t2 = fs::last_write_time(*user, e2);
  // A file whose time cannot be read loses to the other one; equal times go to the game folder.
  if (e1) return user;
  if (e2) return game;
  return t2 > t1 ? user : game;
}

std::optional<std::string> SaveStore::ReadSlot(int slot) const {
  std::optional<std::string> path = FindSlot(slot);
  if (!path) return std::nullopt;
  // A save far larger than any game writes is refused before it is read, as every data file is.
  std::error_code sizeError;
  if (const auto size = fs::file_size(*path, sizeError); !sizeError && size > kSaveFileLimit) {
    Log::WarnOnce(*path, *path + ": the file is too large (" + std::to_string(size) +
                             " bytes; a save is at most " + std::to_string(kSaveFileLimit >> 20) + " MiB)");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string SaveStore::WriteSlot(int slot, std::string_view bytes) const {
  const std::string folder = WriteFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Fail(folder + SaveFileName(slot), "cannot create the folder " + folder, ec.value());
  // Without this look-up, a save spelled in another letter case could stay beside the new file and
  // give the slot two files in one folder.
  const std::string path = FindFileAnyCase(folder, SaveFileName(slot)).value_or(folder + SaveFileName(slot));
  WriteFileAtomically(path, bytes);
  return path;
}

void SaveStore::SetResultsWaitedFor(bool waited) {
  resultsWaitedFor_ = waited && !std::getenv("VESKAN_BACKGROUND_SAVES");
}

void SaveStore::StartWrite(int slot, std::string bytes) {
  // Assigning pending_ drops the earlier outcome, so a caller that wants it must collect it before
  // starting another write.
  if (pending_.valid()) pending_.wait();
  pendingSlot_ = slot;
  ++writesStarted_;
  // launch::async matters: a deferred task would never report ready to the zero-second poll in
  // FinishedWrite. The worker owns its bytes but uses this store, so the destructor has to wait
  // for it.
  pending_ = std::async(std::launch::async,
                        [this, slot, bytes = std::move(bytes)] { return WriteSlot(slot, bytes); });
}

std::optional<SaveWriteResult> SaveStore::FinishedWrite() {
  if (!pending_.valid()) return std::nullopt;
  if (!resultsWaitedFor_ && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return std::nullopt;
  return Collect();
}

std::optional<SaveWriteResult> SaveStore::WaitForWrite() {
  if (!pending_.valid()) return std::nullopt;
  return Collect();
}

// get() rethrows what WriteSlot threw and leaves pending_ invalid, so Writing() turns false and a
// result can be taken only once.
SaveWriteResult SaveStore::Collect() {
  SaveWriteResult result;
  result.Slot = pendingSlot_;
  try {
    result.Path = pending_.get();
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  return result;
}

}  // namespace veskan
