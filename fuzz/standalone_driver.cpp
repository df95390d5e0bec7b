// Runs a fuzz target over its generated seeds and over every file of a seed folder, as CI's
// regression test. It fails when the seed folder is missing (a renamed target would otherwise
// test nothing) and when one input runs longer than the time limit (a slow input is a finding,
// as a crash is).
//   fuzz_x [--seeds DIR] [--time-limit SECONDS]   (default 20 seconds per input)
//   fuzz_x --write-seeds DIR
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSeeds.h"

int VeskanWriteSeeds(const std::string& dir);

namespace {

// What runs now, for the message when the time limit strikes.
char gCurrent[512] = "";
unsigned gLimitSeconds = 20;

void OnAlarm(int) {
  const char prefix[] = "fuzz seeds: time limit passed: ";
  (void)!::write(2, prefix, sizeof prefix - 1);
  (void)!::write(2, gCurrent, std::strlen(gCurrent));
  (void)!::write(2, "\n", 1);
  ::_exit(1);
}

void RunOne(const std::string& bytes, const std::string& what) {
  std::snprintf(gCurrent, sizeof gCurrent, "%s (%zu bytes, limit %u s)", what.c_str(), bytes.size(), gLimitSeconds);
  ::alarm(gLimitSeconds);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ::alarm(0);
}

int Usage() {
  std::fprintf(stderr, "usage: fuzz_TARGET [--seeds DIR] [--time-limit SECONDS] | --write-seeds DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-seeds") return VeskanWriteSeeds(argv[2]);
  std::vector<std::filesystem::path> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seeds" && i + 1 < argc) {
      folders.emplace_back(argv[++i]);
    } else if (arg == "--time-limit" && i + 1 < argc) {
      const int seconds = std::atoi(argv[++i]);
      if (seconds <= 0) return Usage();
      gLimitSeconds = static_cast<unsigned>(seconds);
    } else {
      return Usage();
    }
  }
  for (const auto& dir : folders) {
    if (!std::filesystem::is_directory(dir)) {
      std::fprintf(stderr, "fuzz seeds: %s: no such seed folder\n", dir.c_str());
      return 1;
    }
  }
  struct sigaction action {};
  action.sa_handler = OnAlarm;
  ::sigaction(SIGALRM, &action, nullptr);

  int count = 0;
  int n = 0;
  for (const std::string& seed : VeskanFuzzSeeds()) {
    const std::string name = "generated seed " + std::to_string(n++);
    RunOne(seed, name);
    // Every prefix too: truncated files are the commonest bad input.
    for (std::size_t cut = 0; cut < seed.size(); cut += 1 + seed.size() / 64)
      RunOne(seed.substr(0, cut), name + " cut at " + std::to_string(cut));
    ++count;
  }
  for (const auto& dir : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      RunOne(std::string(std::istreambuf_iterator<char>(in), {}), entry.path().string());
      ++count;
    }
  }
  std::printf("%d inputs ran without a fault\n", count);
  return 0;
}
