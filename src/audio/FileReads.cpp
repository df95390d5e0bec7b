#include "audio/FileReads.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace veskan {
namespace {

constexpr size_t kMaxAudioFileBytes = 512u << 20;

}  // namespace

size_t ReadAt(int fd, uint8_t* into, size_t size, uint64_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // A music file larger than this is not one we could hold decoded either.
  if (ec || size > kMaxAudioFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // In one read: a piece of wave music is megabytes, taken a character at a time it held up
  // the frame that started it.
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank meanwhile gives what it has.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return true;
}

}  // namespace veskan
