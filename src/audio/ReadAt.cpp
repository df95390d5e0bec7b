/*
 * Loops over pread until the request is filled, the file ends or a read fails.
 */
#include "audio/ReadAt.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace veskan {

size_t ReadAt(int fd, uint8_t* into, size_t size, uint64_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
    // An interrupted call moved nothing, so the same range is asked for again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace veskan
