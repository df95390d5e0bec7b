// veskan-tool dump FILE -o OUT: a data file to its text form.
#include <cstdio>

#include "ToolCommand.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "data/TextForm.h"

namespace veskan::tool {
namespace {

int RunDump(const std::vector<std::string>& argsIn) {
  // The options are taken out of this copy first, so that what remains can be checked for unknown
  // options and then for exactly one path.
  std::vector<std::string> args = argsIn;
  std::string out = TakeOption(args, "-o");
  std::string encoding = TakeOption(args, "--encoding");
  RejectUnknownOptions(args);
  if (args.size() != 1) throw UsageError("usage: veskan-tool dump FILE [-o OUT] [--encoding CODEPAGE]");
  const std::string& path = args[0];
  std::string bytes = ReadDataFile(path, kDatabaseFileLimit, "data file");
  auto kinds = DataFileKindsForHeader(bytes, path);
  if (kinds.empty()) throw ReadError(path + ": not a data file this tool knows (unknown header)");
  // Kinds sharing a header are told apart by the extension, else by which one reads the file.
  const DataFileKind* kind = nullptr;
  // Declared outside the loop because the dump below needs the tree that the successful attempt
  // filled.
  std::unique_ptr<CatalogBaseItem> root;
  std::string firstError;
  for (const DataFileKind* k : kinds) {
    try {
      // Each attempt starts with a new root, so nothing half read by a failed kind reaches the
      // next one. The first kind that reads without a ReadError wins, which makes the order of
      // kinds matter; other exceptions end the command.
      root = k->Create();
      k->Read(*root, bytes, path);
      kind = k;
      break;
    } catch (const ReadError& e) {
      // Keeps the error of the first kind tried, not the last.
      if (firstError.empty()) firstError = e.what();
    }
  }
  if (!kind) {
    // Puts the path in front unless the message already begins with it, so the path is not printed
    // twice.
    if (firstError.rfind(path, 0) != 0) firstError = path + ": " + firstError;
    throw ReadError(firstError);
  }
  TextFormOptions options;
  if (!encoding.empty()) options.Encoding = encoding;
  std::string text = DumpText(*kind, *root, options);
  // The text is complete before any output is opened, so a failed read or dump leaves an existing
  // output file as it was.
  if (out.empty() || out == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
  } else {
    WriteWholeFile(out, text);
  }
  return 0;
}

constexpr const char* kDumpHelp = R"(Writes a database (VESKAN.ldb), map tree (VESKAN.lmt), map (MapNNNN.lmu)
or save file (SaveNN.lsd) as readable text, the form "veskan-tool build"
turns back into the same bytes. The kind of file is told from its header.

options:
  -o OUT           the text file to write (default, or "-": standard output)
  --encoding CP    the code page game text is shown in (default CP932)

example:
  veskan-tool dump VESKAN.ldb -o database.txt --encoding CP1252
)";

const ToolCommand kDump{"dump", "FILE [-o OUT] [--encoding CP]   data file to text", RunDump, kDumpHelp};

}  // namespace
}  // namespace veskan::tool
