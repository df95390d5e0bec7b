// The movie libraries are opened when first needed: a missing one is one clear line, and the
// libraries the program was built with load and play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/FfmpegLibrary.h"
#include "platform/MovieDecoder.h"

namespace veskan::platform {
namespace {

TEST(FfmpegLibrary, AMissingLibraryIsOneLineNamingIt) {
  struct Case {
    std::size_t missing;  // which of the five is replaced by a file that does not exist
  } cases[] = {{0}, {2}, {4}};
  for (const Case& c : cases) {
    ff::LibraryFiles files = ff::DefaultLibraryFiles();
    files[c.missing] = "libveskan-no-such-library.so.1";
    const std::string why = ff::Load(files);
    SCOPED_TRACE(why);
    EXPECT_EQ(why.rfind("movies cannot play: ", 0), 0u);
    EXPECT_NE(why.find("libveskan-no-such-library.so.1 could not be loaded"), std::string::npos);
    EXPECT_EQ(why.find('\n'), std::string::npos);
  }
}

TEST(FfmpegLibrary, ALibraryWithoutTheFunctionsIsRefused) {
  // A real library, but not FFmpeg's: the first function looked for is missing.
  ff::LibraryFiles files = ff::DefaultLibraryFiles();
  files[0] = "libz.so.1";
  const std::string why = ff::Load(files);
  EXPECT_NE(why.find("libz.so.1 has no function av_"), std::string::npos) << why;
}

TEST(FfmpegLibrary, TheBuiltWithLibrariesLoadAndAFilmPlays) {
  EXPECT_EQ(ff::Load(ff::DefaultLibraryFiles()), "");
  const auto path =
      std::filesystem::temp_directory_path() / ("veskan-ffmpeg-" + std::to_string(getpid()) + ".mpg");
  WriteTestMovie(path.string(), 64, 48, 6, 25, false);
  auto decoder = MovieDecoder::Open(path.string(), 32, 24);
  std::vector<uint16_t> pixels;
  double seconds = 0;
  EXPECT_TRUE(decoder->NextFrame(pixels, seconds, [](const float*, int) {}));
  EXPECT_EQ(pixels.size(), 32u * 24u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace veskan::platform
