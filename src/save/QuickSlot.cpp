/*
 * Keeps one quick save file in the folder it is given. Reading tells a missing file (nothing) from
 * one that will not read (ReadError). Writing goes through a ".part" file beside the slot: open,
 * write, flush, close, then rename, so the old save stays in place until the new one is complete.
 */
#include "save/QuickSlot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Errors.h"

namespace veskan {
namespace fs = std::filesystem;

std::string QuickSlot::Path() const { return (fs::path(folder_) / kFileName).string(); }

bool QuickSlot::Exists() const {
  std::error_code ec;
  return fs::is_regular_file(Path(), ec);
}

std::optional<std::string> QuickSlot::Read() const {
  if (!Exists()) return std::nullopt;
  std::ifstream in(Path(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof()) throw ReadError(Path() + ": cannot be read");
  return std::move(bytes).str();
}

void QuickSlot::Write(std::string_view bytes) const {
  const std::string path = Path(), part = path + ".part";
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) throw GameError(path + ": the folder cannot be made: " + ec.message());
  // Takes the error as an argument, since close and unlink could change errno before the message
  // is made.
  auto fail = [&](const char* what, int error, int fd) {
    if (fd >= 0) ::close(fd);
    ::unlink(part.c_str());
    throw GameError(path + ": " + what + ": " + std::strerror(error));
  };
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("cannot be written", errno, -1);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes would loop forever, so it counts as a full disk.
    if (n <= 0) fail("writing failed", n < 0 ? errno : ENOSPC, fd);
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail("flushing failed", errno, fd);
  if (::close(fd) != 0) fail("closing failed", errno, -1);
  if (::rename(part.c_str(), path.c_str()) != 0) fail("replacing the old quick save failed", errno, -1);
}

}  // namespace veskan
