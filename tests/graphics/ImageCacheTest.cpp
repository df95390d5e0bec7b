// Decoded images kept for the run and decoded ahead: the same pixels as decoding the file now,
// within the byte bound, and never an outdated or broken picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "base/Errors.h"
#include "base/Log.h"
#include "graphics/ImageCache.h"
#include "graphics/ImageLoader.h"
#include "graphics/PngWriter.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    dir_ = fs::temp_directory_path() / ("veskan-image-cache-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Log::SetQuiet(false);
  }

  // A picture whose pixels depend on `seed`; truecolour ones carry more than 255 colours, so that
  // they go through the quantizer.
  static DecodedImage Picture(int width, int height, int bits, int seed) {
    DecodedImage b;
    b.Width = width;
    b.Height = height;
    b.BitsPerPixel = bits;
    b.Pixels.resize(static_cast<size_t>(b.RowBytes()) * height);
    for (size_t i = 0; i < b.Pixels.size(); ++i)
      b.Pixels[i] = static_cast<uint8_t>((i * 7 + seed * 13 + i / 97) & 0xFF);
    for (int i = 0; i < 256; ++i) b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 5 + seed), 0};
    return b;
  }

  std::string Write(const std::string& name, const DecodedImage& bitmap) {
    const std::string path = (dir_ / name).string();
    WritePngFile(path, bitmap);
    return path;
  }

  static DecodedImage DecodeNow(const std::string& path, bool strict = false) {
    DecodedImage b;
    DecodeImage(b, ReadImageFileBytes(path), path, strict);
    return b;
  }

  static void ExpectSame(const DecodedImage& a, const DecodedImage& b) {
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.BitsPerPixel, b.BitsPerPixel);
    EXPECT_TRUE(a.Pixels == b.Pixels);
    EXPECT_TRUE(a.Palette == b.Palette);
  }

  fs::path dir_;
};

TEST_F(ImageCacheTest, KeptAndPrefetchedImagesEqualADecodeOfTheFile) {
  struct Case {
    const char* name;
    int width, height, bits;
  } cases[] = {
      {"palette.png", 48, 32, 8},
      {"truecolour.png", 160, 120, 24},  // reduced to a palette
      {"wide.png", 640, 8, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, Picture(c.width, c.height, c.bits, c.width));
    const DecodedImage expected = DecodeNow(path);

    ImageCache kept(8 << 20);
    auto first = kept.Load(path, false);
    ExpectSame(first->Bitmap, expected);
    auto second = kept.Load(path, false);
    EXPECT_EQ(first.get(), second.get()) << "the second load decodes again";

    ImageCache ahead(8 << 20);
    ahead.Prefetch(path, false);
    auto prefetched = ahead.Load(path, false);
    ExpectSame(prefetched->Bitmap, expected);
  }
}

TEST_F(ImageCacheTest, AFinishedPrefetchIsWhatTheLoadTakes) {
  const std::string path = Write("ahead.png", Picture(200, 100, 24, 3));
  ImageCache cache(8 << 20);
  cache.Prefetch(path, false);
  // Waits however long the worker takes to store it (Count counts finished images only): a
  // bound here would fail on a loaded machine, and the test runner's timeout catches a hang.
  while (cache.Count() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(cache.Count(), 1u);
  ExpectSame(cache.Load(path, false)->Bitmap, DecodeNow(path));
  EXPECT_EQ(cache.PrefetchHits(), 1u);
}

TEST_F(ImageCacheTest, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
  // 64 x 64 palette images: 4096 pixel bytes and the palette each.
  const std::size_t each = 4096 + sizeof(DecodedImage::Palette);
  ImageCache cache(3 * each);
  std::vector<std::string> paths;
  for (int i = 0; i < 5; ++i) paths.push_back(Write("p" + std::to_string(i) + ".png", Picture(64, 64, 8, i)));
  auto a = cache.Load(paths[0], false);
  cache.Load(paths[1], false);
  cache.Load(paths[2], false);
  cache.Load(paths[0], false);  // now the most recent
  cache.Load(paths[3], false);  // drops paths[1]
  EXPECT_LE(cache.Bytes(), cache.ByteLimit());
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(cache.Load(paths[0], false).get(), a.get()) << "the recently used image was dropped";
  for (int i = 0; i < 5; ++i) ExpectSame(cache.Load(paths[i], false)->Bitmap, DecodeNow(paths[i]));
  EXPECT_LE(cache.Bytes(), cache.ByteLimit());

  // An image larger than the whole bound is decoded but never kept.
  const std::string big = Write("big.png", Picture(128, 128, 8, 9));
  auto once = cache.Load(big, false);
  EXPECT_NE(cache.Load(big, false).get(), once.get());
  EXPECT_LE(cache.Bytes(), cache.ByteLimit());
}

TEST_F(ImageCacheTest, AFileWrittenAgainIsDecodedAgain) {
  const std::string path = Write("changing.png", Picture(32, 32, 8, 1));
  ImageCache cache(1 << 20);
  cache.Load(path, false);
  // Another size, so that even a coarse file clock tells the two apart.
  WritePngFile(path, Picture(40, 32, 8, 2));
  ExpectSame(cache.Load(path, false)->Bitmap, DecodeNow(path));
}

TEST_F(ImageCacheTest, BrokenAndMissingFilesRaiseTheirErrorsEveryTimeAndAreNotKept) {
  const std::string broken = (dir_ / "broken.png").string();
  std::ofstream(broken, std::ios::binary) << "\x89PNG\r\n\x1a\n-not-a-png";
  const std::string missing = (dir_ / "missing.png").string();
  ImageCache cache(1 << 20);
  for (const std::string& path : {broken, missing}) {
    SCOPED_TRACE(path);
    cache.Prefetch(path, false);  // silent
    EXPECT_THROW(cache.Load(path, false), GameError);
    EXPECT_THROW(cache.Load(path, false), GameError);
  }
  EXPECT_THROW(cache.Load(missing, false), ReadError);
  EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(ImageCacheTest, StrictAndLenientDecodesAreKeptApart) {
  // Strict keeps a truecolour picture as it is; lenient reduces it to a palette.
  const std::string path = Write("rgb.png", Picture(64, 16, 24, 5));
  ImageCache cache(1 << 20);
  const int lenientBits = cache.Load(path, false)->Bitmap.BitsPerPixel;
  const int strictBits = cache.Load(path, true)->Bitmap.BitsPerPixel;
  EXPECT_EQ(lenientBits, 8);
  EXPECT_EQ(strictBits, DecodeNow(path, true).BitsPerPixel);
  EXPECT_NE(lenientBits, strictBits);
}

TEST_F(ImageCacheTest, ManyPrefetchesAndLoadsAtOnceAgreeWithDecodingNow) {
  std::vector<std::string> paths;
  for (int i = 0; i < 24; ++i)
    paths.push_back(Write("m" + std::to_string(i) + ".png", Picture(96, 64, i % 2 ? 24 : 8, i)));
  ImageCache cache(64 << 20);
  for (const std::string& p : paths) cache.Prefetch(p, false);
  // Loaded at once, most of them are queued, running or done: every state is met.
  for (const std::string& p : paths) ExpectSame(cache.Load(p, false)->Bitmap, DecodeNow(p));
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace veskan
