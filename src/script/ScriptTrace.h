#pragma once
// One line per executed event command, for finding out what a game's events do:
// "frame interpreter event index code".
#include <cstdint>
#include <cstdio>
#include <string>

namespace veskan {

class ScriptTrace {
 public:
  // Opens `path` for writing; an UsageError names it when it cannot be created.
  explicit ScriptTrace(const std::string& path);
  ~ScriptTrace();
  ScriptTrace(const ScriptTrace&) = delete;
  ScriptTrace& operator=(const ScriptTrace&) = delete;

  void Command(int32_t frame, const std::string& interpreter, int32_t eventId, int32_t index, int32_t code);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace veskan
