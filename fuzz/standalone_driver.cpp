// Runs a fuzz target over its generated seeds and over every file of a seed folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSeeds.h"

int VeskanWriteSeeds(const std::string& dir);

namespace {
void RunOne(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-seeds") return VeskanWriteSeeds(argv[2]);
  int count = 0;
  for (const std::string& seed : VeskanFuzzSeeds()) {
    RunOne(seed);
    // Every prefix too: truncated files are the commonest bad input.
    for (std::size_t cut = 0; cut < seed.size(); cut += 1 + seed.size() / 64) RunOne(seed.substr(0, cut));
    ++count;
  }
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seeds" && i + 1 < argc) {
      std::filesystem::path dir = argv[++i];
      if (!std::filesystem::is_directory(dir)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        RunOne(std::string(std::istreambuf_iterator<char>(in), {}));
        ++count;
      }
    }
  }
  std::printf("%d inputs ran without a fault\n", count);
  return 0;
}
