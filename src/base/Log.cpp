/*
 * Prints prefixed lines to stderr and remembers which warning keys were already used. Lenient
 * either throws in strict mode or passes the warning on to WarnOnce; the flags, the keys and their
 * mutex sit in one shared state.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "base/Errors.h"

namespace veskan {
namespace {

struct LogState {
  std::mutex mutex;
  std::set<std::string, std::less<>> seen;
  bool strict = false;
  bool quiet = false;
};

LogState& State() {
  static LogState state;
  return state;
}

void Print(const char* prefix, std::string_view message) {
  if (State().quiet) return;
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "veskan: %s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) { Print("", message); }
void Log::Warn(std::string_view message) { Print("warning: ", message); }

void Log::WarnOnce(std::string_view key, std::string_view message) {
  {
    std::lock_guard lock(State().mutex);
    // Released before printing: the lock guards the key set only.
    if (!State().seen.emplace(key).second) return;
  }
  Warn(message);
}

void Log::Lenient(std::string_view key, std::string_view message) {
  if (State().strict) throw GameError(std::string(message));
  WarnOnce(key, message);
}

void Log::SetStrict(bool strict) { State().strict = strict; }
bool Log::Strict() { return State().strict; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
void Log::ResetOnce() {
  std::lock_guard lock(State().mutex);
  State().seen.clear();
}

}  // namespace veskan
