#pragma once
// Warnings and notes on stderr. A warning about a named thing (a missing file, say) is printed
// once per name; with strict mode on, a warning that says so becomes an error instead.
#include <string>
#include <string_view>

namespace veskan {

class Log {
 public:
  static void Info(std::string_view message);
  static void Warn(std::string_view message);
  // Printed the first time `key` is seen.
  static void WarnOnce(std::string_view key, std::string_view message);
  // A problem that --strict makes fatal: throws GameError there, warns once otherwise.
  static void Lenient(std::string_view key, std::string_view message);
  static void SetStrict(bool strict);
  static bool Strict();
  static void SetQuiet(bool quiet);  // tests silence expected warnings
  static void ResetOnce();           // forget which keys were already warned about
};

}  // namespace veskan
