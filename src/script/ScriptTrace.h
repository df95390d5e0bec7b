#pragma once
// One line per executed event command, for finding out what a game's events do:
// "frame interpreter event index code".
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace veskan {

class ScriptTrace {
 public:
  // Opens `path` for writing; an UsageError names it when it cannot be created.
  explicit ScriptTrace(const std::string& path);
  ~ScriptTrace();
  ScriptTrace(const ScriptTrace&) = delete;
  ScriptTrace& operator=(const ScriptTrace&) = delete;

  // The player counts frames as its other options do, from the program's start, rather than
  // the game's own count since New Game (the `frame` given).
  std::function<uint64_t()> ProgramFrame;

  void Command(uint64_t frame, const std::string& interpreter, int32_t eventId, int32_t index, int32_t code);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace veskan
