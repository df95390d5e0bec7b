/*
 * Writes the event trace as text to a file held open from construction to destruction; a failed
 * open throws, so Command can rely on the file.
 */
#include "script/ScriptTrace.h"

#include <cerrno>
#include <cstring>

#include "base/Errors.h"

namespace veskan {

ScriptTrace::ScriptTrace(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
  if (!file_) throw UsageError(path + ": cannot write the event trace: " + std::strerror(errno));
}

ScriptTrace::~ScriptTrace() {
  if (file_) std::fclose(file_);
}

void ScriptTrace::Command(uint64_t frame, const std::string& interpreter, int32_t eventId, int32_t index,
                          int32_t code) {
  // A set ProgramFrame replaces the caller's count.
  if (ProgramFrame) frame = ProgramFrame();
  std::fprintf(file_, "%llu %s %d %d %d\n", static_cast<unsigned long long>(frame), interpreter.c_str(),
               eventId, index, code);
}

}  // namespace veskan
