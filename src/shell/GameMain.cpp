#include "shell/GameMain.h"

#include <cstdio>

namespace veskan {
int RunPlayer(int, char**) {
  std::fprintf(stderr, "veskan: not ready\n");
  return 1;
}
}  // namespace veskan
