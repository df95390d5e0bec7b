// veskan-tool build TEXT -o FILE: the text form back into a data file.
#include "ToolCommand.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "data/TextForm.h"

namespace veskan::tool {
namespace {

int RunBuild(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string out = TakeOption(args, "-o");
  std::string encoding = TakeOption(args, "--encoding");
  RejectUnknownOptions(args);
  if (args.size() != 1 || out.empty())
    throw UsageError("usage: veskan-tool build TEXT -o FILE [--encoding CODEPAGE]");
  std::string text = ReadWholeFile(args[0], kTextFormFileLimit, "text form");
  BuiltFile built = ParseText(text, args[0], encoding);
  if (built.Kind->Prepare) built.Kind->Prepare(*built.Root);
  WriteWholeFile(out, built.Kind->Write(*built.Root));
  return 0;
}

const ToolCommand kBuild{"build", "TEXT -o FILE [--encoding CP]    text to data file", RunBuild};

}  // namespace
}  // namespace veskan::tool
