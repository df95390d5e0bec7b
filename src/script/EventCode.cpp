#include "script/EventCode.h"

#include <bitset>
#include <mutex>
#include <string>

#include "shell/Log.h"

namespace veskan {
namespace {

TCommandTable BuildTable() {
  TCommandTable table;
  RegisterFlowCommands(table);
  RegisterMessageCommands(table);
  RegisterStateCommands(table);
  RegisterMapCommands(table);
  RegisterScreenCommands(table);
  RegisterSceneCommands(table);
  return table;
}

}  // namespace

void TCommandTable::Set(int32_t code, TCommandHandler handler) {
  if (code >= 0 && code <= kMaxCode) handlers_[static_cast<size_t>(code)] = handler;
}

const TCommandTable& TCommandTable::Commands() {
  static const TCommandTable table = BuildTable();
  return table;
}

void NoteUnhandledCode(int32_t code) {
  // Real games carry codes of later runtimes; each is named once and then passed over quietly.
  Log::WarnOnce("event code " + std::to_string(code),
                "event command " + std::to_string(code) + " is not supported; it is skipped");
}

bool IsHandledCode(int32_t code) { return TCommandTable::Commands().Find(code) != nullptr; }

}  // namespace veskan
