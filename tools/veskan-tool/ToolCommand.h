#pragma once
// Each veskan-tool subcommand lives in its own file and registers itself here:
//   static const ToolCommand kDump{"dump", "FILE -o OUT   data file to text", RunDump, kDumpHelp};
// The usage is "ARGS   what it does" (the list of commands shows it); the help is what
// "veskan-tool COMMAND --help" adds below it: a short paragraph, the options, one example.
#include <functional>
#include <string>
#include <vector>

namespace veskan::tool {

using ToolMain = std::function<int(const std::vector<std::string>& args)>;

struct ToolCommand {
  ToolCommand(std::string name, std::string usage, ToolMain run);
  ToolCommand(std::string name, std::string usage, ToolMain run, std::string help);
};

struct ToolCommandEntry {
  std::string name;
  std::string usage;
  ToolMain run;
  std::string help;  // empty: the usage line is all there is
};
std::vector<ToolCommandEntry>& ToolCommands();

// Finds "-o VALUE" (or another flag) in args and removes it; empty when absent. Arguments after
// "--" are never options.
std::string TakeOption(std::vector<std::string>& args, const std::string& flag);
bool TakeFlag(std::vector<std::string>& args, const std::string& flag);
// Called once a command has taken its options: anything left that starts with '-' is unknown
// (UsageError); a "--" is dropped, so that a positional argument may start with '-'.
void RejectUnknownOptions(std::vector<std::string>& args);

}  // namespace veskan::tool
