// Frame cost of the screen effects and pictures: their update and drawing on top of a board
// the map has already filled (the map's own drawing is measured in bench_field).
#include <benchmark/benchmark.h>

#include "graphics/DecodedImage.h"
#include "graphics/Picture.h"
#include "graphics/ScreenBoard.h"
#include "graphics/ScreenEffects.h"

namespace veskan {
namespace {

// Makes a palette image in memory with pixel values from 0 to 8, so the pictures need no image
// file.
DecodedImage PictureBitmap(int w, int h) {
  DecodedImage b;
  b.Width = w;
  b.Height = h;
  // The cast comes before the multiplication, so the product is computed in size_t and not in int.
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x * 7 + y * 3) % 9);
  for (int i = 0; i < 256; ++i) b.Palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), 90, 0};
  return b;
}

void ShowAll(Pictures& pictures, int count, int size, int effectEvery) {
  const DecodedImage bitmap = PictureBitmap(size, size);
  for (int id = 1; id <= count; ++id) {
    PictureValues v;
    // Spreads the pictures over x from 16 to 303 and y from 16 to 223, within the 320 x 240 board.
    // Picture 10 lands at (98, 130).
    v.X = 16 + (id * 37) % 288;
    v.Y = 16 + (id * 53) % 208;
    v.TopTransparency = id % 3 == 0 ? 30 : 0;
    // Groups as 1 + ((id % effectEvery) % 2). With effectEvery = 2, odd ids get effect 2 and even
    // ids effect 1. Zero means no effect and must be tested first, as it would otherwise be a
    // division by zero.
    v.Effect = effectEvery > 0 ? 1 + id % effectEvery % 2 : 0;
    v.Strength = 3;
    pictures.Show(id, "bench", v, false, true);
    // Item is dereferenced without a check, so Show has to come first for the same id.
    pictures.Item(id)->LoadBitmap(bitmap);
  }
}

void BM_RotatingAndWaveringPicturesInHeavyRain(benchmark::State& state) {
  ScreenEffects screen(1);
  screen.SetWeather(ScreenEffects::kRain, 2);
  screen.Shake(2, 4, 1 << 20, 0);
  Pictures pictures;
  // Pictures is handed a pointer to the screen, which is declared earlier and therefore outlives
  // it.
  pictures.SetScreen(&screen);
  ShowAll(pictures, 50, 48, 2);
  ScreenBoard board(320, 240);
  for (auto _ : state) {
    screen.Update();
    pictures.UpdateAll();
    // Weather is drawn before the pictures, so they cover it. The board is not cleared between
    // iterations; each frame is drawn over the last.
    screen.DrawWeather(board);
    pictures.DrawAll(board);
    benchmark::DoNotOptimize(board.Pixel(5, 5));
  }
}
BENCHMARK(BM_RotatingAndWaveringPicturesInHeavyRain)->Unit(benchmark::kMicrosecond);

void BM_ThousandStaticPictures(benchmark::State& state) {
  ScreenEffects screen(1);
  Pictures pictures;
  pictures.SetScreen(&screen);
  // Passing 0 gives all thousand pictures effect 0, so this measures the plain cost of many small
  // pictures.
  ShowAll(pictures, 1000, 16, 0);
  ScreenBoard board(320, 240);
  for (auto _ : state) {
    screen.Update();
    pictures.UpdateAll();
    pictures.DrawAll(board);
    benchmark::DoNotOptimize(board.Pixel(5, 5));
  }
}
BENCHMARK(BM_ThousandStaticPictures)->Unit(benchmark::kMicrosecond);

void BM_FogAndSandstorm(benchmark::State& state) {
  ScreenEffects screen(1);
  // Sandstorm is the only weather set, and no pictures are drawn, so the loop times the weather
  // alone.
  screen.SetWeather(ScreenEffects::kSandstorm, 2);
  ScreenBoard board(320, 240);
  for (auto _ : state) {
    screen.Update();
    screen.DrawWeather(board);
    benchmark::DoNotOptimize(board.Pixel(5, 5));
  }
}
BENCHMARK(BM_FogAndSandstorm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
