#include "script/EventCode.h"
#include "script/LGD_Scripter.h"

namespace veskan {

void RegisterMessageCommands(TCommandTable& /*table*/) {}

// Until key input processing is handled, a key wait does not hold the event.
bool PollKeyInput(TLcfgBaseScripter& s) {
  s.WaitingForKey = false;
  return true;
}

}  // namespace veskan
