// Writes a target's seeds into a folder so that libFuzzer can start from them:
//   fuzz_x --write-seeds DIR   (only in the standalone build; scripts/fuzz uses it)
#include <fstream>
#include <string>

#include "FuzzSeeds.h"

int VeskanWriteSeeds(const std::string& dir) {
  int n = 0;
  for (const std::string& seed : VeskanFuzzSeeds()) {
    std::ofstream out(dir + "/seed" + std::to_string(n++), std::ios::binary);
    out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
    if (!out) return 1;
  }
  return 0;
}
