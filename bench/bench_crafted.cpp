// Reading each crafted data file at 10 MB (every list of empty records, see CraftedFiles.h):
// time, and the peak memory of reading it once (as "peak_MB", how far a child process's
// resident set grows). Targets: within 100 ms and 64 MB each.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Errors.h"
#include "data/CraftedFiles.h"

namespace {

using namespace veskan;

constexpr size_t kSize = 10 << 20;

const std::vector<crafted::File>& Files() {
  static const std::vector<crafted::File> files = crafted::Files(kSize);
  return files;
}

bool ReadOnce(const crafted::File& f) {
  try {
    f.Read(f.Bytes);
    return true;
  } catch (const ReadError&) {
    return false;
  }
}

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
long StatusKb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
  std::fclose(f);
  return kb;
}

// How far reading the file once raises the resident set, in a child that first gives back the
// heap it inherited free and forgets its peak.
double PeakMegabytes(const crafted::File& f) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::malloc_trim(0);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", clear);  // the peak resident set starts again from now
      std::fclose(clear);
    }
    const long before = StatusKb("VmRSS");
    ReadOnce(f);
    const long grown = StatusKb("VmHWM") - before;
    (void)!::write(fds[1], &grown, sizeof grown);
    ::_exit(0);
  }
  ::close(fds[1]);
  long grown = -1;
  (void)!::read(fds[0], &grown, sizeof grown);
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return static_cast<double>(grown) / 1024.0;
}

void BM_ReadCraftedFile(benchmark::State& state) {
  const crafted::File& f = Files()[static_cast<size_t>(state.range(0))];
  state.SetLabel(f.Name);
  // Measured first, before the timed reads leave their freed memory behind.
  state.counters["peak_MB"] = PeakMegabytes(f);
  bool read = false;
  for (auto _ : state) read = ReadOnce(f);
  state.counters["refused"] = read ? 0 : 1;
}
// The kinds are counted on tiny files, so that the big ones are made only when this runs.
BENCHMARK(BM_ReadCraftedFile)
    ->DenseRange(0, static_cast<int>(crafted::Files(64).size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
