#include "platform/HeapPages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace veskan::platform {

void PrepareHeapForLoading(std::size_t bytes) {
#if defined(__linux__) && defined(__GLIBC__)
  static bool done = false;
  if (done) return;
  done = true;
  // Large blocks come from the heap too, and a freed top stays: the range advised below is the
  // one the following allocations are carved from.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
  mallopt(M_TOP_PAD, 1 << 20);
  char* before = static_cast<char*>(sbrk(0));
  // Blocks under the mapping threshold (at most 32 MiB), so that they grow the heap itself.
  void* blocks[8] = {};
  const std::size_t each = bytes / 8;
  for (void*& b : blocks) b = std::malloc(each);
  char* after = static_cast<char*>(sbrk(0));
  for (void* b : blocks) std::free(b);
  if (before == reinterpret_cast<char*>(-1) || after == reinterpret_cast<char*>(-1) || after <= before)
    return;
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + page - 1) & ~(page - 1);
  const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after) & ~(page - 1);
  // Advice only: where large pages are off or refused, nothing changes.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)bytes;
#endif
}

}  // namespace veskan::platform
