#include "shell/GameHooks.h"

#include "script/LGD_Scripter.h"
#include "shell/GameContext.h"

namespace veskan {

void TGameHooks::RefreshMapEventPages() {
  // A timer's shown second is a page condition like a switch.
  if (context_.Interpreter) context_.Interpreter->RefreshPages();
}

}  // namespace veskan
