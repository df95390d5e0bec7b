// veskan-tool gen-icon OUTDIR: the program's icon, a lantern on a night-blue tile, as PNGs of
// the sizes desktops ask for (OUTDIR/veskan-SIZE.png).
#include <cstdio>
#include <filesystem>

#include "ArtCanvas.h"
#include "ArtPalette.h"
#include "ToolCommand.h"
#include "base/Errors.h"
#include "graphics/PngWriter.h"

namespace veskan::tool {
namespace {

using namespace art;

// Drawn once at 32 x 32; the other sizes are scaled from it pixel by pixel.
ArtCanvas DrawIcon32() {
  ArtCanvas c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int depth = RoundDepth(x, y, 32, 32, 6);
      if (depth < 0) continue;
      c.Set(x, y, depth == 0 ? kInk : depth == 1 ? kNight3 : y < 16 ? kNight1 : kNight2);
    }
  // A few stars in the night behind the lantern.
  for (auto [x, y] : {std::pair{6, 6}, {25, 5}, {27, 12}, {5, 14}, {8, 24}}) c.Set(x, y, kSnow2);
  // The glow around the flame.
  c.Ellipse(7, 9, 18, 18, kNight3);
  c.Ellipse(9, 11, 14, 14, kGold1);
  // Handle, cap, the glass with its flame, and the base.
  c.Box(13, 3, 6, 5, kGrey3);
  c.Fill(11, 7, 10, 3, kGold1);
  c.HLine(11, 7, 10, kGold3);
  c.Fill(12, 10, 8, 11, kGold2);
  c.Fill(13, 11, 6, 9, kSand2);
  c.Fill(15, 13, 2, 5, kGold3);
  c.Set(15, 12, kWhite);
  c.Set(16, 15, kWhite);
  c.VLine(12, 10, 11, kGold1);
  c.VLine(19, 10, 11, kGold1);
  c.Fill(10, 21, 12, 3, kGold1);
  c.HLine(10, 23, 12, kBrown1);
  c.Outline(8, 2, 16, 24, kInk);
  return c;
}

DecodedImage Scaled(const ArtCanvas& base, int size) {
  DecodedImage out = base.Bitmap();
  out.Width = out.Height = size;
  out.Pixels.assign(static_cast<size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      out.Pixels[static_cast<size_t>(y) * size + x] = base.At(x * base.Width() / size, y * base.Height() / size);
  return out;
}

int RunGenIcon(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  const bool quiet = TakeFlag(args, "-q");
  RejectUnknownOptions(args);
  if (args.size() != 1) throw UsageError("usage: veskan-tool gen-icon [-q] OUTDIR");
  namespace fs = std::filesystem;
  const fs::path out = args[0];
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) throw GameError(out.string() + ": " + ec.message());
  const ArtCanvas base = DrawIcon32();
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    WritePngFile((out / ("veskan-" + std::to_string(size) + ".png")).string(), Scaled(base, size));
  if (!quiet) std::printf("gen-icon: icons written to %s\n", out.string().c_str());
  return 0;
}

constexpr const char* kGenIconHelp = R"(Draws the program's icon, a lantern on a night-blue tile, as PNG files
OUTDIR/veskan-SIZE.png in the sizes desktops ask for (16 to 256 pixels).

options:
  -q               no summary line

example:
  veskan-tool gen-icon build/icons
)";

const ToolCommand kGenIcon{"gen-icon", "[-q] OUTDIR   draw the program's icon in every size", RunGenIcon, kGenIconHelp};

}  // namespace
}  // namespace veskan::tool
