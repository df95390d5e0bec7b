/*
 * Decides which folder the game is played from, and reads the game's name and title out of it. A
 * folder qualifies when a directory scan finds a regular file under the database's name. A folder
 * named in the options is tried alone and its failure is final; without one, the working directory
 * comes first, then the demo candidates in order.
 */
#include "app/GameFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/Errors.h"
#include "platform/IniFile.h"

namespace veskan {
namespace fs = std::filesystem;
namespace {

bool EqualsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts keep bytes above 127 from reaching std::tolower as negative values, which is
  // undefined.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The entry of `dir` whose name matches `name` without regard to case; empty when none does.
std::string FindNoCase(const std::string& dir, const std::string& name) {
  // With the error code, a missing or unreadable folder ends the scan as "not found" instead of
  // throwing. Of several names differing only in case, the first one iterated wins, and that order
  // is unspecified.
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (EqualsNoCase(it->path().filename().string(), name)) return it->path().string();
  return {};
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

bool IsGameFolder(const std::string& dir) {
  std::string db = FindNoCase(dir, "VESKAN.ldb");
  std::error_code ec;
  return !db.empty() && fs::is_regular_file(db, ec);
}

std::string ResolveGameFolder(const PlayerOptions& options) {
  std::error_code ec;
  if (!options.GameDir.empty()) {
    const std::string& dir = options.GameDir;
    if (!fs::exists(dir, ec)) throw UsageError(dir + ": no such game folder");
    if (!fs::is_directory(dir, ec)) throw UsageError(dir + ": not a folder");
    if (!IsGameFolder(dir)) throw UsageError(dir + ": not a game folder (it holds no VESKAN.ldb)");
    // From /home/u, "games/../demo" becomes "/home/u/demo/".
    return WithSlash(fs::absolute(dir, ec).lexically_normal().string());
  }
  fs::path cwd = fs::current_path(ec);
  if (!ec && IsGameFolder(cwd.string())) return WithSlash(cwd.string());
  // If the link cannot be read, the program path is empty and only the installed demo is tried.
  for (const std::string& demo : DemoFolderCandidates(fs::read_symlink("/proc/self/exe", ec).string()))
    if (IsGameFolder(demo)) return WithSlash(demo);
  throw UsageError("no game folder: give one with --game DIR (the demo game was not found either)");
}

std::vector<std::string> DemoFolderCandidates(const std::string& program) {
  // A player run from its build tree plays the demo built there; an installed one plays the demo
  // of its own prefix, wherever the package put it, and never a build tree's (its saves would
  // land there).
  const fs::path build = fs::path(VESKAN_BUILD_DIR).lexically_normal();
  const fs::path exe = fs::path(program).lexically_normal();
  // Whole path components are compared, not characters: for a build folder /src/build,
  // /src/build/veskan lies inside and /src/build2/veskan does not.
  auto [b, e] = std::mismatch(build.begin(), build.end(), exe.begin(), exe.end());
  if (!program.empty() && b == build.end()) return {VESKAN_BUILD_DEMO_DIR};
  std::vector<std::string> candidates;
  // Two steps up from the program is its prefix: /usr/bin/veskan gives /usr/share/veskan/demo.
  if (!program.empty())
    candidates.push_back((exe.parent_path().parent_path() / "share/veskan/demo").string());
  candidates.push_back(VESKAN_INSTALLED_DEMO_DIR);
  return candidates;
}

std::string GameFolderNameOf(const std::string& folderPath) {
  // Trailing slashes go first, because the filename of "games/demo/" would be empty.
  std::string p = folderPath;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return fs::path(p).filename().string();
}

std::string ReadGameTitle(const std::string& folderPath) {
  std::string ini = FindNoCase(folderPath, "VESKAN.ini");
  if (ini.empty()) return "Untitled";
  return platform::IniFile::LoadLenient(ini).Get("VESKAN", "GameTitle", "Untitled");
}

}  // namespace veskan
