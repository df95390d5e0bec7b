// veskan-tool build TEXT -o FILE: the text form back into a data file.
#include "ToolCommand.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "data/TextForm.h"

namespace veskan::tool {
namespace {

// Turns the text form back into a data file: the options are taken out of the arguments, the text
// is read under a size limit and parsed into a record tree, and the kind of file the parser
// recognised writes that tree as bytes.
int RunBuild(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string out = TakeOption(args, "-o");
  std::string encoding = TakeOption(args, "--encoding");
  RejectUnknownOptions(args);
  if (args.size() != 1 || out.empty())
    throw UsageError("usage: veskan-tool build TEXT -o FILE [--encoding CODEPAGE]");
  std::string text = ReadWholeFile(args[0], kTextFormFileLimit, "text form");
  BuiltFile built = ParseText(text, args[0], encoding);
  // Prepare is optional for a kind; where there is one, it has to run on the tree before Write
  // sees it.
  if (built.Kind->Prepare) built.Kind->Prepare(*built.Root);
  // The bytes are complete before the output is touched, so a parse error leaves an existing file
  // as it was.
  WriteWholeFile(out, built.Kind->Write(*built.Root));
  return 0;
}

constexpr const char* kBuildHelp = R"(Builds a data file (database, map tree or map) from its text form, as
"veskan-tool dump" writes it and docs/text-form.md describes it. A text
form dumped from a file builds that file again, byte for byte; a line
that does not parse is an error naming the text file and the line.

options:
  -o FILE          the data file to write (required)
  --encoding CP    the code page game text is encoded into (default: the
                   text form's own "encoding" line, else CP932)

example:
  veskan-tool build database.txt -o VESKAN.ldb
)";

const ToolCommand kBuild{"build", "TEXT -o FILE [--encoding CP]    text to data file", RunBuild, kBuildHelp};

}  // namespace
}  // namespace veskan::tool
