/*
 * Reads and writes whole files as byte strings, takes a size-and-time stamp of a file, and joins
 * paths. Open, read and write failures come out as exceptions that start with the path, while a
 * stamp that cannot be taken comes back as zeros instead. Writing goes through a sibling ".tmp"
 * file that is renamed over the target.
 */
#include "data/DataFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/Errors.h"

namespace veskan {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EReadError(path + ": cannot open: " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EReadError(path + ": cannot read");
  return bytes;
}

TFileStamp StampOfFile(const std::string& path) {
  std::error_code ec;
  TFileStamp stamp;
  stamp.Size = std::filesystem::file_size(path, ec);
  // On failure file_size returns the largest value of its type, so the half-filled stamp is
  // dropped for an all-zero one.
  if (ec) return {};
  auto time = std::filesystem::last_write_time(path, ec);
  if (!ec) stamp.ModifiedTime = time.time_since_epoch().count();
  return stamp;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw EVeskanError(path + ": cannot write: " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Buffered bytes may fail only at the flush, so the stream is tested after it and before the
    // rename.
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw EVeskanError(path + ": cannot write");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw EVeskanError(path + ": cannot write: " + ec.message());
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace veskan
