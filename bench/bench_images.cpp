// Image decoding and resource lookup, the two costs of loading a map's graphics.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "base/Log.h"
#include "data/ResourceLocator.h"
#include "graphics/ImageLoader.h"
#include "graphics/ImageQuantize.h"
#include "graphics/PngImage.h"
#include "graphics/PngWriter.h"

namespace {

using namespace veskan;
namespace fs = std::filesystem;

// Tile-like content: flat runs with detail, as chip sets and panoramas have.
std::string PalettePng(int width, int height) {
  DecodedImage bitmap;
  bitmap.Width = width;
  bitmap.Height = height;
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps, so this generator is well defined, and its fixed start gives
      // the same pixels in every run and comparable timings.
      noise = noise * 1103515245u + 12345u;
      // Blocks of 16 x 16 pixels share one base value from 0 to 199: at x = 40, y = 20 it is 2 * 7
      // + 1 * 3 = 17.
      int base = ((x / 16) * 7 + (y / 16) * 3) % 200;
      // About one pixel in four gets 0 to 49 added. The largest sum is 199 + 49 = 248, so the cast
      // to a byte loses nothing.
      bitmap.Pixels.push_back(uint8_t(base + ((noise >> 16) % 4 == 0 ? (noise >> 20) % 50 : 0)));
    }
  for (int i = 0; i < 256; ++i)
    bitmap.Palette[i] = PaletteEntry{uint8_t(i), uint8_t(i * 3), uint8_t(i * 7), 0};
  return EncodePng(bitmap);
}

void BM_DecodePalettePng(benchmark::State& state) {
  int width = int(state.range(0)), height = int(state.range(1));
  std::string file = PalettePng(width, height);
  // The span only borrows the string's bytes, so the file must stay alive and unchanged through
  // the loop.
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  DecodedImage bitmap;
  for (auto _ : state) {
    DecodeImage(bitmap, bytes, "bench.png", false);
    benchmark::DoNotOptimize(bitmap.Pixels.data());
  }
  // Counts decoded pixels at one byte each, not the size of the PNG: 122,880 an iteration for 480
  // x 256.
  state.SetBytesProcessed(int64_t(state.iterations()) * width * height);
}
BENCHMARK(BM_DecodePalettePng)->Args({480, 256})->Args({640, 480});

// A truecolour panorama of the size real games ship, with smooth skies and detailed ground.
void BM_QuantizePanorama(benchmark::State& state) {
  RgbaImage image;
  image.Width = 1280;
  image.Height = 960;
  uint32_t noise = 99;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      noise = noise * 1103515245u + 12345u;
      // The top five bits of the noise give a grain of 0 to 31, added to red and green alike; rows
      // up to 480 stay smooth.
      int grain = y > 480 ? int(noise >> 27) : 0;
      image.Pixels.insert(
          image.Pixels.end(),
          {uint8_t(40 + y / 5 + grain), uint8_t(90 + (x + y) / 20 + grain), uint8_t(250 - y / 4), 255});
    }
  for (auto _ : state) benchmark::DoNotOptimize(QuantizeToPalette(image).Pixels.data());
  state.SetItemsProcessed(int64_t(state.iterations()) * image.Width * image.Height);
}
BENCHMARK(BM_QuantizePanorama)->Unit(benchmark::kMillisecond);

// A game folder with 5,000 pictures; names asked for in other letter cases, some missing.
struct LookupFolder {
  // The process id keeps runs side by side apart. Within one process the static folders of both
  // lookup benchmarks share this path: the second constructor writes over the same files, and at
  // exit the later remove_all finds nothing left to delete.
  fs::path root = fs::temp_directory_path() / ("veskan_bench_lookup_" + std::to_string(::getpid()));
  std::vector<std::string> names;
  LookupFolder() {
    fs::create_directories(root / "Picture");
    for (int i = 0; i < 5000; ++i) {
      // The temporary stream closes at the end of the statement, so 5,000 files never stay open
      // together. One byte is enough, as the benchmarks never decode these files.
      std::ofstream(root / "Picture" / ("Picture_" + std::to_string(i) + ".png")) << "x";
      // 7919 shares no factor with 5200, so the 5,000 numbers are all different but out of order.
      // Those from 5000 up have no file: i = 1 asks for picture_2719, which exists in another
      // letter case, while i = 65 asks for picture_5135, which does not.
      names.push_back((i % 3 == 0 ? "PICTURE_" : "picture_") + std::to_string((i * 7919) % 5200));
    }
  }
  ~LookupFolder() { fs::remove_all(root); }
};

void BM_TenThousandLookups(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the files are then written only once.
  static LookupFolder folder;
  Log::SetQuiet(true);
  // Built outside the timed loop and used by all iterations, so anything it remembers from the
  // first pass serves the later ones.
  ResourceLocator locator(folder.root, "");
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < 10000; ++i)
      found +=
          locator
              .TryFindResourceFile(folder.names[i % folder.names.size()], kPictureFolder, kPictureExtensions)
              .has_value();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TenThousandLookups)->Unit(benchmark::kMillisecond);

// The same with a new locator each time: the folder scans and every first answer included.
void BM_TenThousandLookupsCold(benchmark::State& state) {
  static LookupFolder folder;
  Log::SetQuiet(true);
  for (auto _ : state) {
    ResourceLocator locator(folder.root, "");
    int found = 0;
    // There are 5,000 names, so the second half of each iteration repeats the questions of the
    // first half to the same locator.
    for (int i = 0; i < 10000; ++i)
      found +=
          locator
              .TryFindResourceFile(folder.names[i % folder.names.size()], kPictureFolder, kPictureExtensions)
              .has_value();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_TenThousandLookupsCold)->Unit(benchmark::kMillisecond);

}  // namespace
