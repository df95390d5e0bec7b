#pragma once
// Shared by the demo tests: running the tools and the player, and reading what they wrote.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veskan::test {

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh, empty folder under the temporary folder, private to this process (CTest runs each
// test case as its own process, in parallel).
inline std::filesystem::path FreshFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("veskan-demo-test-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs a command line; its exit status (-1 when it could not be run).
inline int Run(const std::string& commandLine) {
  int status = std::system(commandLine.c_str());
  if (status == -1) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The demo game as the build made it.
// The player's exit status and what it wrote to stderr (stdout is dropped).
struct PlayerRun {
  int status = -1;
  std::string err;
};
inline PlayerRun RunPlayerWith(const std::string& args) {
  PlayerRun run;
  FILE* p = ::popen((std::string(VESKAN_PLAYER) + " " + args + " 2>&1 >/dev/null").c_str(), "r");
  if (!p) return run;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.err.append(buf, n);
  const int st = ::pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

inline std::filesystem::path BuiltDemo() { return std::filesystem::path(VESKAN_TEST_BIN_DIR) / "demo"; }
inline std::filesystem::path DemoSources() { return std::filesystem::path(VESKAN_SOURCE_DIR) / "demo"; }

}  // namespace veskan::test
