/*
 * Reads whole files into strings under a size limit and writes them back by way of a temporary
 * file. ReadDataFile adds an emptiness check to ReadWholeFile, and both report trouble as a
 * ReadError that starts with the path. When opening fails, FailOpen picks the message from errno
 * after first ruling out a folder.
 */
#include "base/DataFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/Errors.h"

namespace veskan {

namespace {

// Exact multiples are shown in MiB, so 16777216 gives "16 MiB"; 1000 gives "1000 bytes".
std::string Mib(uint64_t bytes) {
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

[[noreturn]] void FailOpen(const std::string& path, int error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ReadError(path + ": is a folder, not a file");
  switch (error) {
    case ENOENT: throw ReadError(path + ": no such file");
    case EACCES:
    case EPERM: throw ReadError(path + ": permission denied");
    case EISDIR: throw ReadError(path + ": is a folder, not a file");
    default: throw ReadError(path + ": cannot open: " + std::strerror(error));
  }
}

}  // namespace

std::string ReadWholeFile(const std::string& path, uint64_t limit, std::string_view kind) {
  // Cleared so that FailOpen cannot report a stale error from an earlier call.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) FailOpen(path, errno);
  std::error_code ec;
  // A folder opens on some systems; reading it fails later with a vaguer message.
  if (std::filesystem::is_directory(path, ec)) throw ReadError(path + ": is a folder, not a file");
  auto tooLarge = [&](uint64_t size) {
    return ReadError(path + ": the file is too large (" + std::to_string(size) + " bytes; a " + std::string(kind) +
                      " is at most " + Mib(limit) + ")");
  };
  // Only a regular file is asked for its size; a pipe counts as 0 here and is held to the limit by
  // the running total below.
  const uint64_t size = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
  if (!ec && size > limit) throw tooLarge(size);
  // Read in pieces, so that a pipe or a file that grows is bounded as well.
  std::string bytes;
  // After a failed size query `size` holds no usable number, so nothing is reserved then.
  bytes.reserve(static_cast<size_t>(ec ? 0 : size));
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last piece is usually short and sets the fail bit as well, so gcount decides how much to
    // keep.
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (bytes.size() > limit) throw tooLarge(bytes.size());
  }
  // Reaching the end sets only the eof and fail bits; the bad bit marks a real read error.
  if (in.bad()) throw ReadError(path + ": cannot read");
  return bytes;
}

std::string ReadDataFile(const std::string& path, uint64_t limit, std::string_view kind) {
  std::string bytes = ReadWholeFile(path, limit, kind);
  if (bytes.empty()) throw ReadError(path + ": the file is empty");
  return bytes;
}

FileStamp StampOfFile(const std::string& path) {
  std::error_code ec;
  FileStamp stamp;
  stamp.Size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  auto time = std::filesystem::last_write_time(path, ec);
  // If only the time cannot be read, the size is kept and the time stays 0.
  if (!ec) stamp.ModifiedTime = time.time_since_epoch().count();
  return stamp;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw GameError(path + ": cannot write: " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw GameError(path + ": cannot write");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw GameError(path + ": cannot write: " + ec.message());
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace veskan
