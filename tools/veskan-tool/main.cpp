// veskan-tool: the command-line tools for game folders (converters, checks, renderers).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "base/Errors.h"

namespace veskan::tool {

// Keeps the list of subcommands and runs the one named by the first argument. Each ToolCommand
// constructor appends an entry during static initialization, and main later searches the list;
// because it is a local static, it exists at the first registration, whichever source file is
// initialized first. The commands parse their arguments with the Take functions and then
// RejectUnknownOptions. main turns what they throw into a message and an exit code.
std::vector<ToolCommandEntry>& ToolCommands() {
  static std::vector<ToolCommandEntry> commands;
  return commands;
}

ToolCommand::ToolCommand(std::string name, std::string usage, ToolMain run)
    : ToolCommand(std::move(name), std::move(usage), std::move(run), {}) {}

// The object stores nothing itself; its arguments live on in the list entry.
ToolCommand::ToolCommand(std::string name, std::string usage, ToolMain run, std::string help) {
  ToolCommands().push_back({std::move(name), std::move(usage), std::move(run), std::move(help)});
}

// Takes the first match, with the next argument as its value even if that starts with '-'. A
// repeated option stays in args, where RejectUnknownOptions refuses it.
std::string TakeOption(std::vector<std::string>& args, const std::string& flag) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == flag) {
      if (i + 1 == args.size()) throw UsageError("option " + flag + " needs a value");
      std::string value = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return value;
    }
  }
  return {};
}

bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == flag) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

// Must come after the Take functions: once "--" is gone, they would take a later "-q" for an
// option. {"dir", "--", "-x"} becomes {"dir", "-x"}.
void RejectUnknownOptions(std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      args.erase(args.begin() + static_cast<long>(i));
      return;
    }
    // "-" alone names standard output or input, not an option.
    if (args[i].size() > 1 && args[i][0] == '-') throw UsageError("unknown option " + args[i]);
  }
}

}  // namespace veskan::tool

namespace {

// A command's usage string is "ARGS   what it does": the arguments, then after a wide gap the
// description.
void PrintCommandUsage(FILE* out, const veskan::tool::ToolCommandEntry& c) {
  const std::string& u = c.usage;
  // Three spaces mark the gap, so the arguments themselves must not contain such a run. Without
  // one, the whole string is the synopsis.
  const size_t gap = u.find("   ");
  std::string synopsis = u.substr(0, gap), what;
  if (gap != std::string::npos) what = u.substr(u.find_first_not_of(' ', gap));
  std::fprintf(out, "usage: veskan-tool %s %s\n", c.name.c_str(), synopsis.c_str());
  if (!what.empty()) std::fprintf(out, "  %s\n", what.c_str());
}

// Runs before the command sees its arguments, so -h can't serve as an option of its own.
bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: veskan-tool COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& c : veskan::tool::ToolCommands())
    std::fprintf(out, "  %-12s %s\n", c.name.c_str(), c.usage.c_str());
}

}  // namespace

// Exit codes are 2 for wrong usage and 1 for an exception while working; otherwise the command's
// own result counts.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    PrintUsage(args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--version") {
    std::printf("veskan-tool %s\n", VESKAN_VERSION);
    return 0;
  }
  for (const auto& c : veskan::tool::ToolCommands()) {
    if (c.name != args[0]) continue;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (AsksForHelp(rest)) {
      PrintCommandUsage(stdout, c);
      if (!c.help.empty()) std::fprintf(stdout, "\n%s", c.help.c_str());
      return 0;
    }
    try {
      return c.run(rest);
    } catch (const veskan::UsageError& e) {
      const std::string message = e.what();
      // A message that begins with "usage:" is left out, since the usage line printed next takes
      // its place.
      if (message.rfind("usage:", 0) != 0) std::fprintf(stderr, "veskan-tool %s: %s\n", c.name.c_str(), e.what());
      PrintCommandUsage(stderr, c);
      return 2;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "veskan-tool %s: %s\n", c.name.c_str(), e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "veskan-tool: unknown command \"%s\"\n", args[0].c_str());
  PrintUsage(stderr);
  return 2;
}
