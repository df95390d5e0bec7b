#include "script/EventCode.h"

#include <string>

#include "base/Log.h"
#include "script/CommandTable.h"

namespace veskan {

void NoteUnhandledCode(int32_t code) {
  // Real games carry codes of later runtimes; each is named once and then passed over quietly.
  Log::WarnOnce("event code " + std::to_string(code),
                "event command " + std::to_string(code) + " is not supported; it is skipped");
}

bool IsHandledCode(int32_t code) { return CommandTable::Commands().Find(code) != nullptr; }

}  // namespace veskan
