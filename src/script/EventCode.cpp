#include "script/EventCode.h"

#include <bitset>
#include <mutex>
#include <string>

#include "base/Log.h"

namespace veskan {
namespace {

CommandTable BuildTable() {
  CommandTable table;
  RegisterFlowCommands(table);
  RegisterMessageCommands(table);
  RegisterStateCommands(table);
  RegisterMapCommands(table);
  RegisterScreenCommands(table);
  RegisterSceneCommands(table);
  return table;
}

}  // namespace

void CommandTable::Set(int32_t code, CommandHandler handler) {
  if (code >= 0 && code <= kMaxCode) handlers_[static_cast<size_t>(code)] = handler;
}

const CommandTable& CommandTable::Commands() {
  static const CommandTable table = BuildTable();
  return table;
}

void NoteUnhandledCode(int32_t code) {
  // Real games carry codes of later runtimes; each is named once and then passed over quietly.
  Log::WarnOnce("event code " + std::to_string(code),
                "event command " + std::to_string(code) + " is not supported; it is skipped");
}

bool IsHandledCode(int32_t code) { return CommandTable::Commands().Find(code) != nullptr; }

}  // namespace veskan
