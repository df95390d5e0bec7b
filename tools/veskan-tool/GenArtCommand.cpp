// veskan-tool gen-art OUTDIR: draws every graphic of the demo game into OUTDIR's kind folders.
#include <cstdio>
#include <filesystem>

#include "ArtFiles.h"
#include "ToolCommand.h"
#include "base/Errors.h"
#include "graphics/PngWriter.h"

namespace veskan::tool {
namespace {

// Draws the whole set, then writes each drawing as OUTDIR/Folder/Name.png. An exception stops the
// run, and files written before it stay in place.
int RunGenArt(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  bool quiet = TakeFlag(args, "-q");
  RejectUnknownOptions(args);
  if (args.size() != 1) throw UsageError("usage: veskan-tool gen-art [-q] OUTDIR");
  namespace fs = std::filesystem;
  const fs::path out = args[0];
  int written = 0;
  for (const art::ArtFile& file : art::DrawAllArt()) {
    const fs::path folder = out / file.Folder;
    std::error_code ec;
    // A folder that already exists is not an error here, so several files can share one and the
    // command can be run again. Parent folders, OUTDIR included, are created as needed. The error
    // code form lets a failure be rethrown as a GameError that names the folder.
    fs::create_directories(folder, ec);
    if (ec) throw GameError(folder.string() + ": " + ec.message());
    WritePngFile((folder / (file.Name + ".png")).string(), file.Canvas.Bitmap());
    ++written;
  }
  if (!quiet) std::printf("gen-art: %d graphics written to %s\n", written, out.string().c_str());
  return 0;
}

constexpr const char* kGenArtHelp = R"(Draws every graphic of the demo game (tiles, characters, faces, battlers,
pictures, the window skin) into the kind folders of OUTDIR. The build runs
it; the drawings are made by code and are the same on every run.

options:
  -q               no summary line

example:
  veskan-tool gen-art build/demo
)";

const ToolCommand kGenArt{"gen-art", "[-q] OUTDIR   draw the demo game's graphics", RunGenArt, kGenArtHelp};

}  // namespace
}  // namespace veskan::tool
