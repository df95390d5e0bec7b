#pragma once
// The heap grown ahead in one piece and backed by large pages where the system allows it:
// reading a large game's database touches tens of megabytes of fresh heap, and taking them as
// 4 KiB pages, one fault each, was a third of the start-up.
#include <cstddef>

namespace veskan::platform {

// Once, before the data files are read. Changes no result: only how memory is mapped.
void PrepareHeapForLoading(std::size_t bytes = std::size_t{48} << 20);

}  // namespace veskan::platform
