#include "script/ScriptTrace.h"

#include <cerrno>
#include <cstring>

#include "shell/Errors.h"

namespace veskan {

TScriptTrace::TScriptTrace(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
  if (!file_) throw EUsageError(path + ": cannot write the event trace: " + std::strerror(errno));
}

TScriptTrace::~TScriptTrace() {
  if (file_) std::fclose(file_);
}

void TScriptTrace::Command(int32_t frame, const std::string& interpreter, int32_t eventId, int32_t index,
                           int32_t code) {
  std::fprintf(file_, "%d %s %d %d %d\n", frame, interpreter.c_str(), eventId, index, code);
}

}  // namespace veskan
