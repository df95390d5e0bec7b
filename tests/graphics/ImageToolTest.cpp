/*
 * Runs the command line tool as a separate process and checks its exit status, its output and the
 * files it writes. One six-pixel image is saved as XYZ and as BMP, converted to PNG by the tool,
 * then loaded back and compared with the source.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ImageFixtures.h"
#include "graphics/BmpImage.h"
#include "graphics/ImageLoader.h"
#include "graphics/XyzImage.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

struct Run {
  int status;
  std::string output;
};

// The arguments go through the shell, so a path with spaces would be split. Error output is merged
// in, which lets the tests search it for messages.
Run RunTool(const std::string& arguments) {
  std::string command = std::string(VESKAN_TOOL) + " " + arguments + " 2>&1";
  Run run{0, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  int raw = ::pclose(pipe);
  // A tool that did not exit normally, for example one ended by a signal, reports -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(ImageTool, ConvertsEachFormatToPngAndReportsBadFiles) {
  fs::path dir = fs::temp_directory_path() / ("veskan_image_tool_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  DecodedImage source;
  source.Width = 3;
  source.Height = 2;
  // Six different values, so swapped rows or columns would show up in the comparison.
  source.Pixels = {0, 1, 2, 3, 4, 5};
  for (int i = 0; i < 256; ++i) source.Palette[i] = PaletteEntry{uint8_t(i), uint8_t(i * 2), 9, 0};
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool opens it.
  std::ofstream(dir / "a.xyz", std::ios::binary) << XyzImage::WriteXyz(source);
  std::ofstream(dir / "b.bmp", std::ios::binary) << BmpImage::WriteBmp(source);
  std::ofstream(dir / "bad.png", std::ios::binary) << testing::PngSignature() << "broken";
  for (const char* name : {"a.xyz", "b.bmp"}) {
    fs::path out = dir / (std::string(name) + ".png");
    // Needs the qualified name, because inside a test body plain Run finds the member function of
    // testing::Test.
    veskan::Run run = RunTool("image " + (dir / name).string() + " -o " + out.string());
    ASSERT_EQ(run.status, 0) << run.output;
    DecodedImage back;
    LoadImageFile(back, out.string(), true);
    EXPECT_EQ(back.Pixels, source.Pixels) << name;
    EXPECT_EQ(back.Palette, source.Palette) << name;
  }
  veskan::Run bad = RunTool("image " + (dir / "bad.png").string() + " -o " + (dir / "x.png").string());
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("bad.png: Stream read error"), std::string::npos) << bad.output;
  // Without -o the expected status is 2, apart from the 1 of an unreadable image.
  veskan::Run usage = RunTool("image " + (dir / "a.xyz").string());
  EXPECT_EQ(usage.status, 2) << usage.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
