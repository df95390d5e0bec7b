#pragma once
// Each veskan-tool subcommand lives in its own file and registers itself here:
//   static const ToolCommand kDump{"dump", "FILE -o OUT   data file to text", RunDump};
#include <functional>
#include <string>
#include <vector>

namespace veskan::tool {

using ToolMain = std::function<int(const std::vector<std::string>& args)>;

struct ToolCommand {
  ToolCommand(std::string name, std::string usage, ToolMain run);
};

struct ToolCommandEntry {
  std::string name;
  std::string usage;
  ToolMain run;
};
std::vector<ToolCommandEntry>& ToolCommands();

// Finds "-o VALUE" (or another flag) in args and removes it; empty when absent.
std::string TakeOption(std::vector<std::string>& args, const std::string& flag);
bool TakeFlag(std::vector<std::string>& args, const std::string& flag);

}  // namespace veskan::tool
