// What the cache counts of its loads: a file asked for ahead counts as such however far its
// worker got, a file never asked for counts as decoded unasked, and a kept file as neither.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Log.h"
#include "graphics/ImageCache.h"
#include "graphics/PngWriter.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

class ImageCacheCounts : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    dir_ = fs::temp_directory_path() / ("veskan-image-counts-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Log::SetQuiet(false);
  }
  std::string Write(const std::string& name, int seed) {
    DecodedImage b;
    b.Width = 64;
    b.Height = 48;
    b.BitsPerPixel = 8;
    b.Pixels.assign(static_cast<size_t>(b.RowBytes()) * b.Height, static_cast<uint8_t>(seed));
    const std::string path = (dir_ / name).string();
    WritePngFile(path, b);
    return path;
  }
  fs::path dir_;
};

TEST_F(ImageCacheCounts, FollowTheOrderOfCallsAlone) {
  const std::string a = Write("a.png", 1), b = Write("b.png", 2), c = Write("c.png", 3);
  struct Step {
    const char* what;
    char call;  // p: prefetch, l: load
    const std::string* path;
    uint64_t asked, unasked;  // the counts after the step
  };
  const Step steps[] = {
      {"a asked for", 'p', &a, 0, 0},
      {"a loaded", 'l', &a, 1, 0},
      {"a loaded again, kept", 'l', &a, 1, 0},
      {"b never asked for", 'l', &b, 1, 1},
      {"a asked for again while kept", 'p', &a, 1, 1},
      {"a loaded once more", 'l', &a, 1, 1},
      {"c asked for", 'p', &c, 1, 1},
      {"c loaded at once", 'l', &c, 2, 1},
      {"b loaded again, kept", 'l', &b, 2, 1},
  };
  ImageCache cache(std::size_t{1} << 20);
  for (const Step& s : steps) {
    if (s.call == 'p')
      cache.Prefetch(*s.path, false);
    else
      ASSERT_NE(cache.Load(*s.path, false), nullptr) << s.what;
    EXPECT_EQ(cache.AskedAheadLoads(), s.asked) << s.what;
    EXPECT_EQ(cache.UnaskedDecodes(), s.unasked) << s.what;
  }
}

}  // namespace
}  // namespace veskan
