// veskan-tool image FILE -o OUT.png: decodes a PNG, XYZ or BMP file as the player does and writes
// it out again (as PNG, or as XYZ or BMP when OUT ends so).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/BmpImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/PngWriter.h"
#include "graphics/XyzImage.h"

namespace veskan::tool {
namespace {

// Converts an image file: RunImage checks its first bytes, decodes it with LoadImageFile and
// encodes the bitmap again in the format that the output name asks for. The input's kind comes
// from its content, the output's from LowerExtension. Wrong usage is thrown as a UsageError, while
// an unreadable, unrecognized or undecodable input is reported on stderr with exit code 1.
std::string LowerExtension(const std::string& path) {
  std::size_t dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return ext;
}

int RunImage(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string out = TakeOption(args, "-o");
  bool strict = TakeFlag(args, "--strict");
  RejectUnknownOptions(args);
  if (args.size() != 1 || out.empty())
    throw UsageError("usage: veskan-tool image FILE -o OUT.png [--strict]");
  const std::string& in = args[0];
  DecodedImage bitmap;
  std::string head;
  try {
    // Eight bytes are enough for the signatures tested below. A shorter file gives a shorter head,
    // and an empty one matches no signature and is refused there.
    head = ReadWholeFile(in, kOtherFileLimit, "image").substr(0, 8);
  } catch (const ReadError& e) {
    std::fprintf(stderr, "veskan-tool image: %s\n", e.what());
    return 1;
  }
  // Told apart by their first bytes, as the player does: anything else is no image at all.
  if (head.rfind("\x89PNG", 0) != 0 && head.rfind("XYZ1", 0) != 0 && head.rfind("BM", 0) != 0) {
    std::fprintf(stderr, "veskan-tool image: %s: not an image file (PNG, XYZ or BMP)\n", in.c_str());
    return 1;
  }
  try {
    LoadImageFile(bitmap, in, strict);
  } catch (const GameError& e) {
    std::fprintf(stderr, "veskan-tool image: %s: %s\n", in.c_str(), e.what());
    return 1;
  }
  std::string ext = LowerExtension(out);
  // Whatever is not xyz or bmp becomes PNG, even a name without an extension or one ending in
  // .jpg.
  std::string bytes = ext == "xyz"   ? XyzImage::WriteXyz(bitmap)
                      : ext == "bmp" ? BmpImage::WriteBmp(bitmap)
                                     : EncodePng(bitmap);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffered bytes, so a disk that fills up at the last moment is still caught
  // by the check that follows.
  file.close();
  if (!file) {
    std::fprintf(stderr, "veskan-tool image: %s: cannot be written\n", out.c_str());
    return 1;
  }
  std::printf("%s: %d x %d, %d bits per pixel -> %s\n", in.c_str(), bitmap.Width, bitmap.Height,
              bitmap.BitsPerPixel, out.c_str());
  return 0;
}

constexpr const char* kImageHelp = R"(Decodes a PNG, XYZ or BMP image as the player does (the file's first
bytes tell its kind, not its name) and writes it out again: as PNG, or as
XYZ or BMP when OUT ends so. Prints the size and depth it read.

options:
  -o OUT           the image to write (required)
  --strict         refuse what the player would only warn about

example:
  veskan-tool image ChipSet/World.xyz -o world.png
)";

const ToolCommand kImage{"image", "FILE -o OUT.png [--strict]   decode a PNG, XYZ or BMP image", RunImage, kImageHelp};

}  // namespace
}  // namespace veskan::tool
